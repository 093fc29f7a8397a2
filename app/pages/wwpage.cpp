/*
 * Shows and edits the hot-water values of one house record. Init loads the record, FillPageDaten
 * copies it into members, and DoDataExchange moves most of these between members and fields. The
 * handlers adjust dependent values, above all the reheating temperature, which is worked out from
 * the storage type and the exchanger losses. SaveModifiedData reads the fields again, checks them
 * against each other and only then writes the record, passes the target temperature to the solar
 * module and tells the other pages. m_nTyp is the zero-based list index, -1 while no type is
 * chosen, so type 3 is index 2 throughout.
 */
#include "wwpage.h"

#include "seitenhelfer.h"
#include "ww2page.h"

#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatensheet.h>
#include <app/frame/tsmdlg.h>
#include <app/models/auswertmanager.h>
#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/solar.h>
#include <app/services/updatehint.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dialog.h>
#include <framework/fieldrange.h>
#include <framework/resourcemodule.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The order is fixed: the list index becomes m_nTyp, is stored in the record and selects the
// losses in kTypVerluste.
constexpr unsigned int kTypen[] = {txt::Type1GoodLayering, txt::Type2StrongMixing, txt::Type3CombinationType};
// Templates of the sketches of types 1 to 3 and their pictures.
constexpr unsigned int kSkizzenVorlage[] = {198, 199, 200};
// Paired by index with kSkizzenVorlage. The picture numbers are not consecutive, so they cannot be
// computed from the type.
constexpr unsigned int kSkizzenBild[] = {197, 193, 194};
// Exchanger losses that each storage type brings, K.
constexpr uint32_t kTypVerluste[] = {7, 3, 5};

// Pairs control ids with language texts. The rows 1458, 1478, 1479 and 1701 are the buttons
// IDC_SKIZZE1 to IDC_SKIZZE3 and IDC_VERLUSTDIALOG written as numbers; when one of these ids
// changes in the header, its row must change too.
constexpr SeitenText kTexte[] = {
    {2055, txt::TypeHotWaterTank, false},
    {2056, txt::TotalDailyNeedLitre, false},
    {2057, txt::HotWaterTankTarget, false},
    {CWWPage::IDS_NACHHEIZEN, txt::ElectricalPostHeatingNecessary, false},
    {2058, txt::HotWaterTankVolume, false},
    {1452, txt::ColdWaterInletTemperature, false},
    {1453, txt::ExchangeLossK, false},
    {CWWPage::IDS_EINTRITT, txt::TankInletTemperatureC, false},
    {2059, txt::ExplanationTypesHotWater, true},
    {1466, txt::Type1TankLoaded, false},
    {1467, txt::Type2TankLoaded, false},
    {1468, txt::Type3CombinationType2, false},
    {1469, txt::TypeTankDeterminesWhich, false},
    {1458, txt::PrincipleSketchType1, false},
    {1478, txt::PrincipleSketchType2, false},
    {1479, txt::PrincipleSketchType3, false},
    {1701, txt::HotWaterTankCirculation, false},
    {2, txt::Close, false},
    {fw::ID_HELP, txt::Help, false},
    {1, txt::Save, false},
};

// The ranges of the numeric fields and the labels that name them; a hot-water tank holds some
// thousands of litres at most.
constexpr fw::FieldRange kBereiche[] = {
    {CWWPage::IDC_LITER, 0.0, 20000.0, 2056},
    {CWWPage::IDC_SOLL, 5.0, 90.0, 2057},
    {CWWPage::IDC_VOLUMEN, 0.0, 10000.0, 2058},
    {CWWPage::IDC_KALT, 5.0, 50.0, 1452},
    {CWWPage::IDC_EINTRITT, 5.0, 60.0, CWWPage::IDS_EINTRITT},
};

} // namespace

// Until Init has loaded a house, the type stays -1 and the numbers stay 0.
CWWPage::CWWPage(CKorvexDoc* doc, bool wizard)
    : CDatenSeite(150, wizard, txt::HotWaterData, txt::SaveChangedHotWater, QStringLiteral("datenwawa"), doc)
{
}

CWWPage::~CWWPage() = default;

// OnSkizze opens its dialogs with these template numbers, so the layouts have to be registered
// before a sketch button is used.
void CWWPage::RegistriereSkizzen()
{
    for (int typ = 0; typ < 3; ++typ) {
        const unsigned int bild = kSkizzenBild[typ];
        // The picture number is captured by value because the builder runs later, when the loop
        // variable is gone.
        CTsmDlg::RegisterLayout(kSkizzenVorlage[typ], [bild](CTsmDlg& dlg, QVBoxLayout* layout) {
            auto* skizze = new QLabel(&dlg);
            QPixmap pixmap;
            // Without a resource module or without the picture the pixmap stays empty; the dialog
            // still opens, with its button and no sketch.
            if (const auto bytes = fw::currentResourceModule()
                                       ? fw::currentResourceModule()->find("BITMAP", bild)
                                       : std::nullopt)
                pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                    static_cast<uint>(bytes->size()), "BMP");
            skizze->setPixmap(pixmap);
            skizze->setAlignment(Qt::AlignCenter);
            dlg.AddControl(IDC_SKIZZENBILD, skizze);
            layout->addWidget(skizze);
            auto* knoepfe = new QHBoxLayout;
            knoepfe->addStretch();
            auto* ok = new QPushButton(&dlg);
            ok->setDefault(true);
            dlg.AddControl(fw::IDOK, ok);
            knoepfe->addWidget(ok);
            knoepfe->addStretch();
            layout->addLayout(knoepfe);
        });
    }
}

// The controls come first, then their handlers, then the captions, since the later steps find the
// controls by id.
void CWWPage::BuildControls()
{
    setFieldRanges(kBereiche);
    const auto zahl = [this](int id) {
        QLineEdit* edit = addEdit(id);
        edit->setFixedWidth(70);
        return edit;
    };
    const auto text = [this](int id) {
        QLabel* label = addLabel(id);
        label->setWordWrap(true);
        return label;
    };
    auto* layout = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    layout->addLayout(oben);

    auto* links = new QGridLayout;
    links->addWidget(text(2055), 0, 0);
    links->addWidget(addComboBox(IDC_TYP), 0, 1);
    // One pair per row, shown in this order. A new numeric field needs a pair here, a line in
    // DoDataExchange and, if it is limited, a row in kBereiche.
    const struct {
        int label, edit;
    } zeilen[] = {{2056, IDC_LITER}, {2057, IDC_SOLL},     {2058, IDC_VOLUMEN},
                  {1452, IDC_KALT},  {1453, IDC_VERLUSTE}, {IDS_EINTRITT, IDC_EINTRITT}};
    int row = 1;
    for (const auto& z : zeilen) {
        links->addWidget(text(z.label), row, 0);
        links->addWidget(zahl(z.edit), row, 1, Qt::AlignLeft);
        ++row;
    }
    // row goes on counting after the loop: six fields fill rows 1 to 6, the reheating text takes
    // row 7, the button row 8, and the stretch lies in row 9.
    links->addWidget(text(IDS_NACHHEIZEN), row++, 0, 1, 3);
    links->addWidget(addButton(IDC_VERLUSTDIALOG), row++, 0, 1, 3);
    // However wide the page, the fields stay beside their labels: the room left over lies behind
    // them.
    links->setColumnStretch(2, 1);
    links->setRowStretch(row, 1);
    // The fields with their labels take the room they ask for; the explanations the rest.
    oben->addLayout(links);

    auto* typen = new QVBoxLayout(addGroupBox(2059));
    const struct {
        int text, skizze;
    } erklaerungen[] = {{1466, IDC_SKIZZE1}, {1467, IDC_SKIZZE2}, {1468, IDC_SKIZZE3}, {1469, 0}};
    // The last explanation concerns no single type; its 0 means that no sketch button follows.
    for (const auto& e : erklaerungen) {
        typen->addWidget(add(e.text, NeuerHinweis(this, true)));
        if (e.skizze != 0)
            typen->addWidget(addButton(e.skizze));
    }
    typen->addStretch();
    oben->addWidget(GetDlgItem(2059), 1);

    SeitenKnoepfe(layout);

    onSelChange(IDC_TYP, [this] { OnSelchangeSpeichertyp(); });
    // The type list is missing here because OnSelchangeSpeichertyp marks the page as changed
    // itself, and only for a real change.
    for (int id : {IDC_LITER, IDC_SOLL, IDC_VOLUMEN, IDC_KALT, IDC_EINTRITT, IDC_VERLUSTE})
        onEditChange(id, [this] { OnFeldGeaendert(); });
    onKillFocus(IDC_SOLL, [this] { OnKillfocusSollTemp(); });
    onKillFocus(IDC_VERLUSTE, [this] { OnKillfocusTauscherVerluste(); });
    onClicked(IDC_SKIZZE1, [this] { OnSkizze(0); });
    onClicked(IDC_SKIZZE2, [this] { OnSkizze(1); });
    onClicked(IDC_SKIZZE3, [this] { OnSkizze(2); });
    onClicked(IDC_VERLUSTDIALOG, [this] { OnVerluste(); });
    // The fixed captions are set as the controls are made, so that the form measures with them.
    SetzeTexte(this, kTexte);
}

// m_nWWmitWP, m_nHPS, m_nHPV and m_fBWW have no field. They travel from FillPageDaten to
// SaveModifiedData in the members alone.
void CWWPage::DoDataExchange(fw::DataExchange& dx)
{
    fw::ddxCBIndex(dx, IDC_TYP, m_nTyp);
    fw::ddxText(dx, IDC_LITER, m_nLiter);
    fw::ddxText(dx, IDC_SOLL, m_nSoll);
    fw::ddxText(dx, IDC_VOLUMEN, m_nVolumen);
    fw::ddxText(dx, IDC_KALT, m_nKalt);
    fw::ddxText(dx, IDC_VERLUSTE, m_nVerluste);
    fw::ddxText(dx, IDC_EINTRITT, m_nEintritt);
}

// A failed load is reported with the page's name and thrown on as a new user exception, so the
// caller still learns that the page has no data. The third name is not used.
void CWWPage::Init(const CTsmString& haus, const CTsmString& projekt, const CTsmString&)
{
    SetPageCaption(projekt);
    try {
        m_Haus = CTsmdatenProvider::get().getWerte(haus);
        FillPageDaten(false);
    } catch (const fw::UserException&) {
        ThrowFehler(txt::PageNotInitialised, u"Warmwasser");
    }
}

void CWWPage::FillPageDaten(bool)
{
    m_nTyp = WertInt(m_Haus.get(DID_WWSpTyp));
    m_nLiter = WertUnsigned(m_Haus, DID_WWproTag);
    m_nSoll = WertUnsigned(m_Haus, DID_WWSollTemp);
    m_nVolumen = WertUnsigned(m_Haus, DID_WWSpeicherVolumen);
    m_nKalt = WertUnsigned(m_Haus, DID_KaltWTemp);
    m_nVerluste = WertUnsigned(m_Haus, DID_WWTVerluste);
    m_nEintritt = WertUnsigned(m_Haus, DID_EintrittsTemp);
    m_nWWmitWP = WertInt(m_Haus.get(DID_WWmitWP));
    m_nHPS = WertInt(m_Haus.get(DID_HPS));
    m_nHPV = WertUnsigned(m_Haus, DID_HPV);
    m_fBWW = WertFloat(m_Haus.get(DID_BWW));
    // The target temperature as last loaded or saved; SaveModifiedData compares with it to decide
    // on the solar reminder.
    m_nSollGemerkt = m_nSoll;
    // Init can run before the controls exist. Then only the members are filled, and OnInitDialog
    // shows them later.
    if (GetDlgItem(fw::IDOK)) {
        Zeige();
        EnableEingaben();
    }
}

bool CWWPage::OnInitDialog()
{
    // The flag falls back to its former value on leaving the method, also when an exception ends
    // the filling early.
    QScopedValueRollback<bool> laden(m_bLaden, true);
    try {
        CKvxDatenPage::OnInitDialog();
        auto* typ = item<QComboBox>(IDC_TYP);
        // The entries must be in the list before a stored index can be selected in it.
        for (unsigned int text : kTypen)
            typ->addItem(CTsmString::languageText(text));
        // A page the sheet shows before its records are loaded is filled when they are.
        if (!m_Haus.IsEmpty())
            FillPageDaten(false);
        // With -1 as the former type, every valid type passes the test for equality. The silent
        // mode keeps the stored losses instead of the type's standard value and shows no message.
        SetSpeicherTyp(-1, true);
        CheckNachheizTemp();
        const bool mitWP = m_nWWmitWP != 0;
        if (!(m_pDoc && m_pDoc->m_bDimModus))
            enableItem(IDC_TYP, mitWP);
        enableItem(IDC_VERLUSTDIALOG, mitWP);
        showItem(IDS_EINTRITT, m_nTyp == 2);
        showItem(IDC_EINTRITT, m_nTyp == 2);
        UpdateSaveButton();
        ShowSheetButtons(fw::ID_HELP);
        UpdateData(false);
    } catch (const fw::UserException&) {
        HideSheetButtons(fw::ID_HELP);
    }
    return true;
}

// Works from the members, so handlers call UpdateData(true) first when a field may have changed.
// Without a document the result is 0. A computed -3 also becomes 0; the bare conversion to
// unsigned would turn it into 4294967293.
uint32_t CWWPage::Nachheiztemperatur()
{
    if (!m_pDoc)
        return 0;
    // A loss above the heat pump's reach leaves no temperature, not a negative one.
    return static_cast<uint32_t>(
        std::max(m_pDoc->GetWawaNachheizTemp(m_nTyp, 0, static_cast<int>(m_nVerluste)), 0));
}

void CWWPage::SetzeNachheizText(uint32_t temperatur)
{
    CTsmString text;
    text.Format(txt::PostHeatingFrom, temperatur);
    setItemText(IDS_NACHHEIZEN, text);
}

// Shows the reheating text only when a document exists, it is not in m_bDimModus, its heat pump is
// initialised and m_nWWmitWP is exactly 1. The document is tested first because the later
// conditions go through its pointer.
void CWWPage::CheckNachheizTemp()
{
    try {
        if (!m_pDoc || m_pDoc->m_bDimModus || !m_pDoc->GetWPumpe()->istInitialisiert() || m_nWWmitWP != 1) {
            showItem(IDS_NACHHEIZEN, false);
            return;
        }
        SetzeNachheizText(Nachheiztemperatur());
        showItem(IDS_NACHHEIZEN, true);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::TestNotDone, u"WWPage::CheckNachheizTemp");
    }
}

// Any value of m_nWWmitWP other than 0 opens the inputs, whereas CheckNachheizTemp asks for
// exactly 1.
void CWWPage::EnableEingaben()
{
    const bool mitWP = m_nWWmitWP != 0;
    for (int id :
         {IDC_SOLL, IDC_EINTRITT, IDC_LITER, IDC_VERLUSTE, IDC_VOLUMEN, IDC_KALT, IDS_NACHHEIZEN, IDC_TYP})
        enableItem(id, mitWP);
}

// Applies the type already held in m_nTyp; vorher is the type before it. A missing or unchanged
// type leaves everything as it is. With still set, the page follows the type without a message and
// without replacing the losses.
void CWWPage::SetSpeicherTyp(int vorher, bool still)
{
    if (m_nTyp < 0 || m_nTyp == vorher)
        return;
    // Types 4 and 5 (not offered by the list) are made by the heat pump.
    if ((m_nTyp == 4 || m_nTyp == 5) && m_nWWmitWP != 1) {
        m_nWWmitWP = 1;
        Zeige();
    }
    // The inlet temperature belongs to index 2, the combination type, and is hidden for the
    // others.
    showItem(IDS_EINTRITT, m_nTyp == 2);
    showItem(IDC_EINTRITT, m_nTyp == 2);
    if (m_nTyp == 2 && !still) {
        CTsmString text;
        text.Format(txt::HeatingFromTankInlet, m_nEintritt);
        MsgBoxText(text, txt::HotWaterData, fw::MB_ICONINFORMATION);
    }
    // The limit of 2 keeps the index inside the table, negative types having left above. Choosing
    // the second entry, index 1, sets the losses to 3 K and replaces a typed value. This has to
    // precede CheckNachheizTemp, which calculates with the losses.
    if (!still && m_nTyp <= 2)
        m_nVerluste = kTypVerluste[m_nTyp];
    CheckNachheizTemp();
}

void CWWPage::OnSelchangeSpeichertyp()
{
    // Kept before UpdateData overwrites m_nTyp with the new choice; afterwards the former type
    // could not be told.
    const int vorher = m_nTyp;
    try {
        UpdateData(true);
        if (vorher < 0) {
            // The first choice of a type has nothing to switch, but it is the user's input.
            if (m_nTyp >= 0)
                Geaendert();
            return;
        }
        // Picking the same entry again must neither mark the page as changed nor reset typed
        // losses.
        if (m_nTyp == vorher)
            return;
        SetSpeicherTyp(vorher, false);
        Geaendert();
        SetzeNachheizText(Nachheiztemperatur());
        if (!(m_pDoc && m_pDoc->m_bDimModus))
            showItem(IDS_NACHHEIZEN, true);
        Zeige();
    } catch (const fw::UserException&) {
        Zeige();
    }
}

// The comparison keeps a mere pass through the field from marking the page as changed.
void CWWPage::OnKillfocusSollTemp()
{
    const uint32_t vorher = m_nSoll;
    UpdateData(true);
    if (m_nSoll != vorher)
        Geaendert();
}

// Recalculates the reheating temperature when the field is left, not at each keystroke. The change
// itself is already reported by the edit handler OnFeldGeaendert.
void CWWPage::OnKillfocusTauscherVerluste()
{
    UpdateData(true);
    SetzeNachheizText(Nachheiztemperatur());
    Zeige();
}

// typ runs from 0 to 2. The title is found by adding it to the first text id, so the three title
// texts need consecutive ids in the order of the types.
void CWWPage::OnSkizze(int typ)
{
    CTsmDlg dlg(kSkizzenVorlage[typ],
                CTsmString::languageText(txt::TankSketchType1 + static_cast<unsigned int>(typ)),
                CTsmString::languageText(txt::Close), this);
    dlg.DoModal();
}

void CWWPage::OnVerluste()
{
    // The dialog receives volume and target temperature as plain values, so what has just been
    // typed must reach the members first.
    UpdateData(true);
    // The dialog gets a pointer to m_Haus and writes its results straight into this record. They
    // are therefore not in the page's members and reach the store when the record is saved.
    CWW2Page dlg(&m_Haus, m_nVolumen, m_nSoll, m_nHPS, m_nHPV, this);
    if (dlg.DoModal() != fw::IDOK)
        return;
    // The losses are saved with the page at once.
    Geaendert();
    OnOK();
}

bool CWWPage::OnSetActive()
{
    const bool ergebnis = CKvxDatenPage::OnSetActive();
    // The text depends on the document's heat pump and mode, which can change while another page
    // is in front, so it is determined anew on each activation.
    CheckNachheizTemp();
    Zeige();
    return ergebnis;
}

void CWWPage::OnCancel()
{
    CheckNachheizTemp();
    CloseSheet();
}

// Returns true when there is nothing to save or all went well, and false when an input is refused
// or a step throws. The checks stand before the first write to m_Haus, so refused input leaves the
// record as it was.
bool CWWPage::SaveModifiedData()
{
    if (!IsModified())
        return true;
    if (!UpdateData(true))
        return false;
    try {
        // Calculated once from the freshly read fields, so that the page shows the same number
        // that is stored under DID_NHT.
        const uint32_t nachheizen = Nachheiztemperatur();
        SetzeNachheizText(nachheizen);
        // Daily demand and storage type are required only when m_nWWmitWP is set; otherwise 0
        // litres and no type are accepted.
        if (m_nWWmitWP != 0) {
            if (m_nLiter == 0) {
                MsgBox(txt::NoDailyNeed, txt::HotWaterData, fw::MB_ICONINFORMATION);
                return false;
            }
            if (m_nTyp == -1) {
                MsgBox(txt::SelectTankType, txt::HotWaterData, fw::MB_ICONINFORMATION);
                return false;
            }
        }
        // The target must lie strictly above the cold water and, for index 2, above the inlet too.
        // Cold water 10, target 50 and inlet 50 are refused; inlet 49 passes.
        if (!(m_nKalt < m_nSoll) || (m_nTyp == 2 && !(m_nEintritt < m_nSoll))) {
            MsgBox(txt::TankTargetTooLow, txt::HotWaterData, fw::MB_ICONINFORMATION);
            return false;
        }
        // Inlet and cold water may be equal. Together with the check above, index 2 needs cold
        // water ≤ inlet < target.
        if (m_nTyp == 2 && m_nKalt > m_nEintritt) {
            MsgBox(txt::TankInletBelowColdWater, txt::HotWaterData, fw::MB_ICONINFORMATION);
            return false;
        }
        const CTsmString haus = m_Haus.getName();
        // Asked before the record is touched: a refusal ends the saving with the page still marked
        // as changed.
        if (!ChangeBiboKomponente(0, haus))
            return false;
        // The evaluations rest on the values about to be replaced, so they are made invalid first.
        CAuswertManager::SetAlleUngueltig();

        m_Haus.get(DID_WWmitWP) = m_nWWmitWP;
        m_Haus.get(DID_HPS) = m_nHPS;
        m_Haus.get(DID_WWproTag) = static_cast<unsigned int>(m_nLiter);
        m_Haus.get(DID_WWSollTemp) = static_cast<unsigned int>(m_nSoll);
        m_Haus.get(DID_KaltWTemp) = static_cast<unsigned int>(m_nKalt);
        m_Haus.get(DID_EintrittsTemp) = static_cast<unsigned int>(m_nEintritt);
        m_Haus.get(DID_WWTVerluste) = static_cast<unsigned int>(m_nVerluste);
        m_Haus.get(DID_WWSpeicherVolumen) = static_cast<unsigned int>(m_nVolumen);
        m_Haus.get(DID_NHT) = static_cast<unsigned int>(nachheizen);
        m_Haus.get(DID_HPV) = static_cast<unsigned int>(m_nHPV);
        m_Haus.get(DID_WWSpTyp) = m_nTyp;
        m_Haus.get(DID_BWW) = m_fBWW;

        // The solar record holds its own copy of the target temperature and must follow it. This
        // step is skipped while the solar module is not loaded.
        if (ISolar::IstGeladen()) {
            const CTsmString solar =
                m_pDoc ? m_pDoc->GetProjekt().getWert(DID_Solar).GetStringVal() : CTsmString();
            // Without a solar record's name there is nothing to write to. The thrown exception is
            // caught below, so the method returns false before the house is saved.
            if (solar.isEmpty())
                ThrowFehler(0);
            ISolar::set(solar, DID_SolSollTemp, CTsmVariant(static_cast<unsigned int>(m_nSoll)), !m_bWizard);
            // The reminder appears only for a project with solar whose target differs from the
            // last saved one, for example 55 after 50. Saving other fields stays silent.
            if (WertGesetzt(m_Haus.get(DID_ProjMitSolar)) && m_nSoll != m_nSollGemerkt &&
                !(m_pDoc && m_pDoc->m_bDimModus))
                MsgBox(txt::CheckSolarTankFeed, txt::HotWaterData, fw::MB_ICONINFORMATION);
        }
        m_Haus.trace(u"Haus-Daten WawaPage");
        if (!m_bWizard)
            CTsmdatenProvider::get().save(m_Haus, 1);
        GetSheet()->UpdatePageDaten(TUpdateHint::Haus, nullptr);
        // Moved on only after the comparison above; the next save then measures against this
        // target.
        m_nSollGemerkt = m_nSoll;
        // Reached only after every step before it has gone through; an exception leaves the mark
        // set, so the changes can be saved again.
        m_bModified = false;
        UpdateSaveButton();
        KomponenteGeaendert(TUpdateHint::Warmwasser, &haus);
        return true;
    } catch (const fw::UserException&) {
        return false;
    }
}
