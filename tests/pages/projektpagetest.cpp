/*
 * Works the project page of the running program through its fields and check boxes and judges the
 * outcome by the database file and the document's records. A test opens a project with zeige,
 * which sets m_doc and returns the active page, then types, saves and reads the file back with
 * bib() or wert(). Refusals and questions come as message boxes, which have to be announced with
 * expectBox before the call that raises them. The last test leaves the data alone and measures the
 * layout of several data pages.
 */
#include "seitenfixture.h"

#include <app/models/wquelle2.h>
#include <app/pages/hauspage.h>
#include <app/pages/projektpage.h>
#include <app/services/updatehint.h>
#include <datalib/korvexdatenid.h>
#include <framework/controlid.h>
#include <framework/propertysheet.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>

#include <algorithm>

namespace {

// In lower case because GeaenderteSchluessel returns sections that way and its result is compared
// literally; wert() lowers its arguments itself.
const QString kProjekt = QStringLiteral("example new build probes_(bib)");
const QString kHaus = QStringLiteral("example new build probes_(bib)_hausx");
const QString kQuelle1 = QStringLiteral("example new build probes_(bib)_wqx_(1)");

class ProjektPageTest : public SeitenFixture {
protected:
    // Null if the project does not open or the active page is of another class, as zeige ends in a
    // dynamic_cast.
    CProjektPage* seite(const char16_t* projekt = kSonden)
    {
        return zeige<CProjektPage>(projekt, DPID_PROJEKT);
    }
    // Types shares of its own: the tariff split is no longer computed.
    void eigeneAnteile(CProjektPage* page, const QString& tag, const QString& nacht)
    {
        // The click toggles, so it is made only while the box is checked; a second call in one
        // test would otherwise switch the computation on again.
        if (page->item<QCheckBox>(CProjektPage::IDC_BERECHNE)->isChecked())
            klicke(page, CProjektPage::IDC_BERECHNE);
        tippe(page, CProjektPage::IDC_TAG, tag);
        tippe(page, CProjektPage::IDC_NACHT, nacht);
    }
};

TEST_F(ProjektPageTest, SaveWritesTheEditedKeysAndARefusedSaveNothing)
{
    CProjektPage* page = seite();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsModified());
    // A first save writes the records whole; after it, a save changes only what was edited.
    tippe(page, CProjektPage::IDC_NAME, QStringLiteral("Miller"));
    ASSERT_TRUE(page->SaveModifiedData());
    const QByteArray vorher = bib();
    tippe(page, CProjektPage::IDC_STRASSE, QStringLiteral("Main Street 1"));
    tippe(page, CProjektPage::IDC_LAUFZEIT_HUP, QStringLiteral("4000"));
    EXPECT_TRUE(page->IsModified());
    ASSERT_TRUE(page->SaveModifiedData());
    // One page edits two records: the running time belongs to the project's section, the street to
    // the house's. After sorting the project comes first, since '/' precedes '_'.
    QStringList erwartet{kProjekt + QStringLiteral("/laufzeithup"), kHaus + QStringLiteral("/adrstrasse")};
    QStringList geaendert = GeaenderteSchluessel(vorher, bib());
    geaendert.sort();
    EXPECT_EQ(geaendert, erwartet);
    EXPECT_FALSE(page->IsModified());

    // Shares that do not make 100 % are refused with the file as it was.
    const QByteArray gespeichert = bib();
    // 30 + 30 makes 60. The files are compared whole, so a partial write would show as well.
    eigeneAnteile(page, QStringLiteral("30"), QStringLiteral("30"));
    testUi().expectBox(fw::IDOK, QStringLiteral("must be 100%"));
    EXPECT_FALSE(page->SaveModifiedData());
    EXPECT_EQ(bib(), gespeichert);
    EXPECT_TRUE(page->IsModified());
}

TEST_F(ProjektPageTest, NumbersOutOfTheirRangeAreRefusedNamingFieldAndRange)
{
    CProjektPage* page = seite();
    ASSERT_NE(page, nullptr);
    // Three of the values lie just above their upper limit and "x" is no number; both kinds get
    // the range message. 8760 is 24 * 365, the hours of a year. PruefeBereiche refills the page
    // before each case, so a refused text does not spoil the next save.
    PruefeBereiche(
        page,
        {
            {CProjektPage::IDC_LEISTUNG_SP, "100001",
             "Field \u201CHeat source pump(s) [W]\u201D:\nPlease enter an integer between 0 and 100000."},
            {CProjektPage::IDC_LAUFZEIT_HUP, "8761",
             "Field \u201CRunning time of heat circulation pump(s) in hours/year\u201D:\n"
             "Please enter an integer between 0 and 8760."},
            {CProjektPage::IDC_LEISTUNG_HUP, "x",
             "Field \u201CPower consumption heat circ. pump(s) [W]\u201D:\n"
             "Please enter an integer between 0 and 100000."},
            {CProjektPage::IDC_VERDAMPF, "31",
             "Field \u201CAverage temperature diff. at evaporator [K]\u201D:\n"
             "Please enter a number between 0 and 30."},
        });
}

TEST_F(ProjektPageTest, AShareBelowTwentyPercentIsAskedFor)
{
    CProjektPage* page = seite();
    // 19 + 81 makes 100, so the check of the sum passes and only the question about the small
    // share remains.
    eigeneAnteile(page, QStringLiteral("19"), QStringLiteral("81"));
    const QByteArray vorher = bib();
    testUi().expectBox(fw::IDNO, QStringLiteral("One running time is really < 20% ?"));
    EXPECT_FALSE(page->SaveModifiedData());
    EXPECT_EQ(bib(), vorher);
    // The shares are still in their fields after the no, so the same save leads to the same
    // question, this time answered with yes.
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
    // One click switches the computation off only if the sample has it on, which the next
    // assertion makes sure of.
    klicke(page, CProjektPage::IDC_BERECHNE);
    ASSERT_FALSE(page->item<QCheckBox>(CProjektPage::IDC_BERECHNE)->isChecked());
    tippe(page, CProjektPage::IDC_TAG, QStringLiteral("40"));
    tippe(page, CProjektPage::IDC_NACHT, QStringLiteral("60"));
    // Refilling the page applies the tariff's rule: the typed 40 and 60 give way to 100 and 0.
    page->FillPageDaten(false);
    EXPECT_FALSE(page->isItemEnabled(CProjektPage::IDC_NACHT));
    EXPECT_EQ(page->TagAnteil(), 100u);
    EXPECT_EQ(page->NachtAnteil(), 0u);
    EXPECT_EQ(page->itemText(CProjektPage::IDC_NACHT), "0");
    // An air heat pump names the fan and may estimate its defrosting.
    EXPECT_EQ(page->itemText(CProjektPage::IDS_LEISTUNG_SP), "Power consumption of fan [W]");
    EXPECT_TRUE(page->isItemEnabled(CProjektPage::IDC_BERECH_AT));
}

TEST_F(ProjektPageTest, TheDefrostingTextIsReadAsItsLeadingNumber)
{
    CProjektPage* page = seite(kLuft);
    // A text without a leading number and a negative number both give 0; leading blanks are
    // skipped.
    const struct {
        const char* getippt;
        const char* gezeigt;
    } faelle[] = {{"12abc", "12"}, {"abc", "0"}, {"-5", "0"}, {"  700", "700"}};
    for (const auto& f : faelle) {
        tippe(page, CProjektPage::IDC_ABTAUEN, QString::fromLatin1(f.getippt));
        // Setting the text does not count as leaving the field, so the loss of focus is sent as an
        // event of its own.
        verlasse(page, CProjektPage::IDC_ABTAUEN);
        EXPECT_EQ(page->itemText(CProjektPage::IDC_ABTAUEN), f.gezeigt) << f.getippt;
    }
    // This time the field is not left before the save, which has to read the 12 out of the text
    // itself.
    tippe(page, CProjektPage::IDC_ABTAUEN, QStringLiteral("12abc"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(QStringLiteral("Example renovation air-water_(bib)"), QStringLiteral("StromAbtauen")),
              "12");
}

TEST_F(ProjektPageTest, TheBrineFlowFollowsChangesOfTheEvaporatorAboveAHundredthOfAKelvin)
{
    CProjektPage* page = seite();
    // The argument true stands for the first source, false for the second.
    CWQuelle2* erste = m_doc->QuelleOderNull(true);
    ASSERT_NE(erste, nullptr);
    // A flow that the calculation would not give.
    erste->SaveWert(DID_VolStrom, CTsmVariant(9.5f), true);
    tippe(page, CProjektPage::IDC_VERDAMPF, QStringLiteral("3.01"));
    ASSERT_TRUE(page->SaveModifiedData());
    // The flow of 9.5 survives this save, because a change of up to a hundredth does not trigger
    // the computation.
    EXPECT_EQ(wert(kQuelle1, QStringLiteral("VolStrom")).toFloat(), 9.5f);
    // This is 0.02 K above the saved 3.01 and so past the threshold: the flow is computed again.
    tippe(page, CProjektPage::IDC_VERDAMPF, QStringLiteral("3.03"));
    ASSERT_TRUE(page->SaveModifiedData());
    const float neu = erste->getWert(DID_VolStrom).GetFloatVal();
    EXPECT_NE(neu, 9.5f);
    EXPECT_FLOAT_EQ(neu, m_doc->MinVolStromSole2(true));
}

TEST_F(ProjektPageTest, TheSecondSourceKeepsAtLeastATenthOfTheFlow)
{
    CProjektPage* page = seite();
    // Must come before the second source is fetched below.
    m_doc->GetKombiWQuelle().AddWQuelle();
    CWQuelle2* erste = m_doc->QuelleOderNull(true);
    CWQuelle2* zweite = m_doc->QuelleOderNull(false);
    ASSERT_NE(zweite, nullptr);
    // Only the second computes its flow, and the first already carries more than it needs.
    erste->SaveWert(DID_BerechneVolStrom, CTsmVariant(false), false);
    erste->SaveWert(DID_VolStrom, CTsmVariant(100.0f), false);
    zweite->SaveWert(DID_BerechneVolStrom, CTsmVariant(true), false);
    tippe(page, CProjektPage::IDC_VERDAMPF, QStringLiteral("4"));
    ASSERT_TRUE(page->SaveModifiedData());
    // The first source's 100 leaves nothing for the second to carry, so it gets the minimum of
    // 0.1. That is a fixed amount, not a tenth of the 100, which would be 10. The first keeps its
    // flow because its own computation is off.
    EXPECT_FLOAT_EQ(zweite->getWert(DID_VolStrom).GetFloatVal(), 0.1f);
    EXPECT_FLOAT_EQ(erste->getWert(DID_VolStrom).GetFloatVal(), 100.0f);
}

TEST_F(ProjektPageTest, ComputedSharesWaitForTheProjectsSave)
{
    // Read before the page opens, since showing it already computes the shares anew.
    const QString gespeichert = wert(kProjekt, QStringLiteral("TAnteil1"));
    CProjektPage* page = seite();
    ASSERT_TRUE(page->item<QCheckBox>(CProjektPage::IDC_BERECHNE)->isChecked());
    // The share computed when the page shows is the project's for its calculations; the file
    // keeps the stored one.
    const unsigned int tag = page->TagAnteil();
    EXPECT_NE(QString::number(tag), gespeichert);
    EXPECT_EQ(m_doc->GetProjekt().getWert(DID_TAnteil1).GetUIntVal(), tag);
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), gespeichert);

    // More solar gains lower the share the heat pump runs by day; the house's save writes the
    // house alone.
    m_doc->OnEditDatenPage(DPID_HAUS);
    CKvxDatenPage* haus = m_doc->m_pHausPage.get();
    tippe(haus, CHausPage::IDC_GEWINN_SOLAR, QStringLiteral("40000"));
    ASSERT_TRUE(haus->SaveModifiedData());
    // The project page is not the active one now, yet its share has followed the house's save.
    const unsigned int neu = page->TagAnteil();
    EXPECT_NE(neu, tag);
    EXPECT_EQ(m_doc->GetProjekt().getWert(DID_TAnteil1).GetUIntVal(), neu);
    EXPECT_EQ(m_doc->GetProjekt().getWert(DID_TAnteil2).GetUIntVal(), 100 - neu);
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), gespeichert);

    // The project's save writes the shares it holds.
    m_doc->OnEditDatenPage(DPID_PROJEKT);
    tippe(page, CProjektPage::IDC_NAME, QStringLiteral("Miller"));
    // The new shares include one below 20 %, so this save asks first.
    testUi().expectBox(fw::IDYES, QStringLiteral("really < 20%"));
    ASSERT_TRUE(page->SaveModifiedData());
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), QString::number(neu));
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil2")), QString::number(100 - neu));

    // Shares the user typed wait for the project page's own save and its checks.
    eigeneAnteile(page, QStringLiteral("30"), QStringLiteral("30"));
    // No box is announced from here on: 30 and 30 would fail the project page's check for 100 %,
    // but the house's save neither runs that check nor computes over the typed shares.
    m_doc->OnEditDatenPage(DPID_HAUS);
    tippe(haus, CHausPage::IDC_GEWINN_SOLAR, QStringLiteral("4000"));
    ASSERT_TRUE(haus->SaveModifiedData());
    EXPECT_EQ(page->TagAnteil(), 30u);
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(wert(kProjekt, QStringLiteral("TAnteil1")), QString::number(neu));
}

TEST_F(ProjektPageTest, ChangesOfOtherPagesAreRefusedWhileThePageHoldsInput)
{
    CProjektPage* page = seite();
    // Accepted while nothing is typed. Later the same hint throws whereas Notiz still passes, so
    // both the kind of hint and the pending input matter.
    page->OnUpdatePageDaten2(TUpdateHint::TarifGewechselt);
    tippe(page, CProjektPage::IDC_NAME, QStringLiteral("Miller"));
    page->OnUpdatePageDaten2(TUpdateHint::Notiz);
    testUi().expectBox(fw::IDOK, QStringLiteral("Exception"));
    EXPECT_THROW(page->OnUpdatePageDaten2(TUpdateHint::TarifGewechselt), fw::UserException);
}

// How far each field of a page stands from the end of its label's text, by the label's id: the
// nearest edit or drop-down of the label's group to its right in its row.
QMap<int, int> Abstaende(QWidget* seite)
{
    QMap<int, int> abstaende;
    const auto labels = seite->findChildren<QLabel*>();
    const auto felder = seite->findChildren<QWidget*>();
    for (QLabel* l : labels) {
        // Labels without an id are left out because the id is the key by which two measurements
        // are matched.
        if (!l->isVisibleTo(seite) || l->text().isEmpty() || fw::controlId(l) <= 0)
            continue;
        // A label can be wider than its text. The rectangle is computed with the label's own
        // alignment and word wrap, so the distance starts where the text ends and not at the
        // widget's edge.
        const QRect text = l->fontMetrics().boundingRect(
            l->contentsRect(), static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0),
            l->text());
        const QPoint ende = l->mapTo(seite, QPoint(text.right(), l->height() / 2));
        const QRect zeile(l->mapTo(seite, QPoint(0, 0)), l->size());
        int naechster = -1;
        for (QWidget* f : felder) {
            // A field with another parent is passed over, so one of a neighbouring group at the
            // same height is not taken for the label's own.
            if (!f->isVisibleTo(seite) || !(qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f)) ||
                f->parentWidget() != l->parentWidget())
                continue;
            // An editable drop-down contains a line edit, which is part of it and not a field of
            // its own.
            if (qobject_cast<QComboBox*>(f->parentWidget()))
                continue;
            // The middle of the field's left edge decides: it has to lie right of the text's end
            // and between the label's top and bottom. Both are mapped to the page so that their
            // coordinates can be compared.
            const QPoint links = f->mapTo(seite, QPoint(0, f->height() / 2));
            if (links.x() <= ende.x() || links.y() < zeile.top() || links.y() > zeile.bottom())
                continue;
            // With a text ending at 120 and fields starting at 130 and 200, the result is 10.
            if (naechster < 0 || links.x() - ende.x() < naechster)
                naechster = links.x() - ende.x();
        }
        // -1 means that no field was found; such a label gets no entry.
        if (naechster >= 0)
            abstaende[fw::controlId(l)] = naechster;
    }
    return abstaende;
}

// The data sheet grows as wide as its tabs' captions need (in Italian much wider than its
// pages): however much wider than its pages it is, each field stays where it stands beside its
// label.
TEST_F(ProjektPageTest, FieldsStayBesideTheirLabelsHoweverWideTheSheet)
{
    for (int id : {DPID_PROJEKT, DPID_HAUS, DPID_WW, DPID_WQ1, DPID_WQ2}) {
        SCOPED_TRACE(id);
        // Cast to the common base class, because the loop opens pages of different kinds.
        CKvxDatenPage* page = zeige<CKvxDatenPage>(kSonden, id);
        ASSERT_NE(page, nullptr);
        fw::PropertySheet& sheet = m_doc->GetDatenSheet();
        sheet.show();
        // Lets pending layout events run before sizes are read; the same holds after each resize.
        QCoreApplication::processEvents();
        const QSize groesse = sheet.size();
        // Wider than the page needs, and wider again.
        const int breit = std::max(groesse.width(), page->sizeHint().width()) + 400;
        sheet.resize(breit, groesse.height());
        QCoreApplication::processEvents();
        const QMap<int, int> vorher = Abstaende(page);
        // With no label measured, the loop below would compare nothing and pass.
        EXPECT_FALSE(vorher.isEmpty());
        sheet.resize(breit + 400, groesse.height());
        QCoreApplication::processEvents();
        const QMap<int, int> nachher = Abstaende(page);
        // Only growth is refused, with 2 pixels of tolerance: a distance of 10 may become 12 but
        // not 13.
        for (auto a = vorher.constBegin(); a != vorher.constEnd(); ++a)
            EXPECT_LE(nachher.value(a.key()), a.value() + 2) << "label " << a.key() << " from " << a.value();
        // Puts the size back so that the widening does not add up from page to page.
        sheet.resize(groesse);
    }
}

} // namespace
