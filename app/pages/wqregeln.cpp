/*
 * Works out what a heat source may offer, accept and store, from plain values passed in. The soil
 * rules all rest on one text search in the soil's name, and the class checks also ask whether the
 * name belongs to the program database. The depth chain shortens a copy of one fixed list layer by
 * layer. The numeric rules switch on the source kind and pass the antifreeze figures on to
 * CWQuelle2. Nothing but the fixed depth list outlives a call.
 */
#include "wqregeln.h"

#include <app/models/wquelle2.h>
#include <datalib/global.h>
#include <datalib/textids.h>

#include <cmath>

namespace {

// The names that state a moisture: "average wet", "very wet", "dry" of the soil names and of the
// moisture list.

// Whether the name holds the text after its first character (its first occurrence counts).
bool NachErstemZeichen(const CTsmString& name, unsigned int textId)
{
    const CTsmString text = CTsmString::languageText(textId);
    // Position 0 is refused as well as -1 for not found. An empty text is ruled out first because
    // indexOf would find it in any name.
    return !text.isEmpty() && name.indexOf(text) > 0;
}

} // namespace

const QStringList& WQSchichtTiefen()
{
    // Callers share this one list by reference; its ascending order is what lets WQTiefenKette cut
    // off the shallower depths from the front.
    static const QStringList tiefen = {
        QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("4"),   QStringLiteral("5"),
        QStringLiteral("6"),   QStringLiteral("7"),   QStringLiteral("8"),   QStringLiteral("9"),
        QStringLiteral("10"),  QStringLiteral("20"),  QStringLiteral("30"),  QStringLiteral("40"),
        QStringLiteral("50"),  QStringLiteral("60"),  QStringLiteral("80"),  QStringLiteral("100"),
        QStringLiteral("120"), QStringLiteral("140"), QStringLiteral("170"), QStringLiteral("200")};
    return tiefen;
}

// Works from the top layer down, as each list depends on the final choice above it. With "10", "5"
// and two empty texts, layer 2 starts at "20" and takes it because "5" is gone, layer 3 then takes
// "30" and layer 4 "40".
SWQTiefenKette WQTiefenKette(const QString gewaehlt[4])
{
    SWQTiefenKette kette;
    for (QStringList& liste : kette.liste)
        liste = WQSchichtTiefen();
    // An unknown or empty depth leaves -1 here, and layer 2 then keeps the full list.
    kette.auswahl[0] = static_cast<int>(kette.liste[0].indexOf(gewaehlt[0]));
    for (int n = 1; n < 4; ++n) {
        // Only the depths below the one chosen for the layer above remain.
        if (kette.auswahl[n - 1] >= 0) {
            const QString& oben = kette.liste[n - 1].at(kette.auswahl[n - 1]);
            const qsizetype pos = kette.liste[n].indexOf(oben);
            kette.liste[n].erase(kette.liste[n].begin(), kette.liste[n].begin() + pos + 1);
        }
        // Happens when the layer above reaches "200", the last depth.
        if (kette.liste[n].isEmpty()) {
            for (int m = n; m < 4; ++m) {
                kette.aktiv[m] = false;
                kette.auswahl[m] = -1;
                if (m > n)
                    kette.liste[m].clear();
            }
            break;
        }
        const qsizetype pos = kette.liste[n].indexOf(gewaehlt[n]);
        kette.auswahl[n] = pos >= 0 ? static_cast<int>(pos) : 0;
    }
    return kette;
}

bool WQIstFlaechenBodenklasse(const CTsmString& name)
{
    return NachErstemZeichen(name, txt::WQm) && IGlobal::IstBiboName(name);
}

bool WQIstSondenBodenklasse(const CTsmString& name)
{
    // A name that carries both ratings counts as a collector class, so the two classes exclude
    // each other.
    return NachErstemZeichen(name, txt::WM) && IGlobal::IstBiboName(name) && !WQIstFlaechenBodenklasse(name);
}

bool WQBodenPasstZurQuelle(int kind, const CTsmString& boden1, const CTsmString& boden2)
{
    if (WQIstFlaechenBodenklasse(boden1) && kind != 1 && kind != 4)
        return false;
    return !((WQIstSondenBodenklasse(boden1) || WQIstSondenBodenklasse(boden2)) && kind != 0);
}

int WQFeuchteAusName(const CTsmString& name, bool klassenBoden)
{
    bool genannt = false;
    for (unsigned int id :
         {txt::AverageWet, txt::VeryWet2, txt::Dry2, txt::Dry3, txt::AverageWet2, txt::VeryWet3})
        genannt = genannt || NachErstemZeichen(name, id);
    if (!genannt)
        return -1;
    // Dry is tested first, so it wins over any other moisture in the same name.
    if (NachErstemZeichen(name, txt::Dry2) || NachErstemZeichen(name, txt::Dry3))
        return 0;
    // A very wet class soil skips this and ends as 1.
    if (!klassenBoden && (NachErstemZeichen(name, txt::VeryWet2) || NachErstemZeichen(name, txt::VeryWet3)))
        return 2;
    return 1;
}

QStringList WQReihenTeiler(unsigned int kreise)
{
    QStringList teiler;
    // Counting down to 1 keeps the divisor from being 0, and a count of 0 never enters the loop.
    // For 12 the sorted result is "1", "12", "2", "3", "4", "6".
    for (unsigned int n = kreise; n >= 1; --n)
        if (kreise % n == 0)
            teiler << QString::number(n);
    // A sorted list orders its entries as text.
    teiler.sort(Qt::CaseInsensitive);
    return teiler;
}

float WQVerlegeAbstand(int kind, unsigned int flaeche, unsigned int laenge)
{
    switch (kind) {
    case 1:
        // The save refuses a length below 1 before the distance is taken.
        return laenge > 0 ? static_cast<float>(flaeche) / static_cast<float>(laenge) : 0.5f;
    case 4:
        return 0.05f;
    default:
        return 0.5f;
    }
}

unsigned int WQFrostschutzMenge(int kind, unsigned int laenge, unsigned int kreise, float innen,
                                float konzentration, bool direktMedium, int sondenArt)
{
    unsigned int figur = 0;
    unsigned int anzahl = 1;
    switch (kind) {
    case 0:
    case 4:
        figur = laenge;
        anzahl = kreise;
        break;
    case 1:
        figur = laenge;
        break;
    case 6:
        // A length of 10 counts as 260 per circuit.
        figur = laenge * 26;
        anzahl = kreise;
        break;
    default:
        break;
    }
    // Only the whole part is passed on, so 25.9 becomes 25; negative, NaN and too large values
    // become 0 before the cast.
    const unsigned int konz =
        konzentration > 0.0f && konzentration < 4294967040.0f ? static_cast<unsigned int>(konzentration) : 0;
    return CWQuelle2::BerechneFrostschutzMenge(kind, innen, figur, anzahl, direktMedium, sondenArt, konz);
}
