#include "leistungstabelle.h"

#include <app/models/wpdatenarray.h>
#include <app/services/fehler.h>
#include <framework/numbers.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The source temperature of a row: the whole number its text begins with. A text that reads as 0
// counts only when it begins with "0"; an empty text never does.
std::optional<int> QuellTemp(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const int32_t t = fw::toLong(text);
    if (t == 0 && !text.startsWith(u'0'))
        return std::nullopt;
    return t;
}

// A value cell: the number its text begins with, 0 when it holds none or one a float cannot hold.
float Wert(const QString& text)
{
    const double v = fw::toDouble(text);
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return 0.0f;
    return static_cast<float>(v);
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
        int index;
    };
    std::vector<Zeile> zeilen;
    for (int i = 0; i < kLeistungsZeilen; ++i) {
        const std::optional<int> t = QuellTemp(texte[i][0]);
        if (!t)
            continue;
        if (*t < kMinQuellTemp || *t > kMaxQuellTemp) {
            CTsmString grund;
            grund.Format(txt::SourceTempRange, kMinQuellTemp, kMaxQuellTemp);
            ThrowFehler(txt::DataMissingOrWrong, grund);
        }
        zeilen.push_back({*t, i});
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

    std::vector<std::unique_ptr<CWPLeistDaten>> neu;
    for (const Zeile& z : zeilen) {
        const auto& c = texte[z.index];
        auto row = std::make_unique<CWPLeistDaten>(static_cast<float>(z.temp), Wert(c[1]), Wert(c[6]),
                                                   Wert(c[2]), Wert(c[7]), Wert(c[3]), Wert(c[8]), Wert(c[5]),
                                                   Wert(c[10]), Wert(c[4]), Wert(c[9]), Wert(c[11]));
        // A row that stays incomplete is kept all the same.
        row->Vervollstaendige(typ, inverter);
        neu.push_back(std::move(row));
    }
    out.RemoveAll();
    for (auto& row : neu)
        out.Add(row.release());
}
