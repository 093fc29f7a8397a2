// The performance table of the first heat-pump page: its grid, how the grid shows the rows and
// is coloured and locked by type, and its editing.
#include "wp2page.h"

#include <app/controls/gridctrl.h>
#include <app/frame/korvexapp.h>
#include <app/models/auswertmanager.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/textids.h>
#include <framework/connect.h>
#include <framework/numbers.h>
#include <framework/textformat.h>
#include <framework/userexception.h>

#include <QFontMetrics>
#include <QLayout>
#include <QRegularExpression>

#include <algorithm>

namespace {
constexpr unsigned int kBildTabelle = 670; // the report picture of the performance table

// Grid rows count from the headings, table rows from 0: table row 0 stands in grid row 2. Code
// that passes between the two adds or subtracts this constant.
constexpr int kKopfZeilen = 2;
constexpr int kSpaltenBreite = 50;
constexpr int kKopfHoehe = 45;
constexpr fw::ColorRef kSchwarz = 0;
// Used for the background and the text of a locked cell alike, so whatever the cell holds cannot
// be seen.
constexpr fw::ColorRef kGesperrt = 0xE0E0E0;
// Output and input values count from 0.01, COPs from 0.1.
constexpr float kMinWert = 0.0099f;
constexpr float kMinCOP = 0.1f;

// Heading texts: row 0 and row 1 by column (0: none, the literal otherwise).
struct Kopf {
    // A text id of 0 is never looked up. A literal goes before the id, and an entry with neither
    // gives an empty heading.
    unsigned int text;
    const char16_t* literal;
};
// The position in the list is the grid column. Columns 1 to 4 show the values at 35, columns 6 to
// 9 those at the second flow temperature, which stands in column 5.
constexpr Kopf kKopf0[kLeistungsSpalten] = {
    {txt::TableFlowTemp, nullptr},
    {txt::TableRow35, nullptr},
    {txt::TableRow35, nullptr},
    {txt::TableRow35, nullptr},
    {txt::TableRow35, nullptr},
    {0, nullptr},
    {0, u"x"},
    {0, u"x"},
    {0, u"x"},
    {0, u"x"},
    {0, nullptr},
    {0, nullptr},
};
// Columns 3, 8 and 11 only start with these texts: UpdateTabellenTyp rewrites them by type and
// inverter.
constexpr Kopf kKopf1[kLeistungsSpalten] = {
    {txt::TableSourceTemp, nullptr},
    {txt::TableHeatOutput, nullptr},
    {txt::TableElectricInput, nullptr},
    {txt::HeatExtractionPower, nullptr},
    {txt::TableCop, nullptr},
    {txt::TableFlowTemp, nullptr},
    {txt::TableHeatOutput, nullptr},
    {txt::TableElectricInput, nullptr},
    {txt::HeatExtractionPower, nullptr},
    {txt::TableCop, nullptr},
    {txt::TableMaxFlowTemp, nullptr},
    {0, nullptr},
};

QString KopfText(const Kopf& k)
{
    if (k.literal)
        return QString::fromUtf16(k.literal);
    return k.text ? QString(CTsmString::languageText(k.text)) : QString();
}

// The heading texts a column may show, whatever the type.
QStringList KopfTexte(int col)
{
    // Has to list each text that UpdateTabellenTyp can put into the column. A heading added there
    // and not here would not count in the column width and might not fit.
    QStringList texte{KopfText(kKopf0[col]), KopfText(kKopf1[col])};
    if (col == 3 || col == 8)
        texte << CTsmString::languageText(txt::HeatExtractionPowerCooling);
    if (col == 11)
        texte << CTsmString::languageText(txt::Stage) << CTsmString::languageText(txt::StageAir);
    return texte;
}

// The narrowest text width at which the heading stands whole, its words unbroken, in a heading
// row of the height.
int KopfBreite(const QFontMetrics& fm, const QString& text, int hoehe)
{
    // Starts from the widest single word, since wrapping breaks only between words.
    int breite = 0;
    for (const QString& wort : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        breite = std::max(breite, fm.horizontalAdvance(wort));
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    // Widens pixel by pixel until the wrapped lines fit the height. For a height of 43 the search
    // ends at 172 pixels at the latest; a single word wider than that is returned at its own
    // width.
    while (fm.boundingRect(QRect(0, 0, breite, 4 * hoehe), flags, text).height() > hoehe &&
           breite < 4 * hoehe)
        ++breite;
    return breite;
}

QString Format(unsigned int format, float wert)
{
    CTsmString text;
    text.Format(format, static_cast<double>(wert));
    return text;
}

// An output, input or temperature: "n/a" when it is missing.
QString WertText(float wert, unsigned int format)
{
    // The limit lies just under 0.01 because the comparison is strict and 0.01 has no exact float:
    // a value of 0.01 is still shown, 0 and negative values become "n/a".
    return wert > kMinWert ? Format(format, wert) : QString(CTsmString::languageText(txt::NotAvailable));
}

} // namespace

bool CWP2Page::IstTabelleInBearbeitung() const
{
    // The grid's own flag is the only record of the editing state. Without a grid the table counts
    // as not being edited.
    return m_pGrid && m_pGrid->m_bEditable;
}

void CWP2Page::ErstelleTabelle()
{
    QWidget* platz = GetDlgItem(IDC_PLATZ_TABELLE);
    auto* grid = new CGridCtrl(kKopfZeilen + kLeistungsZeilen, kLeistungsSpalten, kKopfZeilen, 0);
    // The placeholder is tested first because the grid is created inside its rectangle. On failure
    // the grid has no owner yet, so it is deleted before the error is thrown, and m_pGrid stays
    // null.
    if (!platz || !grid->CreateGrid(platz->rect(), platz, IDC_TABELLE, kGridStyle)) {
        delete grid;
        ThrowFehler(txt::TableNotCreated);
    }
    m_pGrid = grid;
    add(IDC_TABELLE, grid);
    // The placeholder must already have a layout. The layout makes the grid a child of the
    // placeholder, which then destroys it; m_pGrid only observes it and turns null by itself.
    platz->layout()->addWidget(grid);

    QFont font = grid->font();
    font.setFamily(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    grid->setFont(font);
    grid->m_bEditable = false;
    grid->m_nGridLines = GVL_BOTH;
    grid->m_crGridLineColour = kSchwarz;
    grid->m_crDefaultCellBkColour = m_crTabelle;
    grid->m_bListMode = false;
    grid->m_bAllowRowResize = false;
    grid->m_bAllowColumnResize = false;
    grid->m_bEnableSelection = false;
    grid->ResetSelection();

    // Copied after the family and size were set, so the headings are measured in the same font in
    // which they are drawn.
    QFont fett = grid->font();
    fett.setWeight(QFont::Bold);
    // Every column is as wide as its headings need in the language: the placeholder holds them all.
    const QFontMetrics fm(fett);
    // Both cell margins and two spare pixels. With a margin of 4 this is 10, so a heading that
    // needs 60 pixels makes its column 70 wide instead of 50.
    const int rand = 2 * grid->GetMargin() + 2;
    int summe = 0;
    for (int col = 0; col < kLeistungsSpalten; ++col) {
        int breite = kSpaltenBreite;
        for (const QString& text : KopfTexte(col))
            breite = std::max(breite, KopfBreite(fm, text, kKopfHoehe - 2) + rand);
        grid->SetColumnPixelWidth(col, breite);
        summe += breite;
    }
    // The minimum is only ever raised: a placeholder that is already wider keeps its width. The
    // frame takes its share on both sides.
    platz->setMinimumWidth(std::max(platz->minimumWidth(), summe + 2 * grid->frameWidth()));
    for (int row = 0; row < kKopfZeilen; ++row)
        grid->SetRowPixelHeight(row, kKopfHoehe);
    for (int row = 0; row < grid->GetRowCount(); ++row) {
        for (int col = 0; col < kLeistungsSpalten; ++col) {
            const bool kopf = row < kKopfZeilen;
            grid->SetCellFormat(row, col,
                                kopf ? fw::DT_CENTER | fw::DT_VCENTER | fw::DT_WORDBREAK
                                     : fw::DT_RIGHT | fw::DT_VCENTER | fw::DT_SINGLELINE);
            if (kopf || col == 0)
                grid->SetCellFont(row, col, fett);
        }
    }
    for (int col = 0; col < kLeistungsSpalten; ++col) {
        grid->SetCellText(0, col, KopfText(kKopf0[col]));
        grid->SetCellText(1, col, KopfText(kKopf1[col]));
    }
    // Columns 4 and 9 are the last of the two groups of values, the one at 35 and the one at the
    // second flow temperature.
    grid->SetColumnLineFlag(4, 1);
    grid->SetColumnLineFlag(9, 1);
    grid->StretchToFit();
    grid->viewport()->installEventFilter(this);
    fw::connect(grid, &CGridCtrl::gridNotify, this, [this](int code, int row, int col) {
        if (code == GVN_ENDLABELEDIT)
            VerteileEinfuegung(row, col);
    });
    grid->show();
}

// Runs after a cell's editing has ended and works on the text that is then in the cell.
// BlockZellen gets and returns table rows, so grid row 4 goes in as 2 and comes back as 4.
void CWP2Page::VerteileEinfuegung(int row, int col)
{
    if (!m_pGrid || row < kKopfZeilen)
        return;
    const QString text = m_pGrid->GetCellText(row, col);
    const std::vector<SBlockZelle> zellen = BlockZellen(text, row - kKopfZeilen, col);
    // Plain typing gives one cell with the same text, and nothing needs to be written. One cell
    // with a different text still goes through the loop.
    if (zellen.size() == 1 && zellen.front().text == text)
        return;
    for (const SBlockZelle& z : zellen) {
        const int zeile = kKopfZeilen + z.zeile;
        // A locked cell is skipped, but the rest of the block keeps its place: the values after it
        // do not move up.
        if (!(m_pGrid->GetCellState(zeile, z.spalte) & GVIS_READONLY))
            m_pGrid->SetCellText(zeile, z.spalte, z.text);
    }
    m_pGrid->viewport()->update();
}

void CWP2Page::ClearTabelle()
{
    if (!m_pGrid)
        return;
    for (int row = kKopfZeilen; row < m_pGrid->GetRowCount(); ++row)
        for (int col = 0; col < kLeistungsSpalten; ++col)
            m_pGrid->SetCellText(row, col, QString());
}

// Shows m_tabelle and overwrites whatever was typed into the grid. Columns 4 and 9 are left to
// FillCOPs because the COPs are calculated from the row.
void CWP2Page::FillTabelle()
{
    ClearTabelle();
    if (!m_pGrid)
        return;
    for (int i = 0; i < m_tabelle.GetSize() && kKopfZeilen + i < m_pGrid->GetRowCount(); ++i) {
        const int row = kKopfZeilen + i;
        const CWPLeistDaten* z = m_tabelle.GetAt(i);
        // A slot without a row stays blank, so that "n/a" appears only in rows that exist.
        if (!z) {
            for (int col : {0, 1, 2, 3, 5, 6, 7, 8, 10, 11})
                m_pGrid->SetCellText(row, col, QString());
            continue;
        }
        // The source temperature does not go through WertText, which would turn 0 or a temperature
        // below zero into "n/a".
        m_pGrid->SetCellText(row, 0, Format(txt::FormatWhole, z->m_fQuellTemp));
        m_pGrid->SetCellText(row, 1, WertText(z->m_fHeizLeist35, txt::FormatThreeDecimals));
        m_pGrid->SetCellText(row, 2, WertText(z->m_fElLeist35, txt::FormatThreeDecimals));
        m_pGrid->SetCellText(row, 3, WertText(z->m_fQuellLeist35, txt::FormatThreeDecimals));
        m_pGrid->SetCellText(row, 5, WertText(z->m_fVorlaufTemp2, txt::FormatWhole));
        m_pGrid->SetCellText(row, 6, WertText(z->m_fHeizLeist2, txt::FormatThreeDecimals));
        m_pGrid->SetCellText(row, 7, WertText(z->m_fElLeist2, txt::FormatThreeDecimals));
        m_pGrid->SetCellText(row, 8, WertText(z->m_fQuellLeist2, txt::FormatThreeDecimals));
        m_pGrid->SetCellText(row, 10, WertText(z->m_fMaxVorlaufTemp, txt::FormatWhole));
        m_pGrid->SetCellText(row, 11, WertText(z->m_fStufe, txt::FormatWhole));
    }
    FillCOPs(m_tabelle);
    m_pGrid->viewport()->update();
}

void CWP2Page::FillCOPs(const CWPDatenArray& rows)
{
    if (!m_pGrid)
        return;
    // A COP that is too small leaves its cell blank, unlike the other values, which show "n/a".
    const auto cop = [](float wert) {
        return wert > kMinCOP ? Format(txt::FormatThreeDecimals, wert) : QString();
    };
    for (int i = 0; i < rows.GetSize() && kKopfZeilen + i < m_pGrid->GetRowCount(); ++i) {
        const CWPLeistDaten* z = rows.GetAt(i);
        m_pGrid->SetCellText(kKopfZeilen + i, 4, z ? cop(z->GetCOP35()) : QString());
        m_pGrid->SetCellText(kKopfZeilen + i, 9, z ? cop(z->GetCOP2()) : QString());
    }
}

void CWP2Page::UpdateTabellenModus()
{
    if (!hasWindow())
        return;
    const bool bearbeitung = IstTabelleInBearbeitung();
    m_gruppeTabelle.Enable(bearbeitung);
    m_gruppeTabelle.Show(bearbeitung);
    // The lowest air temperature belongs to type 1 and gives way while the table is being edited.
    const bool minLuft = m_nTyp == 1 && !bearbeitung;
    showItem(IDC_TEXT_MINLUFT, minLuft);
    enableItem(IDC_TEXT_MINLUFT, minLuft);
    showItem(IDC_MINLUFT, minLuft);
}

// Finds the rating row by the text in column 0, so the grid has to be filled before. Type and
// inverter come from the members, which must be current too.
void CWP2Page::UpdateTabellenTyp()
{
    if (!m_pGrid)
        return;
    CGridCtrl& grid = *m_pGrid;
    const int zeilen = grid.GetRowCount();
    const int nenn = NennQuellTemp(m_nTyp);
    int nennZeile = -1;
    for (int row = kKopfZeilen; row < zeilen; ++row) {
        const QString text = grid.GetCellText(row, 0);
        // The test for empty text keeps a free row from being taken for a rating temperature of 0.
        // If the temperature occurs twice, the last row is marked.
        if (!text.isEmpty() && fw::toLong(text) == nenn)
            nennZeile = row;
        // Takes back the previous mark here because the full reset further down is left out in the
        // maintenance mode.
        grid.SetCellBackColor(row, 1, m_crTabelle);
        grid.SetCellBackColor(row, 2, m_crTabelle);
    }

    const bool inverter = m_nInverter == 1;
    unsigned int stufe = 0;
    // Type 1 has stages with or without an inverter, and type 4 has its own heading in both cases.
    // The others need the inverter: type 2 without one leaves 0, which locks column 11 below.
    if (m_nTyp == 1 || (m_nTyp != 4 && inverter))
        stufe = txt::Stage;
    else if (m_nTyp == 4)
        stufe = txt::StageAir;
    grid.SetCellText(1, 11, stufe ? QString(CTsmString::languageText(stufe)) : QString());

    // In the maintenance mode every cell stays as it is, so that every column can be edited.
    if (!GetApp()->IstWartungsModus()) {
        // Everything is first unlocked and recoloured, since locks only get added afterwards.
        // Without this, a change from type 5 to type 1 would leave the columns of type 5 locked.
        for (int row = 0; row < kKopfZeilen; ++row)
            for (int col = 0; col < kLeistungsSpalten; ++col)
                grid.SetCellTextColor(row, col, kSchwarz);
        for (int row = kKopfZeilen; row < zeilen; ++row) {
            for (int col = 0; col < kLeistungsSpalten; ++col) {
                grid.RemoveCellState(row, col, GVIS_READONLY);
                grid.SetCellBackColor(row, col, m_crTabelle);
                grid.SetCellTextColor(row, col, kSchwarz);
            }
        }
        // Locking hides the content but does not delete it: TabellenTexte still reads the text of
        // a locked cell.
        const auto sperre = [&grid](int row, int col) {
            grid.AddCellState(row, col, GVIS_READONLY);
            grid.SetCellBackColor(row, col, kGesperrt);
            grid.SetCellTextColor(row, col, kGesperrt);
        };
        if (!stufe) {
            // Without stages the column shows nothing and takes nothing.
            for (int row = 0; row < kKopfZeilen; ++row)
                grid.SetCellTextColor(row, 11, m_crTabelle);
            for (int row = kKopfZeilen; row < zeilen; ++row)
                sperre(row, 11);
        }
        if (m_nTyp == 5) {
            // Only the electric input, the source output and the stage are given for this type.
            for (int row = kKopfZeilen; row < zeilen; ++row)
                for (int col : {0, 1, 4, 5, 6, 7, 8, 9, 10})
                    sperre(row, col);
            // Columns 5, 10 and 11 are not in the list because they have no text in the upper
            // heading row.
            for (int col : {0, 1, 2, 3, 4, 6, 7, 8, 9})
                grid.SetCellTextColor(0, col, m_crTabelle);
            for (int col : {0, 1, 4, 5, 6, 7, 8, 9, 10})
                grid.SetCellTextColor(1, col, m_crTabelle);
        }
    }
    // Has to come after the reset and the locks, which would paint over the mark.
    if (nennZeile >= 0) {
        grid.SetCellBackColor(nennZeile, 1, m_crStandard);
        grid.SetCellBackColor(nennZeile, 2, m_crStandard);
    }
    const QString entzug =
        CTsmString::languageText(m_nTyp == 5 ? txt::HeatExtractionPowerCooling : txt::HeatExtractionPower);
    grid.SetCellText(1, 3, entzug);
    grid.SetCellText(1, 8, entzug);
    grid.viewport()->update();
}

// Needs an existing grid; the caller has made sure of it with IstTabelleInBearbeitung. The
// calculated COP columns are handed over as well, and index 0 is the first row below the headings.
LeistungsTabellenTexte CWP2Page::TabellenTexte() const
{
    LeistungsTabellenTexte texte;
    for (int i = 0; i < kLeistungsZeilen; ++i)
        for (int col = 0; col < kLeistungsSpalten; ++col)
            texte[i][col] = m_pGrid->GetCellText(kKopfZeilen + i, col);
    return texte;
}

// The rows change hands as pointers and are not copied, so neu has to let go of them once the page
// owns them. If neu brings seven rows, the last SetSize adds five slots, which FillTabelle shows
// blank.
void CWP2Page::UebernimmTabelle(CWPDatenArray& neu)
{
    m_tabelle.RemoveAll();
    for (int i = 0; i < neu.GetSize(); ++i)
        m_tabelle.Add(neu.GetAt(i));
    neu.SetSize(0);
    m_tabelle.SetSize(kLeistungsZeilen);
}

void CWP2Page::OnTabelleAendern()
{
    if (!m_pGrid)
        return;
    UpdateData(true);
    // Input that cannot be read keeps the table closed. The flag is reset so that it does not
    // affect the next attempt.
    if (m_bDDXFehler) {
        m_bDDXFehler = false;
        return;
    }
    if (!CheckBiboName(GetName(), false))
        return;
    if (m_strAuswahl != GetName()) {
        // The table being edited is always the loaded heat pump's.
        SetAuswahl(GetName());
        ZeigeWerte();
        FillTabelle();
        OnSetActive();
    }
    MsgBox(txt::CopCalculated, txt::ProductName, fw::MB_ICONINFORMATION);
    // Set before the two updates at the end, because the state of the controls depends on whether
    // the table is being edited.
    m_pGrid->m_bEditable = true;
    m_pGrid->setFocus();
    m_pGrid->SetFocusCellChecked(kKopfZeilen, 0);
    UpdateTypFelder();
    UpdateSaveButton();
}

void CWP2Page::OnTabelleSpeichern()
{
    // The editing test comes first and also guarantees the grid that the code below uses
    // unchecked.
    if (!IstTabelleInBearbeitung() || !CheckBiboName(GetName(), false))
        return;
    // The new table is built apart: the page keeps the table last loaded or saved until the new
    // one was written.
    CWPDatenArray neu;
    try {
        // Brings type and inverter up to date before LiesLeistungsTabelle gets them. An input
        // error in the fields does not stop the saving here, unlike in OnTabelleAendern.
        UpdateData(true);
        m_bDDXFehler = false;
        CAuswertManager::SetAlleUngueltig();
        LiesLeistungsTabelle(TabellenTexte(), m_nTyp, m_nInverter == 1, m_strAuswahl, neu);
        CTsmdatenProvider2::get().SaveWPLeistDaten(GetName(), neu, true);
    } catch (const fw::UserException&) {
        // Nobody has taken over the new rows, so they are dropped here. The grid stays open with
        // the typed text, and the user can correct it and save again.
        neu.RemoveAll();
        FehlerMsg2(txt::DataSaveError, m_nTitelID);
        return;
    }
    // From here on the write has succeeded. The rows are taken over before FillTabelle, so the
    // grid then shows them as they were saved, not as they were typed.
    UebernimmTabelle(neu);
    m_pGrid->m_bEditable = false;
    FillTabelle();
    UpdateTypFelder();
    UpdateSaveButton();
    // Reported last, when the page's rows and the grid already agree with what was saved.
    KomponenteGeaendert(4, &GetName());
}

// Nothing has to be loaded again: typing changes only the grid, and m_tabelle is replaced only
// after a successful save.
void CWP2Page::OnTabelleAbbrechen()
{
    if (!m_pGrid)
        return;
    m_pGrid->m_bEditable = false;
    FillTabelle();
    UpdateTypFelder();
    UpdateSaveButton();
}

bool CWP2Page::SaveTabelle(const CTsmString& path, CTsmString& fileName)
{
    if (!m_pGrid)
        return false;
    CTsmString pfad;
    GetBildDateiName(path, kBildTabelle, pfad, fileName);
    try {
        // A failed write arrives as an exception and becomes a message and false. The file name
        // was already determined before, so only the return value tells whether the picture
        // exists.
        m_pGrid->CopyToFile(pfad);
    } catch (const fw::UserException&) {
        FehlerMsg(txt::HeatPumpTableNotSaved);
        return false;
    }
    return true;
}
