/*
 * Checks where exceptions end: in fw::guard around a callable, and in the application's event
 * dispatch. A fw::UserException ends without a further message, while another exception goes to
 * the unhandled handler, or to a message box when none is installed. The tests install that
 * handler through hooks::unhandledHandler and keep the returned object for as long as the handler
 * is to apply.
 */
#include "support/hookguard.h"
#include "support/testui.h"

#include <framework/application.h>
#include <framework/guard.h>
#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QStringList>

#include <stdexcept>

namespace {

// Throws from inside event() for QEvent::User and treats other events as usual, which puts an
// exception in the middle of a dispatch.
class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("boom");
        return QObject::event(e);
    }
};

TEST(Guard, UserExceptionsEndQuietlyOthersReachTheLastCatcher)
{
    QStringList seen;
    auto handler = hooks::unhandledHandler([&](const QString& what) { seen << what; });
    EXPECT_TRUE(fw::guard([] {}));
    EXPECT_TRUE(seen.isEmpty());
    // A user exception's box was shown: nothing more is said.
    EXPECT_FALSE(fw::guard([] { throw fw::UserException("shown"); }));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(fw::guard([] { throw std::runtime_error("boom"); }));
    EXPECT_EQ(seen, QStringList{"boom"});
    handler.release();
    // Without a last catcher a user exception ends quietly.
    EXPECT_FALSE(fw::guard([] { throw fw::UserException("shown"); }));
}

TEST(Guard, NoExceptionCrossesTheEventDispatch)
{
    QString seen;
    const auto handler = hooks::unhandledHandler([&](const QString& what) { seen = what; });
    Throwing target;
    QEvent event(QEvent::User);
    // sendEvent delivers before it returns, so the handler has already run when the text is
    // checked.
    QCoreApplication::sendEvent(&target, &event);
    EXPECT_EQ(seen, "boom");
}

TEST(Guard, TheLastCatcherSeesTheTypeOfTheEventInDispatch)
{
    // Starts at -1, which is neither the type sent nor the 0 reported outside a dispatch, so a
    // handler that did not run shows up.
    int seenType = -1;
    const auto handler =
        hooks::unhandledHandler([&](const QString&) { seenType = fw::Application::currentEventType(); });
    Throwing target;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);
    EXPECT_EQ(seenType, int(QEvent::User));
    EXPECT_EQ(fw::Application::currentEventType(), 0);
}

TEST(Guard, WithoutAHandlerTheLastCatcherShowsABox)
{
    testUi().expectBox(fw::IDOK, "boom");
    fw::guard([] { throw std::runtime_error("boom"); });
    // value(0) yields a default entry if no box was recorded, so the check fails without reading
    // past the list. The mask leaves only the icon bits of the style.
    EXPECT_EQ(testUi().boxes().value(0).style & fw::MB_ICONMASK, fw::MB_ICONSTOP);
}

} // namespace
