/*
 * Runs the window of an open project: it builds the controls from one button table, shows the
 * texts and passes button clicks on. LadeTexte copies note, heat pump and tariff name from the
 * document into strings, and UpdateData moves the note between its string and the control.
 * AktiviereButtons decides from these strings and the document which buttons work, so the strings
 * have to be current before it is called. An edited note goes back to the document when its field
 * loses the focus.
 */
#include "korvexview1.h"

#include "korvexapp.h"
#include "korvexdoc.h"

#include <app/services/fehler.h>
#include <app/services/solar.h>
#include <datalib/tsmwerteliste.h>
#include <framework/commandregistry.h>
#include <framework/dataexchange.h>
#include <framework/guard.h>
#include <framework/userexception.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The buttons and the titles that name the parts they open.
struct Knopf {
    int id;
    // 0 marks the project button, whose row holds the note field instead of a label.
    int label;
    unsigned int text;
};
constexpr Knopf kKnoepfe[] = {
    {CKorvexView1::IDC_PROJEKT, 0, txt::ProjectData},
    {CKorvexView1::IDC_SOLAR, 1666, txt::SolarSystemData},
    {CKorvexView1::IDC_TARIF, 1105, txt::TariffData},
    {CKorvexView1::IDC_WARMWASSER, 1662, txt::HotWaterData},
    {CKorvexView1::IDC_HAUS, 1665, txt::BuildingData},
    {CKorvexView1::IDC_WPUMPE, 1100, txt::HeatPumpData},
    {CKorvexView1::IDC_WQUELLE, 1663, txt::HeatSourceData1},
};

} // namespace

CKorvexView1::CKorvexView1(CKorvexDoc* doc) : QWidget(nullptr), fw::Form(this, IDD), m_pDoc(doc)
{
    setHelpTopic(QStringLiteral("projektinfo"));
}

// The buttons get no captions here; OnInitialUpdate sets them from the same table once the window
// exists. After the loop row is 7, so the line goes into row 7 and the empty row 8 takes up the
// spare height.
void CKorvexView1::BuildControls()
{
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const Knopf& k : kKnoepfe) {
        grid->addWidget(addButton(k.id), row, 0);
        if (k.id == IDC_PROJEKT) {
            QPlainTextEdit* note = addMultiLineEdit(IDC_NOTIZ);
            note->setFixedHeight(60);
            grid->addWidget(note, row, 1);
        } else {
            QLabel* label = addLabel(k.label);
            grid->addWidget(label, row, 1);
        }
        ++row;
    }
    // The cooling button stays hidden, the help button too, as the form has them.
    QPushButton* cooling = addButton(IDC_KUEHLUNG, QStringLiteral("K\u00fchl"));
    cooling->hide();
    addLabel(1667)->hide();
    addButton(IDC_HILFE)->hide();
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    add(2189, line);
    grid->addWidget(line, row, 0, 1, 2);
    // The buttons are as wide as the widest caption needs, and 150 pixels at least.
    grid->setColumnMinimumWidth(0, 150);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row + 1, 1);
    onKillFocus(IDC_NOTIZ, [this] { SaveKomponente(DID_Notiz, m_strNotizVorher); });
}

// Throws when there is no document or the view is no longer attached to the one it was built for,
// so callers need a handler or must let the exception pass.
CKorvexDoc* CKorvexView1::Dokument() const
{
    if (!m_pDoc || document() != m_pDoc)
        ThrowFehler(0);
    return m_pDoc;
}

// The strings are emptied before the document is fetched. If that throws, no old names remain, and
// AktiviereButtons disables the tariff and heat pump buttons.
void CKorvexView1::LadeTexte()
{
    m_strNotiz.clear();
    m_strWPumpe.clear();
    m_strTarif.clear();
    CProjekt2& projekt = Dokument()->GetProjekt();
    m_strNotiz = projekt.getWert(DID_Notiz).GetStringVal();
    m_strWPumpe = projekt.getWert(DID_WPumpe).GetStringVal();
    m_strTarif = projekt.getWert(DID_Tarif).GetStringVal();
}

void CKorvexView1::OnInitialUpdate()
{
    try {
        createWindow();
        for (const Knopf& k : kKnoepfe)
            setItemText(k.id, CTsmString::languageText(k.text));
        // A placeholder is drawn in the empty field without becoming its text, so UpdateData
        // doesn't read it back as a note.
        if (auto* note = item<QPlainTextEdit>(IDC_NOTIZ)) {
            note->setPlaceholderText(CTsmString::languageText(txt::NoNotice));
            note->setToolTip(CTsmString::languageText(txt::NoNotice));
        }
        LadeTexte();
        setWindowTitle(Dokument()->GetProjektName());
        UpdateData(false);
        // Taken after loading, so that leaving the field without an edit finds no difference and
        // saves nothing.
        m_strNotizVorher = m_strNotiz;
        focusItem(IDC_HAUS);
    } catch (const fw::UserException&) {
    }
    AktiviereButtons();
}

void CKorvexView1::OnUpdate(fw::View*, int hint, const std::any& payload)
{
    try {
        CKorvexDoc* doc = Dokument();
        // While the wait dialog is visible the hint is dropped, not queued, and the button states
        // stay as they are.
        if (QDialog* wait = doc->GetWaitDialog().GetWindow(); wait && wait->isVisible())
            return;
        switch (toUpdateHint(hint)) {
        case TUpdateHint::TarifGewechselt:
            m_strTarif = doc->GetProjekt().getWert(DID_Tarif).GetStringVal();
            UpdateData(false);
            break;
        case TUpdateHint::WPumpeGewechselt:
            m_strWPumpe = doc->GetProjekt().getWert(DID_WPumpe).GetStringVal();
            UpdateData(false);
            break;
        case TUpdateHint::AnzahlWP:
            UpdateData(false);
            break;
        case TUpdateHint::Bodenarten:
            // The pointer form of any_cast gives null for another payload type, so such a hint is
            // ignored. An empty list, in contrast, leads to the error message below.
            if (const auto* names = std::any_cast<CTsmStringArray>(&payload)) {
                if (names->GetSize() == 0)
                    ThrowFehler(0);
                doc->UpdateBodenart(names->GetAt(0));
            }
            break;
        default:
            break;
        }
        // An edit in progress is kept.
        UpdateData(true);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::UserInterfaceUpdateError, u"Projektfenster");
    }
    AktiviereButtons();
}

void CKorvexView1::DoDataExchange(fw::DataExchange& dx)
{
    try {
        fw::ddxText(dx, IDC_NOTIZ, m_strNotiz, kMaxNotiz);
    } catch (const fw::UserException&) {
        // Errors while reading the control are passed on, so that a rejected text isn't saved;
        // errors while filling it are swallowed.
        if (dx.m_bSaveAndValidate)
            throw;
    }
}

void CKorvexView1::AktiviereButtons()
{
    // Uses m_pDoc directly and not Dokument(), which could throw: this method also runs after the
    // handlers of OnInitialUpdate and OnUpdate have caught an exception.
    if (!hasWindow() || !m_pDoc)
        return;
    CKorvexDoc* doc = m_pDoc;
    const bool tarif = doc->GetTarif().istInitialisiert() && !m_strTarif.isEmpty();
    const bool wp = doc->GetWPumpe()->istInitialisiert() && !m_strWPumpe.isEmpty();
    const bool haus = doc->GetHaus().istInitialisiert();
    // Solar data needs the solar library loaded and a system chosen in the project, and also a
    // building and a heat pump.
    const bool solar =
        ISolar::IstGeladen() && !doc->GetProjekt().getWert(DID_Solar).GetStringVal().isEmpty() && haus && wp;
    enableItem(IDC_TARIF, tarif);
    enableItem(IDC_WPUMPE, wp);
    enableItem(IDC_HAUS, haus);
    enableItem(IDC_PROJEKT, haus && tarif);
    enableItem(IDC_SOLAR, solar);
    enableItem(IDC_WQUELLE, doc->GetKombiWQuelle().istInitialisiert());
    setItemText(1105, m_strTarif);
    setItemText(1100, m_strWPumpe);
}

// Stores the note, the one value accepted here, if it differs from vorher. The focus handler
// passes m_strNotizVorher itself by reference, so that member may change only after the
// comparison.
void CKorvexView1::SaveKomponente(unsigned int valueId, const CTsmString& vorher)
{
    CKorvexDoc* doc = Dokument();
    if (valueId != DID_Notiz)
        ThrowFehler(txt::SwitchWrong, u"CKorvexView1::SaveKomponente");
    if (!UpdateData(true))
        return;
    if (m_strNotiz == vorher)
        return;
    // An emptied note is stored empty; the hint shown in its place is never stored.
    bool ok = false;
    if (m_strNotiz.isEmpty()) {
        // This path writes to the project directly, so the other views have to be notified by
        // hand.
        doc->GetProjekt().SaveWert(DID_Notiz, CTsmVariant(m_strNotiz), 1);
        doc->UpdateAllViews(this, hintNummer(TUpdateHint::Notiz));
        ok = true;
    } else {
        ok = doc->SetProjektDaten(DID_Notiz, m_strNotiz, true);
    }
    // On failure m_strNotizVorher keeps the old text, so the next loss of focus tries to save
    // again.
    if (!ok)
        ThrowFehler(txt::ComponentNotChanged, m_strNotiz);
    m_strNotizVorher = m_strNotiz;
}

// Tariff, heat pump and help are handled here. The ids of the other buttons equal the document's
// command ids, so they go to the registry unchanged.
void CKorvexView1::OnCommand(int id)
{
    switch (id) {
    case IDC_TARIF:
        GetApp()->ShowTarifPage(false);
        break;
    case IDC_WPUMPE:
        GetApp()->ShowWPumpenPage(false);
        break;
    case IDC_HILFE:
        ShowHelp();
        break;
    default:
        // The component buttons carry the document's commands.
        fw::CommandRegistry::instance().execute(id);
        break;
    }
}

void CKorvexView1::ShowHelp()
{
    GetApp()->ShowHelpTopic(QStringLiteral("projektinfo"));
}
