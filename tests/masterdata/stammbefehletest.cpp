/*
 * Checks that the master-data editors are commands enabled in maintenance mode alone and that each
 * one opens the right dialog. One table drives both tests of the enabled state, first after a
 * normal start and then after a maintenance start. The dialogs are modal, so their checks run in
 * callbacks queued before the command is executed, and each callback ends its dialog with Cancel.
 */
#include "stammdatenfixture.h"

#include <app/frame/befehlsids.h>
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
// Two commands share the class CKlimaDlg, so the class name alone cannot tell them apart; the
// caption and modus() do.
const Befehl kBefehle[] = {
    {ID_KLIMAORTE, "CKlimaDlg", "Location: climate data"},
    {ID_ERDREICHTEMPERATUREN, "CKlimaDlg", "Ground temperatures"},
    {ID_WETTERDATEN, "CWetterDlg", "Weather data for monoenerg./bivalent mode of operation"},
    {ID_SONNENSTUNDEN, "CSonnenDlg", "Locations with data of hours of bright sunshine"},
    {ID_BODENARTEN, "CBodenartDlgEdit", "Standard material data for kind of soil"},
};

} // namespace

TEST_F(StammBefehleTest, TheEditorsAreCommandsOfTheMaintenanceMode)
{
    ASSERT_TRUE(starte());
    for (const Befehl& b : kBefehle)
        EXPECT_FALSE(fw::CommandRegistry::instance().state(b.id).enabled) << b.id;
    // The normal run has to end before the fixture starts the program a second time.
    beende();

    ASSERT_TRUE(starteWartung());
    for (const Befehl& b : kBefehle) {
        SCOPED_TRACE(b.id);
        EXPECT_TRUE(fw::CommandRegistry::instance().state(b.id).enabled);
        // Capturing b by reference works because execute() runs the callback within the same pass
        // of the loop.
        testUi().expectModal([&b](QDialog* d) {
            EXPECT_STREQ(d->metaObject()->className(), b.klasse);
            EXPECT_EQ(d->windowTitle(), b.titel);
            if (auto* klima = qobject_cast<CKlimaDlg*>(d)) {
                EXPECT_EQ(klima->modus(), b.id == ID_KLIMAORTE ? 1 : 2);
            }
            return fw::IDCANCEL;
        });
        EXPECT_TRUE(fw::CommandRegistry::instance().execute(b.id));
        // If no dialog had opened, the callback and its checks would not have run; an empty queue
        // proves that they did.
        EXPECT_EQ(testUi().pending(), 0u);
    }
}

TEST_F(StammBefehleTest, TheSoilEditorStartsAtTheSoilOfTheProjectsFirstHeatSource)
{
    ASSERT_TRUE(starteWartung());
    ASSERT_NE(oeffne("Example new build probes_(bib)"), nullptr);
    testUi().expectModal([](QDialog* d) {
        auto* dlg = qobject_cast<CBodenartDlgEdit*>(d);
        // A dialog of another class gives a null pointer here, which then fails as an empty name
        // instead of crashing.
        EXPECT_EQ(dlg ? dlg->m_strBodenart : QString(), "sand (moist)_(bib)");
        return fw::IDCANCEL;
    });
    EXPECT_TRUE(fw::CommandRegistry::instance().execute(ID_BODENARTEN));
}
