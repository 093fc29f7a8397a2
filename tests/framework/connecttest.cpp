#include "support/testui.h"

#include <framework/connect.h>
#include <framework/guard.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class Receiver : public QObject {
public:
    QString last;
    void take(const QString& text) { last = text; }
    void fail() { throw std::runtime_error("slot failed"); }
};

TEST(Connect, SlotsTakeTheLeadingArgumentsAndRunInTheGuard)
{
    QStringList seen;
    fw::setUnhandledHandler([&](const QString& what) { seen << what; });
    QLineEdit edit;
    Receiver receiver;
    fw::connect(&edit, &QLineEdit::textChanged, &receiver, &Receiver::take);
    int calls = 0;
    fw::connect(&edit, &QLineEdit::textChanged, &receiver, [&] { ++calls; });
    fw::connect(&edit, &QLineEdit::textChanged, &receiver, &Receiver::fail);
    fw::connect(&edit, &QLineEdit::textChanged, &receiver,
                [](const QString&) { throw fw::UserException("told"); });
    edit.setText(QStringLiteral("12"));
    EXPECT_EQ(receiver.last, "12");
    EXPECT_EQ(calls, 1);
    // Each failing slot ended in the last catcher; the emission went on to every slot.
    EXPECT_EQ(seen, QStringList{"slot failed"});
    fw::setUnhandledHandler({});
}

// A widget whose painting raises a box, as a failed range check does.
class FailingPaint : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter p(this);
        fw::Ui::instance().messageBox(this, QStringLiteral("painting failed"), QString(), fw::MB_OK);
    }
};

TEST(Connect, NoBoxIsShownFromAPaintEvent)
{
    FailingPaint widget;
    widget.resize(50, 50);
    widget.grab();
    widget.grab();
    EXPECT_EQ(widget.paints, 2);
    EXPECT_TRUE(testUi().boxes().isEmpty());
    // Shown after the paint, once for the same failure.
    testUi().expectBox(fw::IDOK, QStringLiteral("painting failed"));
    QCoreApplication::processEvents();
    EXPECT_EQ(testUi().boxes().size(), 1);
}

} // namespace
