#include "stammdatenfixture.h"

#include <app/masterdata/bodenartdlgedit.h>
#include <app/masterdata/klimadlg.h>

#include <framework/commandregistry.h>

namespace {

class StammBefehleTest : public StammdatenTest {};

// The editors' commands and what each opens: its class and caption.
struct Befehl {
    int id;
    const char* klasse;
    QString titel;
};
const Befehl kBefehle[] = {
    {32839, "CKlimaDlg", "Location: climate data"},
    {32837, "CKlimaDlg", "Ground temperatures"},
    {32838, "CWetterDlg", "Weather data for monoenerg./bivalent mode of operation"},
    {32825, "CSonnenDlg", "Locations with data of hours of bright sunshine"},
    {32836, "CBodenartDlgEdit", "Standard material data for kind of soil"},
};

} // namespace

TEST_F(StammBefehleTest, TheEditorsAreCommandsOfTheMaintenanceMode)
{
    ASSERT_TRUE(starte());
    for (const Befehl& b : kBefehle)
        EXPECT_FALSE(fw::CommandRegistry::instance().state(b.id).enabled) << b.id;
    beende();

    ASSERT_TRUE(starteWartung());
    for (const Befehl& b : kBefehle) {
        SCOPED_TRACE(b.id);
        EXPECT_TRUE(fw::CommandRegistry::instance().state(b.id).enabled);
        testUi().expectModal([&b](QDialog* d) {
            EXPECT_STREQ(d->metaObject()->className(), b.klasse);
            EXPECT_EQ(d->windowTitle(), b.titel);
            if (auto* klima = qobject_cast<CKlimaDlg*>(d)) {
                EXPECT_EQ(klima->modus(), b.id == 32839 ? 1 : 2);
            }
            return fw::IDCANCEL;
        });
        EXPECT_TRUE(fw::CommandRegistry::instance().execute(b.id));
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(StammBefehleTest, TheSoilEditorStartsAtTheSoilOfTheProjectsFirstHeatSource)
{
    ASSERT_TRUE(starteWartung());
    ASSERT_NE(oeffne("Example new build probes_(bib)"), nullptr);
    testUi().expectModal([](QDialog* d) {
        auto* dlg = qobject_cast<CBodenartDlgEdit*>(d);
        EXPECT_EQ(dlg ? dlg->m_strBodenart : QString(), "sand (moist)_(bib)");
        return fw::IDCANCEL;
    });
    EXPECT_TRUE(fw::CommandRegistry::instance().execute(32836));
}
