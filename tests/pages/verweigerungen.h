#pragma once

#include "support/testui.h"

#include <framework/form.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <span>

// A number typed into a field and the whole message that refuses it.
struct Verweigerung {
    int feld;
    QString text;
    QString meldung;
};

// Types each number into its field and presses the button (none: the typing itself is refused):
// one box says the message, the form stays open with the focus on the field, and danach checks what
// else must hold after the refusal. The field then gets its former text back.
inline void PruefeVerweigerungen(fw::Form& form, int knopf, std::span<const Verweigerung> faelle,
                                 const std::function<void(const Verweigerung&)>& danach = {})
{
    QWidget* fenster = form.formWidget();
    for (const Verweigerung& f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        auto* feld = form.item<QLineEdit>(f.feld);
        const QString alt = feld->text();
        testUi().expectBox(fw::IDOK, f.meldung);
        feld->setText(f.text);
        if (knopf)
            form.item<QAbstractButton>(knopf)->click();
        EXPECT_EQ(testUi().boxes().last().text, f.meldung);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(fenster->focusWidget(), feld);
        if (danach)
            danach(f);
        feld->setText(alt);
    }
}
