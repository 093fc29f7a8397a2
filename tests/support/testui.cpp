#include "testui.h"

#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <memory>

namespace {
std::shared_ptr<fw::ScriptedUi>& current()
{
    static std::shared_ptr<fw::ScriptedUi> ui;
    return ui;
}
} // namespace

fw::ScriptedUi& testUi()
{
    auto& ui = current();
    if (!ui) {
        ui = std::make_shared<fw::ScriptedUi>();
        fw::Ui::install(ui);
    }
    return *ui;
}

QStringList failingBoxTexts(const std::function<void()>& call, int boxes)
{
    for (int i = 0; i < boxes; ++i)
        testUi().expectBox(fw::IDOK);
    EXPECT_THROW(call(), fw::UserException);
    QStringList texts;
    for (const auto& b : testUi().boxes())
        texts << b.text;
    return texts.mid(texts.size() - boxes);
}

// Installed by the test main: a fresh scripted service for each test.
class ScriptedUiListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        current() = std::make_shared<fw::ScriptedUi>();
        fw::Ui::install(current());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Too late to fail the test here; report and let the summary show the failure.
        if (current() && current()->pending() > 0)
            ADD_FAILURE() << current()->pending() << " expected UI request(s) never came";
    }
};

::testing::TestEventListener* makeScriptedUiListener()
{
    return new ScriptedUiListener;
}
