#include <framework/qtui.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape Cursor()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

// The wait cursor is the program's windows': while nothing but the splash picture shows, a wait
// sets none; waits nest, and each ends what it began.
TEST(QtUiTest, TheWaitCursorIsSetOnlyWhileAWindowOtherThanTheSplashShows)
{
    fw::QtUi ui;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    QWidget splash(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash.show();
    ui.beginWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QWidget fenster;
    fenster.show();
    ui.beginWaitCursor();
    EXPECT_EQ(Cursor(), Qt::WaitCursor);
    ui.endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The outer wait began without a cursor and ends without touching one.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    ui.endWaitCursor();
    EXPECT_EQ(Cursor(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();

    splash.hide();
    ui.beginWaitCursor();
    fenster.hide();
    EXPECT_EQ(Cursor(), Qt::WaitCursor);
    ui.endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // An end without a beginning changes nothing.
    ui.endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
