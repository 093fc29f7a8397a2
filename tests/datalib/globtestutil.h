#pragma once

#include "inifiletestutil.h"
#include "support/testui.h"
#include "valuetexts.h"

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
        enterValueTexts();
        const struct {
            unsigned id;
            const char16_t* text;
        } texts[] = {
            {3094, u"Error when saving data"},
            {3112, u"Required data not loaded"},
            {3122, u"Could not compute results"},
            {3168, u"Tesmar"},
            {3272, u"Version %s or higher of file\\n%s required!"},
            {3308, u"Error when determining file version"},
            {3412, u"List from database"},
            {3482, u"Error in interface of module 'Global'"},
            {3501, u"Unknown error in module 'Tsm-Global'"},
            {3502, u"NULL parameter"},
            {3504, u"Module 'Global' not initialized !"},
            {3582, u"Solar collector without a name"},
            {4297, u"Database file not found!"},
            {4312, u"Module Global not initialized"},
            {5354, u"(%s)"},
            {6421, u"Collector data of '%s' are missing."},
            {6422, u"Collector data of '%s' are malformed."},
            {6520, u"No name given for the photovoltaic collector."},
        };
        for (const auto& t : texts)
            CResManager::setEntry(t.id, CTsmString(t.text));
        m_oldApp = CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        m_oldModule = fw::currentResourceModule();
        m_module = std::make_shared<fw::MemoryResourceModule>();
    }
    void TearDown() override
    {
        CTsmglobApp::install(std::move(m_oldApp));
        fw::setCurrentResourceModule(m_oldModule);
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
    std::unique_ptr<CTsmglobApp> m_oldApp;
    std::shared_ptr<fw::ResourceModule> m_oldModule;
};
