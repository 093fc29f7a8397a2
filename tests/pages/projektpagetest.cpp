#include "seitenfixture.h"

#include <app/models/wquelle2.h>
#include <app/pages/projektpage.h>
#include <datalib/korvexdatenid.h>

#include <QCheckBox>

namespace {

const QString kProjekt = QStringLiteral("example new build probes_(bib)");
const QString kHaus = QStringLiteral("example new build probes_(bib)_hausx");
const QString kQuelle1 = QStringLiteral("example new build probes_(bib)_wqx_(1)");

enum { IDC_NAME = 1222, IDC_STRASSE = 1223, IDC_TAG = 1055, IDC_NACHT = 1056, IDC_BERECHNE = 1221 };
enum { IDC_LAUFZEIT = 1326, IDC_VERDAMPF = 1126, IDC_ABTAUEN = 1152 };

class ProjektPageTest : public SeitenFixture {
protected:
    CProjektPage* seite(const char16_t* projekt = kSonden)
    {
        return zeige<CProjektPage>(projekt, DPID_PROJEKT);
    }
    // Types shares of its own: the tariff split is no longer computed.
    void eigeneAnteile(CProjektPage* page, const QString& tag, const QString& nacht)
    {
        if (page->item<QCheckBox>(IDC_BERECHNE)->isChecked())
            klicke(page, IDC_BERECHNE);
        tippe(page, IDC_TAG, tag);
        tippe(page, IDC_NACHT, nacht);
    }
};

TEST_F(ProjektPageTest, SaveWritesTheEditedKeysAndARefusedSaveNothing)
{
    CProjektPage* page = seite();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsModified());
    // A first save writes the records whole; after it, a save changes only what was edited.
    tippe(page, IDC_NAME, QStringLiteral("Miller"));
    ASSERT_TRUE(page->SaveModifiedData());
    const QByteArray vorher = bib();
    tippe(page, IDC_STRASSE, QStringLiteral("Main Street 1"));
    tippe(page, IDC_LAUFZEIT, QStringLiteral("4000"));
    EXPECT_TRUE(page->IsModified());
    ASSERT_TRUE(page->SaveModifiedData());
    QStringList erwartet{kProjekt + QStringLiteral("/laufzeithup"), kHaus + QStringLiteral("/adrstrasse")};
    QStringList geaendert = GeaenderteSchluessel(vorher, bib());
    geaendert.sort();
    EXPECT_EQ(geaendert, erwartet);
    EXPECT_FALSE(page->IsModified());

    // Shares that do not make 100 % are refused with the file as it was.
    const QByteArray gespeichert = bib();
    eigeneAnteile(page, QStringLiteral("30"), QStringLiteral("30"));
    testUi().expectBox(fw::IDOK, QStringLiteral("must be 100%"));
    EXPECT_FALSE(page->SaveModifiedData());
    EXPECT_EQ(bib(), gespeichert);
    EXPECT_TRUE(page->IsModified());
}

TEST_F(ProjektPageTest, AShareBelowTwentyPercentIsAskedFor)
{
    CProjektPage* page = seite();
    eigeneAnteile(page, QStringLiteral("19"), QStringLiteral("81"));
    const QByteArray vorher = bib();
    testUi().expectBox(fw::IDNO, QStringLiteral("One running time is really < 20% ?"));
    EXPECT_FALSE(page->SaveModifiedData());
    EXPECT_EQ(bib(), vorher);
    testUi().expectBox(fw::IDYES, QStringLiteral("< 20%"));
    EXPECT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), "19");
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil2")), "81");
    EXPECT_EQ(wert(kProjekt, QStringLiteral("BerechneTAnteile")), "0");
}

TEST_F(ProjektPageTest, ATariffWithoutNightPeriodGivesAllToTheDay)
{
    CProjektPage* page = seite(kLuft);
    ASSERT_NE(page, nullptr);
    klicke(page, IDC_BERECHNE);
    ASSERT_FALSE(page->item<QCheckBox>(IDC_BERECHNE)->isChecked());
    tippe(page, IDC_TAG, QStringLiteral("40"));
    tippe(page, IDC_NACHT, QStringLiteral("60"));
    page->FillPageDaten(false);
    EXPECT_FALSE(page->isItemEnabled(IDC_NACHT));
    EXPECT_EQ(page->TagAnteil(), 100u);
    EXPECT_EQ(page->NachtAnteil(), 0u);
    EXPECT_EQ(page->itemText(IDC_NACHT), "0");
    // An air heat pump names the fan and may estimate its defrosting.
    EXPECT_EQ(page->itemText(1923), "Power consumption of fan [W]");
    EXPECT_TRUE(page->isItemEnabled(1724));
}

TEST_F(ProjektPageTest, TheDefrostingTextIsReadAsItsLeadingNumber)
{
    CProjektPage* page = seite(kLuft);
    const struct {
        const char* getippt;
        const char* gezeigt;
    } faelle[] = {{"12abc", "12"}, {"abc", "0"}, {"-5", "0"}, {"  700", "700"}};
    for (const auto& f : faelle) {
        tippe(page, IDC_ABTAUEN, QString::fromLatin1(f.getippt));
        verlasse(page, IDC_ABTAUEN);
        EXPECT_EQ(page->itemText(IDC_ABTAUEN), f.gezeigt) << f.getippt;
    }
    tippe(page, IDC_ABTAUEN, QStringLiteral("12abc"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(QStringLiteral("Example renovation air-water_(bib)"), QStringLiteral("StromAbtauen")),
              "12");
}

TEST_F(ProjektPageTest, TheBrineFlowFollowsChangesOfTheEvaporatorAboveAHundredthOfAKelvin)
{
    CProjektPage* page = seite();
    CWQuelle2* erste = m_doc->QuelleOderNull(true);
    ASSERT_NE(erste, nullptr);
    // A flow that the calculation would not give.
    erste->SaveWert(DID_VolStrom, CTsmVariant(9.5f), true);
    tippe(page, IDC_VERDAMPF, QStringLiteral("3.01"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kQuelle1, QStringLiteral("VolStrom")).toFloat(), 9.5f);
    tippe(page, IDC_VERDAMPF, QStringLiteral("3.03"));
    ASSERT_TRUE(page->SaveModifiedData());
    const float neu = erste->getWert(DID_VolStrom).GetFloatVal();
    EXPECT_NE(neu, 9.5f);
    EXPECT_FLOAT_EQ(neu, m_doc->MinVolStromSole2(true));
}

TEST_F(ProjektPageTest, TheSecondSourceKeepsAtLeastATenthOfTheFlow)
{
    CProjektPage* page = seite();
    m_doc->GetKombiWQuelle().AddWQuelle();
    CWQuelle2* erste = m_doc->QuelleOderNull(true);
    CWQuelle2* zweite = m_doc->QuelleOderNull(false);
    ASSERT_NE(zweite, nullptr);
    // Only the second computes its flow, and the first already carries more than it needs.
    erste->SaveWert(DID_BerechneVolStrom, CTsmVariant(false), false);
    erste->SaveWert(DID_VolStrom, CTsmVariant(100.0f), false);
    zweite->SaveWert(DID_BerechneVolStrom, CTsmVariant(true), false);
    tippe(page, IDC_VERDAMPF, QStringLiteral("4"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_FLOAT_EQ(zweite->getWert(DID_VolStrom).GetFloatVal(), 0.1f);
    EXPECT_FLOAT_EQ(erste->getWert(DID_VolStrom).GetFloatVal(), 100.0f);
}

TEST_F(ProjektPageTest, ComputedSharesWaitForTheProjectsSave)
{
    const QString gespeichert = wert(kProjekt, QStringLiteral("TAnteil1"));
    CProjektPage* page = seite();
    ASSERT_TRUE(page->item<QCheckBox>(IDC_BERECHNE)->isChecked());
    // The share computed when the page shows is the project's for its calculations; the file
    // keeps the stored one.
    const unsigned int tag = page->TagAnteil();
    EXPECT_NE(QString::number(tag), gespeichert);
    EXPECT_EQ(m_doc->GetProjekt().getWert(DID_TAnteil1).GetUIntVal(), tag);
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), gespeichert);

    // More solar gains lower the share the heat pump runs by day; the house's save writes the
    // house alone.
    m_doc->OnEditDatenPage(DPID_HAUS);
    CKvxDatenPage* haus = m_doc->m_pHausPage;
    tippe(haus, 1095, QStringLiteral("40000"));
    ASSERT_TRUE(haus->SaveModifiedData());
    const unsigned int neu = page->TagAnteil();
    EXPECT_NE(neu, tag);
    EXPECT_EQ(m_doc->GetProjekt().getWert(DID_TAnteil1).GetUIntVal(), neu);
    EXPECT_EQ(m_doc->GetProjekt().getWert(DID_TAnteil2).GetUIntVal(), 100 - neu);
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), gespeichert);

    // The project's save writes the shares it holds.
    m_doc->OnEditDatenPage(DPID_PROJEKT);
    tippe(page, IDC_NAME, QStringLiteral("Miller"));
    testUi().expectBox(fw::IDYES, QStringLiteral("really < 20%"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), QString::number(neu));
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil2")), QString::number(100 - neu));

    // Shares the user typed wait for the project page's own save and its checks.
    eigeneAnteile(page, QStringLiteral("30"), QStringLiteral("30"));
    m_doc->OnEditDatenPage(DPID_HAUS);
    tippe(haus, 1095, QStringLiteral("4000"));
    ASSERT_TRUE(haus->SaveModifiedData());
    EXPECT_EQ(page->TagAnteil(), 30u);
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), QString::number(neu));
}

TEST_F(ProjektPageTest, ChangesOfOtherPagesAreRefusedWhileThePageHoldsInput)
{
    CProjektPage* page = seite();
    page->OnUpdatePageDaten2(20);
    tippe(page, IDC_NAME, QStringLiteral("Miller"));
    page->OnUpdatePageDaten2(24);
    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_THROW(page->OnUpdatePageDaten2(20), fw::UserException);
}

} // namespace
