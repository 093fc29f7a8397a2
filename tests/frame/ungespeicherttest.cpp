#include "support/bibdatei.h"
#include "support/solarfixture.h"

#include <app/frame/kvxdatenpage.h>
#include <app/masterdata/dlgbenutzer.h>
#include <app/pages/dimpage.h>
#include <app/pages/tarifpage.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <framework/propertysheet.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Opens each project, shows each of its pages, then saves the user's company data, a record of
// its own: the file then differs from the one before the opening in that record's keys alone.
template <class Basis> class Ungespeichert : public Basis {
protected:
    QByteArray datenbank() const { return this->lies(QStringLiteral("tsmdaten.bib")); }
    void speichereBenutzerdaten()
    {
        CDlgBenutzer dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.item<QLineEdit>(CDlgBenutzer::IDC_FIRMA)->setText(QStringLiteral("Anders GmbH"));
        dlg.item<QAbstractButton>(fw::IDOK)->click();
    }
    void oeffneUndSpeichereAnderes(const CTsmStringArray& projekte)
    {
        for (const CTsmString& projekt : projekte) {
            SCOPED_TRACE(projekt.toStdString());
            const QByteArray vorher = datenbank();
            CKorvexDoc* doc = this->oeffne(projekt);
            ASSERT_NE(doc, nullptr);
            for (int seite : {DPID_PROJEKT, DPID_HAUS, DPID_WW, DPID_SOLAR, DPID_WQ1, DPID_WQ2}) {
                doc->OnEditDatenPage(seite);
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(BibUnterschiede(vorher, datenbank()).join(u' ').toStdString(), "");
            speichereBenutzerdaten();
            QStringList unterschiede = BibUnterschiede(vorher, datenbank());
            unterschiede.removeIf(
                [](const QString& s) { return s.startsWith(QStringLiteral("allgemein/")); });
            EXPECT_EQ(unterschiede.join(u' ').toStdString(), "");
            doc->OnCloseDocument();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
using UngespeichertTest = Ungespeichert<AppFixture>;
using UngespeichertSolarTest = Ungespeichert<SolarFixture>;

TEST_F(UngespeichertTest, OpeningAProjectAndShowingItsPagesStoresNothing)
{
    ASSERT_TRUE(starte());
    CTsmStringArray projekte;
    CTsmdatenProvider::get().getListe(projekte, LIST_PROJEKTE, 1, nullptr, 0);
    ASSERT_EQ(projekte.GetSize(), 4);
    oeffneUndSpeichereAnderes(projekte);
}

// The solar system takes the house's temperatures when the project opens.
TEST_F(UngespeichertSolarTest, OpeningAProjectWithASolarSystemStoresNothing)
{
    ASSERT_TRUE(starte());
    CTsmStringArray projekte;
    projekte.Add(kProjekt);
    oeffneUndSpeichereAnderes(projekte);
}

// "section/key=value" of every entry of the program database's records ("_(bib)" in their
// names) that the second file holds otherwise than the first, text for text.
QStringList Bibliotheksaenderungen(const QByteArray& vorher, const QByteArray& nachher)
{
    const auto a = BibEintraege(vorher);
    const auto b = BibEintraege(nachher);
    QStringList aenderungen;
    for (const QString& abschnitt : a.keys() + b.keys()) {
        if (!abschnitt.contains(QStringLiteral("_(bib)")))
            continue;
        for (const QString& key : a.value(abschnitt).keys() + b.value(abschnitt).keys()) {
            const QString wert = b.value(abschnitt).value(key, QStringLiteral("(none)"));
            const QString eintrag = abschnitt + u'/' + key + u'=' + wert;
            if (a.value(abschnitt).value(key, QStringLiteral("(none)")) != wert &&
                !aenderungen.contains(eintrag))
                aenderungen << eintrag;
        }
    }
    return aenderungen;
}

TEST_F(UngespeichertTest, TheDesignAssistantOfANewProjectWritesNoLibraryRecord)
{
    ASSERT_TRUE(starte());
    const QByteArray vorher = datenbank();
    testUi().expectModal([](QDialog* d) {
        d->findChild<QLineEdit*>()->setText(QStringLiteral("Villa"));
        return int(fw::IDOK);
    });
    m_app->OnFileNew();
    ASSERT_EQ(m_app->GetDokumente().size(), 1);
    CKorvexDoc* doc = m_app->GetDokumente().first();
    testUi().expectModal([](QDialog* d) {
        auto* wizard = static_cast<fw::PropertySheet*>(d);
        for (int i = 0; i < 4; ++i) {
            if (auto* tarif = dynamic_cast<CTarifPage*>(wizard->GetActivePage())) {
                // The library's tariff is master data: outside the maintenance it stays as it is.
                auto* preis = tarif->item<QLineEdit>(CTarifPage::IDC_PREIS1);
                const QString alt = preis->text();
                testUi().expectBox(fw::IDOK, QStringLiteral("component from the program database"));
                preis->setText(QStringLiteral("99"));
                EXPECT_EQ(preis->text(), alt);
                EXPECT_FALSE(tarif->IsModified());
            }
            wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
        }
        auto* page = dynamic_cast<CDimPage*>(wizard->GetActivePage());
        EXPECT_NE(page, nullptr);
        if (!page)
            return int(fw::IDCANCEL);
        page->item<QAbstractButton>(CDimPage::IDC_SOLE)->click();
        testUi().expectBox(fw::IDOK, QStringLiteral("soil layers"));
        page->item<QAbstractButton>(CDimPage::IDC_SONDE)->click();
        testUi().expectBox(fw::IDOK, QStringLiteral("power consumption of the pumps"));
        wizard->PressButton(fw::PropertySheet::PSBTN_FINISH);
        EXPECT_FALSE(wizard->isVisible());
        return d->result();
    });
    doc->DoDimensionierung();
    EXPECT_EQ(doc->GetProjekt().getWert(DID_WPumpe).GetStringVal(), QStringLiteral("Brine-water 6 kW_(bib)"));
    EXPECT_EQ(Bibliotheksaenderungen(vorher, datenbank()).join(u' ').toStdString(), "");
}

} // namespace
