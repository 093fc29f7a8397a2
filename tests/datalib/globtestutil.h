#pragma once

#include "inifiletestutil.h"
#include "libraryerror.h"
#include "support/hookguard.h"
#include "support/langtexts.h"
#include "support/testui.h"

#include <datalib/globalexports.h>
#include <datalib/tsmglobapp.h>

#include <framework/resourcemodule.h>

#include <memory>

// A fresh library state per test, with the texts of its boxes, a resource module and a
// temporary folder for the library file "tsmdaten.bib" and the user data file "user.dat".
class GlobTest : public IniFileTest {
protected:
    void SetUp() override
    {
        IniFileTest::SetUp();
        ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en")));
        auto vorher = std::make_shared<std::unique_ptr<CTsmglobApp>>(
            CTsmglobApp::install(std::make_unique<CTsmglobApp>()));
        m_app = HookGuard([vorher] { CTsmglobApp::install(std::move(*vorher)); });
        m_resourceModule = hooks::resourceModule(fw::currentResourceModule());
        m_module = std::make_shared<fw::MemoryResourceModule>();
    }
    void TearDown() override
    {
        m_app.release();
        m_resourceModule.release();
        IniFileTest::TearDown();
    }

    CTsmglobApp& app() { return CTsmglobApp::theApp(); }

    // Initialises the library; writes the two files when texts are given and names them.
    void start(const QString& bib, const QString* dat, int bibTarget)
    {
        ASSERT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
        writeBytes(path(QStringLiteral("tsmdaten.bib")), utf16File(bib));
        ASSERT_EQ(GlobalSetBiboDatei(CTsmString(path(QStringLiteral("tsmdaten.bib"))), bibTarget), 1);
        if (dat) {
            writeBytes(path(QStringLiteral("user.dat")), utf16File(*dat));
            ASSERT_EQ(GlobalSetDatenDatei(CTsmString(path(QStringLiteral("user.dat")))), 1);
        }
    }

    std::shared_ptr<fw::MemoryResourceModule> m_module;

private:
    HookGuard m_app;
    HookGuard m_resourceModule;
};
