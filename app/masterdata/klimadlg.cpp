/*
 * Edits twelve monthly temperatures of a location, either a climate location with its design
 * temperature and three linked locations, or a ground-temperature location. LadeOrt reads the
 * stored values into m_fGespeichert and copies them to m_fWerte, which the data exchange ties to
 * the fields; SchreibeWerte copies them back before it hands them to the data provider. The links
 * take another path: they live only in the selections of their lists, which must be filled before
 * SelectZuordnungen can select in them. EnableControls then sets what can be edited for the
 * location in m_strOrt.
 */
#include "klimadlg.h"

#include "auswahlliste.h"

#include <app/controls/floatedit.h>
#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/format.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr uint32_t kHellgrau = 0xC0C0C0;

// The values are matched by position, so their order must follow the members of SEditorArt.
constexpr COrtEditDlg::SEditorArt kArt{
    1871,
    1873,
    CKlimaDlg::IDC_NEU,
    CKlimaDlg::IDC_KOPIE,
    CKlimaDlg::IDC_ANZEIGEN,
    txt::Country2,
    txt::ZIP2,
    txt::NewLocation,
    txt::CopyLocation,
    txt::ShowDbLocation,
    txt::SaveChanges, // "Save changes of %s?"
    u"KlimaDlg::MonatsTemps",
    txt::ObjectNotCreatedNot,
    u"KlimaDlg::NeuerOrt",
    u"KlimaDlg::CopyOrt",
    true,
};

// The link lists: their control, list kind and the entry that every list offers besides.
struct SLinkListe {
    int id;
    TKorvexListID art;
};
// The order weather, ground, sunshine is shared by index with the labels, the extra entries, the
// loaded links and the data ids further down; a change here must be made in those arrays too.
constexpr SLinkListe kLinks[3] = {
    {CKlimaDlg::IDC_WETTERORT, LIST_WETTERORTE},
    {CKlimaDlg::IDC_BODENORT, LIST_BODENORTE},
    {CKlimaDlg::IDC_SONNENORT, LIST_SONNENORTE},
};

} // namespace

CKlimaDlg::CKlimaDlg(uint16_t modus, QWidget* parent)
    : COrtEditDlg(IDD, kArt, parent), m_nModus(modus), m_enabler(kHellgrau, 0)
{
    m_enabler.SetDialog(this);
}

void CKlimaDlg::BaueWerte(QVBoxLayout* layout)
{
    // Monthly mean temperatures and the design temperature in the ranges of a climate.
    std::vector<fw::FieldRange> bereiche = MonatsBereiche(IDC_MONATE, -30.0, 50.0);
    bereiche.push_back({IDC_NAT, -50.0, 15.0, IDC_NAT_LABEL});
    setFieldRanges(bereiche);
    QGroupBox* monate = BaueMonatsfelder(IDC_MONATE, 1);
    // The cast is unchecked and relies on BaueMonatsfelder giving the box a QGridLayout. The two
    // notes share that grid, in rows 4 and 5 across six columns.
    auto* grid = static_cast<QGridLayout*>(monate->layout());
    grid->addWidget(addLabel(IDC_NUR_LESEN), 4, 0, 1, 6);
    grid->addWidget(addLabel(IDC_GESCHUETZT), 5, 0, 1, 6);
    layout->addWidget(monate);

    auto* nat = new QHBoxLayout;
    nat->addWidget(addLabel(IDC_NAT_LABEL));
    auto* natEdit = add(IDC_NAT, new CFloatEdit(this));
    natEdit->m_nDecimals = 1;
    natEdit->setMaximumWidth(70);
    nat->addWidget(natEdit);
    nat->addStretch();
    layout->addLayout(nat);
    onEditChange(IDC_NAT, [this] { OnDatenGeaendert(); });

    QGroupBox* links = addGroupBox(IDC_LINKS);
    auto* linkGrid = new QGridLayout(links);
    const int labels[3] = {IDC_WETTER_LABEL, IDC_BODEN_LABEL, IDC_SONNEN_LABEL};
    for (int i = 0; i < 3; ++i) {
        linkGrid->addWidget(addLabel(labels[i]), i, 0);
        QComboBox* box = addComboBox(kLinks[i].id);
        box->setMinimumWidth(240);
        linkGrid->addWidget(box, i, 1);
        onSelChange(kLinks[i].id, [this] { OnDatenGeaendert(); });
    }
    linkGrid->addWidget(addButton(IDC_INFO), 3, 1, Qt::AlignRight);
    linkGrid->setColumnStretch(1, 1);
    layout->addWidget(links);
    onClicked(IDC_INFO, [this] { OnInfoDaten(); });

    // Shown by the initialisation where the mode has them.
    for (int id : {IDC_LINKS, IDC_WETTER_LABEL, IDC_WETTERORT, IDC_BODEN_LABEL, IDC_BODENORT,
                   IDC_SONNEN_LABEL, IDC_SONNENORT, IDC_INFO})
        showItem(id, false);
}

void CKlimaDlg::InitEditor()
{
    // The fields are registered once by the way they are switched: the design temperature and the
    // months for read-only, the link lists for enabling. EnableControls then switches each group
    // with one call, so a new field has to be registered here to follow along.
    m_enabler.AddReadOnlyID(IDC_NAT);
    for (const int id : kMonatsEdits) {
        m_enabler.AddReadOnlyID(id);
        m_enabler.AddShowID(id);
    }
    for (const auto& link : kLinks)
        m_enabler.AddEnableID(link.id);
    m_enabler.AddHideID(IDC_GESCHUETZT);

    if (m_nModus == 1) {
        setWindowTitle(CTsmString::languageText(txt::LocationClimate2)); // "Location: climate data"
        for (int id : {IDC_WETTER_LABEL, IDC_WETTERORT, IDC_BODEN_LABEL, IDC_BODENORT, IDC_LINKS,
                       IDC_SONNEN_LABEL, IDC_SONNENORT})
            showItem(id);
    } else if (m_nModus == 2) {
        showItem(IDC_NAT_LABEL, false);
        showItem(IDC_NAT, false);
        setWindowTitle(CTsmString::languageText(txt::GroundTemperatures)); // "Ground temperatures"
    } else {
        ThrowFehler(txt::SwitchWrong, u"CKlimaDlg::OnInitDialog");
    }
    // The button needs climate mode and a running application in maintenance mode; OnInfoDaten
    // tests the same conditions again because it is public.
    showItem(IDC_INFO, m_nModus == 1 && GetApp() && GetApp()->IstWartungsModus());
}

void CKlimaDlg::SetzeTexte()
{
    SetzeMonatsTexte(IDC_MONATE, txt::MonthlyAverageTemperatures); // "Monthly average temperatures [°C]"
    CTsmString::setItemText(this, IDC_NUR_LESEN, txt::ValuesReadOnly2); // "(values read-only)"
    CTsmString::setItemText(this, IDC_NAT_LABEL,
                            txt::OutdoorDesignTemperatureC); // "Outdoor design temperature [°C]"
    CTsmString::setItemText(
        this, IDC_GESCHUETZT,
        txt::ProtectedDatabaseNotDisplayed); // "Protected database data are not displayed"
    CTsmString::setItemText(this, IDC_LINKS, txt::AssociatedWeatherGroundSunshine,
                            true); // "Associated weather, ground and sunshine data"
    CTsmString::setItemText(this, IDC_WETTER_LABEL, txt::WeatherNumberDays);
    CTsmString::setItemText(this, IDC_BODEN_LABEL, txt::GroundTemperatures2);
    CTsmString::setItemText(this, IDC_SONNEN_LABEL, txt::SunshineHours);
    CTsmString::setItemText(this, IDC_INFO, txt::FurtherInformation); // "Further information"
}

QString CKlimaDlg::HilfeThema() const
{
    return m_nModus == 2 ? QStringLiteral("dlgbodentemp") : QStringLiteral("dlgklimatemp");
}

void CKlimaDlg::DoDataExchange(fw::DataExchange& dx)
{
    // The fields exchange with m_fWerte, so an edit leaves m_fGespeichert untouched until
    // SchreibeWerte. The link lists are missing here because they are read straight from their
    // controls.
    fw::ddxCBString(dx, IDC_ORT, m_strOrt);
    TauscheMonate(dx, m_fWerte);
    fw::ddxText(dx, IDC_NAT, m_fNormAussenTemp);
    fw::ddxCheck(dx, IDC_ANZEIGEN, m_nAnzeigen);
}

TKorvexListID CKlimaDlg::ListenArt() const
{
    if (m_nModus == 1)
        return LIST_KLIMAORTE;
    if (m_nModus == 2)
        return LIST_BODENORTE;
    ThrowFehler(txt::SwitchWrong, u"CKlimaDlg::fillOrteListe");
}

unsigned int CKlimaDlg::ObjektArt(bool kopie) const
{
    // The kind of object depends on the mode alone; kopie only selects the function name reported
    // for a wrong mode.
    if (m_nModus == 1)
        return 5;
    if (m_nModus == 2)
        return 4;
    ThrowFehler(txt::SwitchWrong, kopie ? u"CKlimaDlg::OnCopyOrt" : u"CKlimaDlg::NeuenOrtAnlegen");
}

TKorvexDatenID CKlimaDlg::AnzeigeID() const
{
    // Unlike ListenArt and ObjektArt this does not throw for an unknown mode: every value but 2
    // gives the id of the climate locations.
    return m_nModus == 2 ? DID_BodenortAnzeigen : DID_KlimaortAnzeigen;
}

void CKlimaDlg::fillOrteListe(uint32_t code, int plz, bool mitLinks)
{
    fw::WaitCursor wait;
    COrtEditDlg::fillOrteListe(code, plz, mitLinks);
    // Only climate locations have links, and their lists are refilled only when the caller asks
    // for it. The provider wants the short code of the country there, hence the translation.
    if (m_nModus == 1 && mitLinks)
        fillZuordnungsListen(CTsmdatenProvider::get().getLandKuerzel(code), plz);
}

void CKlimaDlg::fillZuordnungsListen(const CTsmString& kuerzel, int plz)
{
    // One additional entry for each list, in the order of kLinks: weather and ground data can be
    // calculated from the climate location, while sunshine offers the default location instead.
    const CTsmString zusatz[3] = {CTsmString::languageText(txt::CalculatedFromClimate),
                                  CTsmString::languageText(txt::CalculatedFromClimate), GetDefSonnenort()};
    for (int i = 0; i < 3; ++i) {
        // Weather and ground-temperature locations serve the climate locations of any country,
        // and their names carry none: the lists hold every one of them.
        CTsmStringArray namen;
        if (kLinks[i].art == LIST_SONNENORTE)
            CTsmdatenProvider::get().getListe(namen, kLinks[i].art, kuerzel, plz, 1, nullptr, 0);
        else
            CTsmdatenProvider::get().getListe(namen, kLinks[i].art, 1, nullptr, 0);
        QComboBox* box = Liste(kLinks[i].id);
        FuelleSortiert(box, namen);
        if (m_nModus == 1)
            FuegeSortiertEin(box, zusatz[i]);
        // Refilling leaves nothing selected. SelectZuordnungen has to run afterwards to show the
        // links of a location, since SchreibeWerte takes the index -1 for a missing link.
        box->setCurrentIndex(-1);
    }
}

void CKlimaDlg::SelectZuordnungen()
{
    CTsmString links[3];
    // Without a location the three names stay empty, which deselects all lists below instead of
    // leaving the links of the location shown before.
    if (IstOrtGesetzt(m_strOrt)) {
        CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
        links[0] = p2.getWetterort(m_strOrt);
        links[1] = p2.getBodenort(m_strOrt);
        links[2] = p2.getSonnenort(m_strOrt);
    }
    for (int i = 0; i < 3; ++i) {
        QComboBox* box = Liste(kLinks[i].id);
        box->setCurrentIndex(links[i].isEmpty() ? -1 : FindeEintrag(box, links[i]));
    }
}

void CKlimaDlg::LadeOrt()
{
    // This branch returns early and therefore has to reset the links and the controls itself.
    if (m_strOrt.isEmpty()) {
        std::fill(std::begin(m_fWerte), std::end(m_fWerte), 0.0f);
        m_fNormAussenTemp = m_fWLF = m_fSNK = 0.0f;
        SelectZuordnungen();
        EnableControls();
        return;
    }
    CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
    if (m_nModus == 2) {
        // A location calculated from each project's climate location has no values of its own.
        if (IstBerechneterOrt())
            std::fill(std::begin(m_fGespeichert), std::end(m_fGespeichert), 0.0f);
        else
            p2.getBodenMonatsTemps(m_strOrt, m_fGespeichert, CTsmString());
        m_nAnzeigen = p2.getKlimaortDaten(m_strOrt, DID_BodenortAnzeigen).GetIntVal();
    } else if (m_nModus == 1) {
        p2.getKlimaMonatsTemps(m_strOrt, m_fGespeichert);
        m_fNormAussenTemp = p2.getNormAussenTemp(m_strOrt).GetFloatVal();
        // These two must be loaded although no control shows them: SchreibeWerte writes them with
        // the rest, and values left from another location would replace the stored ones.
        m_fWLF = p2.getStandortWLF(m_strOrt).GetFloatVal();
        m_fSNK = p2.getStandortSNK(m_strOrt).GetFloatVal();
        SelectZuordnungen();
        m_nAnzeigen = p2.getKlimaortDaten(m_strOrt, DID_KlimaortAnzeigen).GetIntVal();
    } else {
        ThrowFehler(txt::SwitchWrong, u"CKlimaDlg::FillMonatsTemps");
    }
    ZeigeGespeicherteWerte();
    // Reset only after everything is loaded; an exception on the way leaves the mark as it was.
    m_bGeaendert = 0;
    EnableControls();
}

void CKlimaDlg::ZeigeGespeicherteWerte()
{
    std::copy(std::begin(m_fGespeichert), std::end(m_fGespeichert), m_fWerte);
}

// Expects m_fWerte to hold the current field contents already. The result is false only when the
// user declines to go on without complete links.
bool CKlimaDlg::SchreibeWerte(const CTsmString& name)
{
    std::copy(std::begin(m_fWerte), std::end(m_fWerte), m_fGespeichert);
    CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
    if (m_nModus == 2) {
        p2.saveBodenMonatsTemps(name, m_fGespeichert);
        return true;
    }
    if (m_nModus != 1)
        ThrowFehler(txt::SwitchWrong, u"CKlimaDlg::SaveMonatsTemps");
    p2.saveKlimaMonatsTemps(name, m_fGespeichert);
    p2.saveNormAussenTemp(name, m_fNormAussenTemp);
    p2.saveStandortWLF(name, m_fWLF);
    p2.saveStandortSNK(name, m_fSNK);
    bool alleGewaehlt = true;
    for (const auto& link : kLinks)
        alleGewaehlt = alleGewaehlt && Liste(link.id)->currentIndex() >= 0;
    // The links are written all together or not at all: with the selections 4, -1 and 0 the
    // question is asked, and after a yes none of the three is written. The temperatures are stored
    // before the question.
    if (!alleGewaehlt) {
        const int antwort = MsgBoxTextCaption(
            CTsmString(
                u"Es wurden keine Wetter-, Boden- oder Sonnenscheindaten angegeben?\nTrotzdem weiter?"),
            CTsmString(u"Fehlende Daten"), fw::MB_YESNO, this);
        if (antwort != fw::IDYES) {
            // The values are already stored under this name, so the dialog moves to it and the
            // user can add the links there.
            m_strOrt = name;
            UpdateData(false);
            return false;
        }
        return true;
    }
    // Links of a climate location: weather, ground-temperature and sunshine location.
    const TKorvexDatenID ids[3] = {DID_KlimaortWetterort, DID_KlimaortBodenort, DID_KlimaortSonnenort};
    // A link is passed on as the text shown in its list. This includes the entry for calculated
    // data, which OnInfoDaten recognises by comparing with the same language text.
    for (int i = 0; i < 3; ++i)
        p2.saveKlimaortDaten(name, ids[i], CTsmwert(CTsmString(Liste(kLinks[i].id)->currentText())));
    return true;
}

bool CKlimaDlg::IstBerechneterOrt() const
{
    // The provider is asked last, only in ground mode and with a location set, so this can be
    // called in either mode and without a selection.
    return m_nModus == 2 && IstOrtGesetzt(m_strOrt) &&
           CTsmdatenProvider2::get().istAbgeleiteterBodenort(m_strOrt);
}

void CKlimaDlg::EnableControls()
{
    const bool ohneOrt = !IstOrtGesetzt(m_strOrt);
    const bool berechnet = IstBerechneterOrt();
    m_enabler.Show(true);
    // The two states differ: a calculated location only makes the fields read-only, while a
    // missing location also disables the controls registered for enabling.
    m_enabler.SetReadOnly(ohneOrt || berechnet);
    m_enabler.Enable(!ohneOrt);
    showItem(IDC_GESCHUETZT, false);
    // One label serves both reasons for read-only fields, so its text is chosen anew on each call
    // before it is shown.
    CTsmString::setItemText(this, IDC_NUR_LESEN,
                            berechnet ? txt::ValuesFromProjectClimate : txt::ValuesReadOnly2);
    showItem(IDC_NUR_LESEN, ohneOrt || berechnet);
    // Must come before the line that disables the copy button, or its own decision about that
    // button would win.
    EnableOKundKopie();
    // Such a location has no values that a copy could take.
    if (berechnet)
        enableItem(IDC_KOPIE, false);
}

// Clears only the stored months; the fields follow once ZeigeGespeicherteWerte has copied them to
// m_fWerte.
void CKlimaDlg::NeueWerte()
{
    // The outdoor design temperature and the carried values stay those of the location shown.
    std::fill(std::begin(m_fGespeichert), std::end(m_fGespeichert), 0.0f);
    if (m_nModus == 1)
        SelectZuordnungen();
}

void CKlimaDlg::OnInfoDaten()
{
    if (!GetApp() || !GetApp()->IstWartungsModus() || m_nModus != 1 || !IstOrtGesetzt(m_strOrt))
        return;
    try {
        CTsmdatenProvider2& p2 = CTsmdatenProvider2::get();
        const CTsmString berechnet = CTsmString::languageText(txt::CalculatedFromClimate);
        const CTsmString wetterort = p2.getWetterort(m_strOrt);
        // Only calculated data are summarised. A link to a weather location of its own shows no
        // box, and the ground data further down are tested separately, so none, one or two boxes
        // can appear.
        if (wetterort == berechnet) {
            // Element i holds the days at i - 50 °C, so the 63 elements run from -50 to 12 °C.
            float tage[63];
            p2.getWetterTage(wetterort, tage, m_strOrt);
            float temps[12];
            p2.getKlimaMonatsTemps(m_strOrt, temps);
            float jahresMittel = 0.0f;
            float heizMittel = 0.0f;
            int heizMonate = 0;
            for (const float t : temps) {
                // The factor is one twelfth, so the sum over the months is already the yearly
                // mean.
                jahresMittel += t * 0.083333336f;
                // Only months below 12.1 °C enter this mean: with 0, 5 and 12 °C and nine warmer
                // months it is 17 / 3, about 5.7, over 3 months.
                if (t < 12.1f) {
                    heizMittel += t;
                    ++heizMonate;
                }
            }
            // Without such a month 99.0 is shown, which also avoids a division by zero.
            heizMittel = heizMonate > 0 ? heizMittel / static_cast<float>(heizMonate) : 99.0f;

            CTsmString text;
            text.Format(u"Wetterdaten für %s\n", m_strOrt);
            float summe = 0.0f;
            float unterNull = 0.0f;
            float gradTage = 0.0f;
            for (int i = 0; i < 63; ++i) {
                // Every fifth value starts a new row headed by its temperature: -50, -45 and so on
                // up to 10 °C, whose row holds only three values.
                if (i % 5 == 0)
                    text += fw::format(u"\n%3i°C\t%6.1f", i - 50, tage[i]);
                else
                    text += fw::format(u" %6.1f", tage[i]);
                summe += tage[i];
                if (i - 50 < 0)
                    unterNull += tage[i];
                // Days weighted by their temperature; divided by the sum of days this gives the
                // mean. With 10 days at -2 °C and 30 at 6 °C it is 160 / 40 = 4.0 °C.
                gradTage += static_cast<float>(i - 50) * tage[i];
            }
            // Without any day there is no mean temperature.
            const QString mittel =
                summe != 0.0f ? fw::format(u"%.1f", gradTage / summe) : QString(GetKeinWertText());
            // The factor 0.2739726 is 100 / 365 and turns the days into a percentage of the year:
            // 73 days give 20.0%.
            text += fw::format(
                u"\n\nSumme: %.1f (%.1f%%) (<0°C = %.1f)\n\nGradzahltage: %.1f, Mittelwert: %s\n\n"
                u"HPmittel: %.1f (%i), Jahresmittel: %.1f",
                summe, summe * 0.2739726f, unterNull, gradTage, mittel, heizMittel, heizMonate, jahresMittel);
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION, this);
        }
        const CTsmString bodenort = p2.getBodenort(m_strOrt);
        if (bodenort == berechnet) {
            float boden[12];
            // A calculated ground location has no values of its own, so the climate location to
            // calculate from is passed as well.
            p2.getBodenMonatsTemps(bodenort, boden, m_strOrt);
            CTsmString text;
            text.Format(u"Bodentemps für %s\n\n", m_strOrt);
            for (int m = 0; m < 12; ++m)
                text += fw::format(u"%i\t%.1f°C\n", m + 1, boden[m]);
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION, this);
        }
    } catch (const fw::UserException&) {
        FehlerMsg(txt::ObjectNotCreatedNot, u"KlimaDlg::OnInfo");
    }
}
