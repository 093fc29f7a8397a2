// What the windows say in each language: the wording a planner reads, where the texts or the way
// the program puts them together once said something else.
#include "support/appfixture.h"

#include <app/models/auswertdaten.h>
#include <app/models/wquelle2.h>
#include <app/pages/auswertdlg.h>
#include <app/pages/dimpage.h>
#include <app/pages/dlgzkosten.h>
#include <app/pages/tarifpage.h>
#include <app/pages/wqtestdlg.h>
#include <app/services/globals.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <framework/propertysheet.h>

#include <QComboBox>

#include <functional>
#include <vector>

namespace {

// The program's language switch for each language.
QString Schalter(const QString& sprache)
{
    return sprache == u"de"   ? QStringLiteral("7")
           : sprache == u"it" ? QStringLiteral("16")
                              : QStringLiteral("9");
}

class WortlautTest : public AppFixture {
public:
    // What a modal dialog shows, read while it is open.
    static QString Liest(fw::Dialog& dlg, const std::function<QString(fw::Dialog&)>& lesen)
    {
        QString text;
        testUi().expectModal([&](QDialog*) {
            text = lesen(dlg);
            return fw::IDOK;
        });
        dlg.DoModal();
        return text;
    }

    // The annual results of a heat pump of the kind in the operating mode: the text of the control.
    static QString Jahresergebnis(int betriebsweise, int id)
    {
        CAuswertDaten daten;
        SBetriebsKosten paare[6] = {};
        SPreise preise;
        CAuswertDlg dlg(daten, paare, false, false, 100, 0, preise, 0, 0, false, betriebsweise, 0, 0, 0, 1,
                        CTsmString(u"P"), CAuswertDlg::IDD);
        return Liest(dlg, [id](fw::Dialog& d) { return d.itemText(id); });
    }

    // The design test's verdict for a probe that passes or fails without solar heat.
    static QString Urteil(uint32_t bestanden)
    {
        CWQTestDlg dlg(0, bestanden, 23.4f, 25.0f, 55.0f, 50.0f, bestanden, 48.0f, 0);
        return Liest(dlg, [](fw::Dialog& d) { return d.itemText(CWQTestDlg::IDC_URTEIL); });
    }

    // The tariff's day period as its row reads: the check box, the hours and the texts between.
    QString TagesZeile()
    {
        m_app->ShowStammdatenPage(2, true, CTsmString(u"Day-night tariff_(bib)"));
        auto* page = dynamic_cast<CTarifPage*>(m_app->m_pTarifPage.get());
        if (!page)
            return {};
        QStringList teile;
        for (int id : {CTarifPage::IDC_TAG, CTarifPage::IDC_VON1, CTarifPage::IDC_TEXT_BIS1,
                       CTarifPage::IDC_BIS1, CTarifPage::IDC_TEXT_UHR1})
            teile << page->itemText(id);
        return teile.join(u' ');
    }

    // The box of the design test of a special probe, which it cannot test.
    QString SonderSondenTest()
    {
        CKorvexDoc* doc = oeffne(QStringLiteral("Example new build probes_(bib)"));
        if (!doc)
            return {};
        CWQuelle2* quelle = doc->GetWQuelle(true);
        CTsmwert& art = quelle->getWert(DID_QuellMediumIdx);
        const CTsmwert vorher = art;
        art = 6;
        testUi().expectBox(fw::IDOK);
        SAuslegungsTest werte;
        doc->getAuslegungsTestwerte(quelle, false, werte);
        art = vorher;
        doc->OnCloseDocument();
        return testUi().boxes().isEmpty() ? QString() : testUi().boxes().last().text;
    }

    // The word after the probe count of the design assistant's last page, for the count typed.
    QString SondenWort(const QString& anzahl)
    {
        CKorvexDoc* doc = oeffne(QStringLiteral("Example new build probes_(bib)"));
        if (!doc)
            return {};
        QString wort;
        testUi().expectModal([&](QDialog* d) {
            auto* wizard = static_cast<fw::PropertySheet*>(d);
            for (int i = 0; i < 4; ++i)
                wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
            if (auto* page = dynamic_cast<CDimPage*>(wizard->GetActivePage())) {
                page->item<QComboBox>(CDimPage::IDC_SONDEN)->setEditText(anzahl);
                wort = page->itemText(CDimPage::IDC_SONDEN_WORT);
            }
            wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
            return d->result();
        });
        doc->DoDimensionierung();
        doc->OnCloseDocument();
        return wort;
    }
};

// The seventh value of the additional costs is added to the six others: its label asks for a
// further cost or a credit, not for a total.
TEST_F(WortlautTest, TheSeventhAdditionalCostIsAFurtherCostOrCredit)
{
    const struct {
        const char* sprache;
        const char16_t* wortlaut;
    } cases[] = {{"en", u"Further costs (+) or credits (-)"},
                 {"de", u"Weitere Kosten (+) oder Gutschriften (-)"},
                 {"it", u"Ulteriori costi (+) o accrediti (-)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprache);
        ASSERT_TRUE(starte({QStringLiteral("-PL"), Schalter(QString::fromLatin1(c.sprache))}));
        const int32_t werte[7] = {0, 0, 150, 0, 0, 0, 150};
        CDlgZKosten dlg(0, werte, 300);
        EXPECT_EQ(
            Liest(dlg, [](fw::Dialog& d) { return d.itemText(CDlgZKosten::IDC_SIEBTER_TEXT); }).toStdString(),
            QString::fromUtf16(c.wortlaut).toStdString());
        beende();
    }
}

TEST_F(WortlautTest, TextsSayWhatTheWindowsShow)
{
    struct Case {
        const char* sprache;
        const char* was;
        std::function<QString(WortlautTest&)> zeigt;
        const char16_t* wortlaut;
    };
    const auto text = [](unsigned int id) {
        return [id](WortlautTest&) { return QString(CTsmString::languageText(id)); };
    };
    const std::vector<Case> cases = {
        // A probe's design test speaks of a ground source, not of a horizontal collector.
        {"de", "verdict, probe passes", [](WortlautTest&) { return Urteil(1); },
         u"Erdwärmequelle in Ordnung"},
        {"de", "verdict, probe fails", [](WortlautTest&) { return Urteil(0); }, u"Erdwärmequelle zu klein!"},
        {"it", "verdict, probe passes", [](WortlautTest&) { return Urteil(1); },
         u"Sorgente geotermica adeguata"},
        {"it", "verdict, probe fails", [](WortlautTest&) { return Urteil(0); },
         u"Sorgente geotermica troppo piccola!"},
        {"de", "design test of a special probe", [](WortlautTest& t) { return t.SonderSondenTest(); },
         u"Auslegungstest für EWTS-Sonden nicht möglich"},
        {"it", "design test of a special probe", [](WortlautTest& t) { return t.SonderSondenTest(); },
         u"Verifica di dimensionamento per sonde EWTS non possibile"},
        {"it", "verdict with solar or cooling", text(txt::GroundCollectorSufficientOnly),
         u"Sorgente geotermica sufficiente solo con solare/raffrescamento!"},
        {"de", "ground data of page 2 of the source", text(txt::GroundCollector),
         u"Daten der Erdwärmequelle"},
        {"de", "combined sources", text(txt::CombinedSourcesGroundOnly),
         u"Jede Teilquelle einer kombinierten Wärmequelle muss eine Erdwärmequelle "
         u"(Erdsonde oder Erdkollektor) sein"},
        // The source's results: the power drawn from the source, not cooling.
        {"it", "heat-source results", text(txt::MeanExtractionHeatingPower),
         u"Potenza media estratta/resa [kW]"},
        {"de", "heat-source results", text(txt::MeanExtractionHeatingPower),
         u"Mittlere Entzugs-/Heizleistung [kW]"},
        // The weather editor counts the days at a temperature.
        {"it", "weather editor", text(txt::At), u"per"},
        {"it", "energy price unit", text(txt::CentPerKwh), u"cent/kWh"},
        {"it", "tariff, day period", [](WortlautTest& t) { return t.TagesZeile(); },
         u"Giorno: dalle 6 alle 22 prezzo"},
        {"it", "one probe", [](WortlautTest& t) { return t.SondenWort(QStringLiteral("1")); }, u"sonda"},
        {"it", "two probes", [](WortlautTest& t) { return t.SondenWort(QStringLiteral("2")); }, u"sonde"},
        {"en", "one probe", [](WortlautTest& t) { return t.SondenWort(QStringLiteral("1")); }, u"probe"},
        {"it", "solar feed column", text(txt::GroundFeedTemp),
         u"Temp. apporto solare (2ª col.)\r\n= temperatura richiesta\r\n+ perdite di scambio solare [K]"},
        {"it", "reheating from a temperature",
         [](WortlautTest&) {
             CTsmString s;
             s.Format(txt::PostHeatingFrom, 55u);
             return QString(s);
         },
         u"Post-riscaldamento necessario a partire da 55 °C"},
        {"it", "hot-water tank label", text(txt::TypeHotWaterTank), u"Tipo di bollitore"},
        // The additional generator's row names it first, so it needs no article; the unit is the
        // one of every row.
        {"de", "annual results, heating rod",
         [](WortlautTest&) { return Jahresergebnis(1, CAuswertDlg::IDC_ZE_VERBRAUCH); },
         u"Warmwasser-Heizstab: Stromverbrauch [kWh]"},
        {"it", "annual results, heating rod",
         [](WortlautTest&) { return Jahresergebnis(1, CAuswertDlg::IDC_ZE_VERBRAUCH); },
         u"Resistenza elettrica per acqua calda: consumo elettrico [kWh]"},
        {"it", "annual results, auxiliaries",
         [](WortlautTest&) { return Jahresergebnis(0, CAuswertDlg::IDC_HILFSENERGIEN_TEXT); },
         u"(incl. circolatore di riscaldamento, pompa circ. acqua glicolata, resistenze elettriche)"},
        // The solar page's only table stands on its right.
        {"en", "solar page hint", text(txt::SolarPageHint),
         u"First click on the button above to choose a solar collector. Then press button 'Optimize solar "
         u"input'. Or fill in the cells of the table on the right yourself, and then press 'Calculate solar "
         u"input'."},
        {"de", "solar page hint", text(txt::SolarPageHint),
         u"Klicken Sie zuerst auf die Schaltfläche oben, um einen Solarkollektor zu wählen. Drücken Sie dann "
         u"'Solarertrag optimieren'. Oder Sie füllen die Zellen der rechten Tabelle selbst aus und drücken "
         u"danach 'Solarertrag berechnen'."},
        {"it", "solar page hint", text(txt::SolarPageHint),
         u"Fare prima clic sul pulsante in alto per scegliere un collettore solare. Premere poi 'Ottimizza "
         u"apporto solare'. Oppure compilare personalmente le celle della tabella a destra e premere poi "
         u"'Calcola apporto solare'."},
    };
    for (const char* sprache : {"en", "de", "it"}) {
        SCOPED_TRACE(sprache);
        ASSERT_TRUE(starte({QStringLiteral("-PL"), Schalter(QString::fromLatin1(sprache))}));
        for (const Case& c : cases) {
            if (QByteArrayView(c.sprache) != QByteArrayView(sprache))
                continue;
            EXPECT_EQ(c.zeigt(*this).toStdString(), QString::fromUtf16(c.wortlaut).toStdString()) << c.was;
        }
        beende();
    }
}

} // namespace
