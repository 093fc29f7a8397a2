/*
 * Puts the global data provider, the message texts and the options into a known state for heat
 * pump tests, then hands out pump objects filled from that state. SetUp works in a fixed order:
 * texts, an emptied provider, the fixture records, the options and last the warning switch. The
 * pumps come from load(), which takes one of the record names at the end as its key.
 */
#pragma once

#include "datalib/globtestutil.h"

#include <app/models/wpumpe2.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>

#include <datalib/global.h>
#include <datalib/tsmdatenprovider.h>

#include <QFile>

#include <memory>

// The heat pumps of every type of the fixture "models/waermepumpen.txt" in a library file, the
// texts of the heat-pump boxes, and the warning about source temperatures switched off.
class WPumpeTest : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        // The line breaks in the first two texts are the two characters backslash and n, not
        // newlines. The % fields are printf formats, so their order and types are part of the
        // text.
        const struct {
            unsigned id;
            const char16_t* text;
        } texts[] = {
            {3128, u"Source temp. is outside of heat pump data!\\nsource temp.: %.1f°C (> %.1f; "
                   u"calculated with %u°C)\\nDo you want this warning furthermore?"},
            {3129, u"Source temp. is outside of heat pump data!\\nsource temp.: %.1f°C (> %.1f; is "
                   u"extrapolated; %.1f)\\nDo you want this warning furthermore?"},
            {3296, u"Interpolation not possible"},
            {3609, u"Potsdam"},
        };
        for (const auto& t : texts)
            CResManager::setEntry(t.id, CTsmString(t.text));
        InitGlobaleTexte();
        CTsmdatenProvider::get().remove();
        QFile f(QStringLiteral(TSM_FIXTURES_DIR "/models/waermepumpen.txt"));
        // A failed open ends only SetUp; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n')) {
            if (!line.startsWith(u';'))
                lines << line;
        }
        start(lines.join(u'\n'), nullptr, 1);
        GetOptionsManager()->LoadOptions();
        // Comes after LoadOptions, so that loaded options cannot replace the switch.
        setWarnung(false);
    }
    void TearDown() override
    {
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }

    static void setWarnung(bool on) { GetOptionsManager()->SetLongOption(OPT_WarnQTemp1, on ? 1 : 0); }
    static bool warnung() { return GetOptionsManager()->GetLongOption(OPT_WarnQTemp1) != 0; }

    // The caller owns the new pump.
    std::unique_ptr<CWPumpe2> load(const char16_t* name)
    {
        auto wp = std::make_unique<CWPumpe2>();
        CTsmdatenProvider::get().fill(*wp, CTsmString(name));
        return wp;
    }
};

// The suffix belongs to the key.
inline constexpr const char16_t* kSole = u"Sole 8 kW_(bib)";
inline constexpr const char16_t* kLuft = u"Luft 9 kW_(bib)";
inline constexpr const char16_t* kWasser = u"Wasser 12 kW_(bib)";
inline constexpr const char16_t* kDirekt = u"Direkt 8 kW_(bib)";
inline constexpr const char16_t* kAbluft = u"Abluft 5 kW_(bib)";
inline constexpr const char16_t* kLuftInv = u"Luft Inverter 10 kW_(bib)";
inline constexpr const char16_t* kAbluftInv = u"Abluft Inverter 6 kW_(bib)";
inline constexpr const char16_t* kEinzeln = u"Einzeln_(bib)";
inline constexpr const char16_t* kTyp7 = u"Typ7_(bib)";
