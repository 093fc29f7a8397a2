#pragma once

#include "support/testui.h"

#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QString>

// Runs the call, expecting the library error box with the text of the id and the detail (none
// when empty), and the user exception after it.
template <class F> void expectLibraryError(F&& call, const QString& text, const QString& detail)
{
    const QString shown =
        detail.isEmpty() ? text : text + QStringLiteral("\n(") + detail + QStringLiteral(")");
    testUi().expectBox(1, shown);
    try {
        call();
        ADD_FAILURE() << "no error: " << shown.toStdString();
    } catch (const fw::UserException& e) {
        EXPECT_EQ(e.text(), shown);
    }
    ASSERT_FALSE(testUi().boxes().isEmpty());
    EXPECT_EQ(testUi().boxes().last().text, shown);
}

inline const QString kDataWrong = QStringLiteral("Required data missing or data wrong");
inline const QString kSwitchWrong = QStringLiteral("Switch constant wrong");
