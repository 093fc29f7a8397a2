#include "support/testui.h"

#include <framework/commandregistry.h>
#include <framework/document.h>
#include <framework/documentregistry.h>
#include <framework/guard.h>
#include <framework/recentfilelist.h>
#include <framework/userexception.h>
#include <framework/view.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Resets the registry and the last catcher whatever way the test ends.
struct CommandFixture : ::testing::Test {
    fw::CommandTarget app;
    fw::CommandTarget doc;
    bool docActive = true;
    QStringList seen;

    CommandFixture()
    {
        fw::CommandRegistry::instance().reset();
        fw::CommandRegistry::instance().setRoute([this] {
            QList<fw::CommandTarget*> route;
            if (docActive)
                route << &doc;
            route << &app;
            return route;
        });
        fw::setUnhandledHandler([this](const QString& what) { seen << what; });
    }
    ~CommandFixture() override
    {
        fw::CommandRegistry::instance().reset();
        fw::setUnhandledHandler({});
    }
};

TEST_F(CommandFixture, TheActiveDocumentGetsACommandBeforeTheApplication)
{
    auto& commands = fw::CommandRegistry::instance();
    QStringList order;
    app.onCommand(100, [&] { order << QStringLiteral("app"); });
    doc.onCommand(100, [&] { order << QStringLiteral("doc"); });
    app.onCommand(101, [&] { order << QStringLiteral("app only"); });
    EXPECT_TRUE(commands.execute(100));
    EXPECT_TRUE(commands.execute(101));
    docActive = false;
    EXPECT_TRUE(commands.execute(100));
    EXPECT_EQ(order, (QStringList{"doc", "app only", "app"}));
    // Nobody handles it: disabled and not run.
    EXPECT_FALSE(commands.state(102).enabled);
    EXPECT_FALSE(commands.execute(102));
}

TEST_F(CommandFixture, ADisabledCommandIsNotRunAndMenusShowTheStates)
{
    auto& commands = fw::CommandRegistry::instance();
    int runs = 0;
    bool enabled = false;
    doc.onCommand(200, [&] { ++runs; });
    doc.onUpdate(200, [&](fw::CommandState& s) {
        s.enabled = enabled;
        s.checked = true;
    });
    QAction* action =
        commands.add(200, QStringLiteral("Building data"), QStringLiteral("Show building data."));
    EXPECT_EQ(action->statusTip(), "Show building data.");
    EXPECT_FALSE(commands.execute(200));
    action->trigger();
    EXPECT_EQ(runs, 0);
    QMenu menu;
    menu.addAction(action);
    commands.watchMenu(&menu);
    enabled = true;
    emit menu.aboutToShow();
    EXPECT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandFixture, APostedCommandRunsOnceAfterItsSender)
{
    auto& commands = fw::CommandRegistry::instance();
    QStringList order;
    app.onCommand(300, [&] {
        order << QStringLiteral("sender");
        commands.post(301);
        order << QStringLiteral("sender end");
    });
    app.onCommand(301, [&] { order << QStringLiteral("posted"); });
    commands.execute(300);
    EXPECT_EQ(order, (QStringList{"sender", "sender end"}));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (QStringList{"sender", "sender end", "posted"}));
}

TEST_F(CommandFixture, WhileBusyNoCommandRunsAndPostedOnesWait)
{
    auto& commands = fw::CommandRegistry::instance();
    int runs = 0;
    app.onCommand(400, [&] { ++runs; });
    {
        fw::BusyScope busy;
        EXPECT_FALSE(commands.execute(400));
        commands.post(400);
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 0);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandFixture, AUserExceptionEndsACommandQuietlyAnythingElseReachesTheLastCatcher)
{
    auto& commands = fw::CommandRegistry::instance();
    app.onCommand(500, [] { throw fw::UserException("shown already"); });
    app.onCommand(501, [] { throw std::runtime_error("boom"); });
    app.onCommand(502, [] {});
    EXPECT_TRUE(commands.execute(500));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(commands.execute(501));
    EXPECT_EQ(seen, QStringList{"boom"});
    // The program goes on.
    EXPECT_TRUE(commands.execute(502));
}

// A view that records its hints.
class RecordingView : public fw::View {
public:
    QList<int> hints;
    QString text;
    void OnUpdate(fw::View*, int hint, const std::any& payload) override
    {
        hints << hint;
        if (const auto* t = std::any_cast<QString>(&payload))
            text = *t;
    }
};

TEST(Documents, UpdateAllViewsReachesEveryViewButTheSender)
{
    // A program's typed hint travels as its number.
    enum class Hint { Boden = 41, Alles = 70 };
    fw::Document doc;
    RecordingView a, b;
    doc.AddView(&a);
    doc.AddView(&b);
    doc.UpdateAllViews(&a, Hint::Boden, QStringLiteral("Lehm"));
    EXPECT_TRUE(a.hints.isEmpty());
    EXPECT_EQ(b.hints, QList<int>{static_cast<int>(Hint::Boden)});
    EXPECT_EQ(b.text, "Lehm");
    doc.UpdateAllViews(nullptr, Hint::Alles);
    EXPECT_EQ(a.hints, QList<int>{static_cast<int>(Hint::Alles)});
}

TEST(Documents, ClosingAsksEveryDocumentAndStopsAtARefusal)
{
    auto& registry = fw::DocumentRegistry::instance();
    auto* first = new fw::Document;
    auto* second = new fw::Document;
    first->SetTitle(QStringLiteral("Villa"));
    first->SetModifiedFlag(true);
    registry.add(first);
    registry.add(second);
    registry.setActive(second);
    EXPECT_EQ(registry.active(), second);
    testUi().expectBox(fw::IDCANCEL, QStringLiteral("Save changes to Villa?"));
    EXPECT_FALSE(registry.closeAll());
    EXPECT_EQ(registry.documents().size(), 2);
    testUi().expectBox(fw::IDNO);
    EXPECT_TRUE(registry.closeAll());
    EXPECT_TRUE(registry.documents().isEmpty());
    EXPECT_EQ(registry.active(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Documents, TheRecentListKeepsFourNamesInTheProfile)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath(QStringLiteral("tesmarEng.ini"));
    fw::RecentFileList list;
    for (const char* name : {"A", "B", "C", "D", "E", "C"})
        list.add(QString::fromLatin1(name));
    EXPECT_EQ(list.entries(), (QStringList{"C", "E", "D", "B"}));
    ASSERT_TRUE(list.save(profile));
    fw::RecentFileList read;
    read.load(profile);
    EXPECT_EQ(read.entries(), list.entries());
    read.remove(0);
    read.save(profile);
    fw::RecentFileList again;
    again.load(profile);
    EXPECT_EQ(again.entries(), (QStringList{"E", "D", "B"}));
}

} // namespace
