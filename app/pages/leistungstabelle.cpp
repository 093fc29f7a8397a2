#include "leistungstabelle.h"

#include <app/models/wpdatenarray.h>
#include <app/services/fehler.h>
#include <datalib/textids.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Outputs and inputs in kW, flow temperatures in °C, and the stage value: what a cell may hold.
constexpr double kMaxLeistung = 1000.0;
constexpr double kMinVorlauf = 20.0;
constexpr double kMaxVorlauf = 100.0;
constexpr double kMaxStufe = 100000.0;
// Given means above this, as the rows count it.
constexpr float kGegeben = 0.01f;

struct SBereich {
    double min;
    double max;
};
// The range of each value column; the source temperature (0) has its own rule and the COP columns
// (4 and 9) are computed, not read.
constexpr SBereich kLeistung{0.0, kMaxLeistung};
constexpr SBereich kVorlauf{kMinVorlauf, kMaxVorlauf};
constexpr SBereich kBereiche[kLeistungsSpalten] = {
    {},        kLeistung, kLeistung, kLeistung, {},       kVorlauf,
    kLeistung, kLeistung, kLeistung, {},        kVorlauf, {0.0, kMaxStufe},
};

// What a refusal calls each value column; the source temperature's reason names its own, and the
// COP columns are never refused.
constexpr unsigned int kSpaltenNamen[kLeistungsSpalten] = {
    0,
    txt::ColumnHeatOutput35,
    txt::ColumnElectricInput35,
    txt::ColumnExtraction35,
    0,
    txt::ColumnSecondFlowTemp,
    txt::ColumnHeatOutput2,
    txt::ColumnElectricInput2,
    txt::ColumnExtraction2,
    0,
    txt::ColumnMaxFlowTemp,
    txt::Stage,
};

// Refuses the cell with the reason: error 3105, its row and the name of its column (else its
// number) and the reason as detail.
[[noreturn]] void Verweigere(int zeile, int spalte, const CTsmString& grund)
{
    CTsmString ort;
    if (const unsigned int name = kSpaltenNamen[spalte])
        ort.Format(txt::RowColumnName, zeile + 1, CTsmString::languageText(name));
    else
        ort.Format(txt::RowCol, zeile + 1, spalte + 1);
    ThrowFehler(txt::DataMissingOrWrong, ort + u'\n' + grund);
}

// The number a cell holds, "," or "." as its decimal sign; nothing when the text is no finite
// number as a whole.
std::optional<double> Zahl(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Whether a cell holds no value: empty, or the table's "not available".
bool Leer(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == CTsmString::languageText(txt::NotAvailable);
}

// The source temperature of a row: a whole number from -20 to 60 °C. What is no whole number is
// refused as such, a whole number outside as out of the range.
int QuellTemp(const QString& text, int zeile)
{
    const std::optional<double> t = Zahl(text);
    const bool ganz = t && *t == std::trunc(*t);
    if (!ganz || *t < kMinQuellTemp || *t > kMaxQuellTemp) {
        CTsmString grund;
        grund.Format(ganz ? txt::SourceTempRange : txt::SourceTempWhole, kMinQuellTemp, kMaxQuellTemp);
        Verweigere(zeile, 0, grund);
    }
    return static_cast<int>(*t);
}

// A value cell: 0 when it holds no value, else its number within the column's range.
float Wert(const LeistungsTabellenTexte& texte, int zeile, int spalte)
{
    const QString& text = texte[static_cast<size_t>(zeile)][static_cast<size_t>(spalte)];
    if (Leer(text))
        return 0.0f;
    const SBereich& b = kBereiche[spalte];
    const std::optional<double> v = Zahl(text);
    if (!v || *v < b.min || *v > b.max) {
        CTsmString grund;
        grund.Format(txt::EnterNumberFromTo, QString::number(b.min), QString::number(b.max));
        Verweigere(zeile, spalte, grund);
    }
    return static_cast<float>(*v);
}

// The values a completed row must hold, by column: the electric input and source output alone for
// type 5, every output, input and flow temperature otherwise; the stage for an inverter.
void PruefeVollstaendig(const CWPLeistDaten& z, int typ, bool inverter, int zeile)
{
    const struct {
        int spalte;
        float wert;
    } werte[] = {{1, z.m_fHeizLeist35},  {2, z.m_fElLeist35},       {3, z.m_fQuellLeist35},
                 {5, z.m_fVorlaufTemp2}, {6, z.m_fHeizLeist2},      {7, z.m_fElLeist2},
                 {8, z.m_fQuellLeist2},  {10, z.m_fMaxVorlaufTemp}, {11, inverter ? z.m_fStufe : 1.0f}};
    for (const auto& w : werte) {
        if (typ == 5 && w.spalte != 2 && w.spalte != 3 && w.spalte != 11)
            continue;
        if (!(w.wert > kGegeben))
            Verweigere(zeile, w.spalte, CTsmString::languageText(txt::ValueMissing));
    }
}

} // namespace

int NennQuellTemp(int typ)
{
    switch (typ) {
    case 0:
    case 3:
        return 0;
    case 1:
    case 5:
        return 2;
    case 2:
        return 10;
    case 4:
        return 20;
    default:
        return -1;
    }
}

void LiesLeistungsTabelle(const LeistungsTabellenTexte& texte, int typ, bool inverter, const CTsmString& name,
                          CWPDatenArray& out)
{
    struct Zeile {
        int temp;
        std::unique_ptr<CWPLeistDaten> daten;
    };
    std::vector<Zeile> zeilen;
    for (int i = 0; i < kLeistungsZeilen; ++i) {
        const auto& c = texte[static_cast<size_t>(i)];
        // A row whose source temperature was cleared is removed.
        if (c[0].trimmed().isEmpty())
            continue;
        const int temp = QuellTemp(c[0], i);
        const auto w = [&](int spalte) { return Wert(texte, i, spalte); };
        // The COPs are left to the completion, which computes them from output and input.
        auto row = std::make_unique<CWPLeistDaten>(static_cast<float>(temp), w(1), w(6), w(2), w(7), w(3),
                                                   w(8), w(5), w(10), 0.0f, 0.0f, w(11));
        row->Vervollstaendige(typ, inverter);
        PruefeVollstaendig(*row, typ, inverter, i);
        const auto cop = [](float heiz, float el) { return el > kGegeben ? heiz / el : 0.0f; };
        row->m_fCOP35 = cop(row->m_fHeizLeist35, row->m_fElLeist35);
        row->m_fCOP2 = cop(row->m_fHeizLeist2, row->m_fElLeist2);
        zeilen.push_back({temp, std::move(row)});
    }
    // Rows of equal temperature keep their order in the table.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Zeile& a, const Zeile& b) { return a.temp < b.temp; });

    if (inverter && !name.contains(QStringLiteral("_VDI4650"))) {
        // An inverter heat pump needs two stages at every source temperature.
        std::map<int, int> anzahl;
        for (const Zeile& z : zeilen)
            ++anzahl[z.temp];
        for (const auto& [temp, n] : anzahl) {
            if (n < 2) {
                CTsmString grund;
                grund.Format(txt::SourceTempTwoRows, temp);
                ThrowFehler(txt::DataMissingOrWrong, grund);
            }
        }
    }

    out.RemoveAll();
    for (Zeile& z : zeilen)
        out.Add(std::move(z.daten));
}

std::vector<SBlockZelle> BlockZellen(const QString& text, int zeile, int spalte)
{
    if (!text.contains(u'\t') && !text.contains(u'\n') && !text.contains(u'\r'))
        return {{zeile, spalte, text}};
    QString block = text;
    block.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    block.replace(u'\r', u'\n');
    if (block.endsWith(u'\n'))
        block.chop(1);
    std::vector<SBlockZelle> zellen;
    const QStringList zeilen = block.split(u'\n');
    for (int i = 0; i < zeilen.size() && zeile + i < kLeistungsZeilen; ++i) {
        const QStringList felder = zeilen[i].split(u'\t');
        for (int j = 0; j < felder.size() && spalte + j < kLeistungsSpalten; ++j)
            zellen.push_back({zeile + i, spalte + j, felder[j].trimmed()});
    }
    return zellen;
}
