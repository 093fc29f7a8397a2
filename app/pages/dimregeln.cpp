/*
 * Calculates design values purely from arguments and callbacks, keeping no state between calls.
 * Heat-pump selection is a chain: DimSucheWPumpen collects the hits, DimWPFamilien thins them to
 * names, and DimSortiereWPumpen can then order those. The design point also takes two steps, since
 * the target heat from DimZielWaerme is what DimSucheDimPunkt searches for. NaN and overflow are
 * caught before a floating-point value is cast to a whole number, as an out-of-range cast is
 * undefined in C++.
 */
#include "dimregeln.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// The store's map of accepted heat pumps: 17 buckets by the name's hash.
constexpr uint32_t kBuckets = 17;

// Overflow wraps modulo 2^32 and is part of the hash: a wider type would move long names to other
// buckets and so change which name leads a family. "AB" gives 65 × 33 + 66 = 2211, which is bucket
// 1 of 17.
uint32_t NamensHash(const QString& name)
{
    uint32_t h = 0;
    for (const QChar c : name)
        h = h * 33u + c.unicode();
    return h;
}

// The depth per probe for a whole depth value: T / n + 1.
unsigned int TiefeJeSonde(unsigned int tiefe, unsigned int anzahl)
{
    return tiefe / anzahl + 1u;
}

} // namespace

SDimBetriebsweise DimBetriebsweise(int mode)
{
    SDimBetriebsweise b{};
    // Modes 0 to 8 each set exactly one of monoEnergetisch, bivalent and monovalent; a mode
    // outside that range leaves every flag false.
    b.monoEnergetisch = mode == 0 || mode == 3 || mode == 5 || mode == 7;
    b.bivalent = mode == 2 || mode == 4 || mode == 6 || mode == 8;
    b.monovalent = mode == 1;
    b.alternativ = mode == 3 || mode == 4;
    b.parallel = mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8;
    b.vollParallel = mode == 0 || mode == 2;
    return b;
}

bool DimIstReferenzWPumpe(const QString& name)
{
    return name.indexOf(QStringLiteral("_VDI4650"), 1, Qt::CaseInsensitive) > 0;
}

bool DimSucheWPumpen(const QStringList& kandidaten, const std::function<bool()>& weiter,
                     const std::function<bool(const QString& name, float& leistung)>& passt,
                     std::vector<SDimWPTreffer>& treffer)
{
    treffer.clear();
    // Where each accepted name stands in the hits.
    QHash<QString, size_t> platz;
    for (const QString& name : kandidaten) {
        // A cancel leaves the hits found so far in treffer, so only the return value tells a
        // partial list from a full one.
        if (!weiter())
            return false;
        if (DimIstReferenzWPumpe(name))
            continue;
        float leistung = 0.0f;
        if (!passt(name, leistung))
            continue;
        const auto da = platz.constFind(name);
        // platz holds positions, not pointers, because push_back may move the hits in memory.
        if (da != platz.cend()) {
            treffer[*da].leistung = leistung;
        } else {
            platz.insert(name, treffer.size());
            treffer.push_back({name, leistung});
        }
    }
    return true;
}

QStringList DimWPFamilien(const std::vector<SDimWPTreffer>& treffer)
{
    // The store's walk order: bucket by bucket, within a bucket the newest name first.
    const size_t n = treffer.size();
    std::vector<uint32_t> bucketVon(n);
    std::array<size_t, kBuckets + 1> anfang{};
    for (size_t i = 0; i < n; ++i) {
        bucketVon[i] = NamensHash(treffer[i].name) % kBuckets;
        ++anfang[bucketVon[i] + 1];
    }
    // The counts sit one place up, so after the running sum anfang[b] is the first slot of bucket
    // b. Three hits in buckets 2, 0 and 2 give bucket 0 the start 0 and bucket 2 the start 1.
    for (uint32_t b = 0; b < kBuckets; ++b)
        anfang[b + 1] += anfang[b];
    std::vector<const SDimWPTreffer*> reihe(n);
    // Going backwards puts the later hit first within its bucket, and each placement moves that
    // bucket's start on by one. In the example the order becomes hit 1, hit 2, hit 0.
    for (size_t i = n; i-- > 0;)
        reihe[anfang[bucketVon[i]]++] = &treffer[i];

    // A name joins a leader whose lowered name begins with the name's first five characters,
    // lowered: the names by that key, each list in walk order.
    QHash<QString, std::vector<size_t>> nachSchluessel;
    qsizetype laengsterSchluessel = 0;
    for (size_t i = 0; i < n; ++i) {
        QString schluessel = reihe[i]->name.left(5).toLower();
        laengsterSchluessel = std::max(laengsterSchluessel, schluessel.size());
        nachSchluessel[schluessel].push_back(i);
    }

    QStringList familien;
    std::vector<bool> weg(n, false);
    std::vector<size_t> glieder;
    for (size_t i = 0; i < n; ++i) {
        if (weg[i])
            continue;
        weg[i] = true;
        const QString leiter = reihe[i]->name.toLower();
        // Every name before the leader is gone already, so each key that begins the leader's
        // name gives all of its names, at once, to this family.
        glieder.clear();
        // Length 0 is tried too, because an empty name has the empty key and joins whichever
        // leader comes first. A name shorter than five characters is its own key, so "WP" joins
        // the leader "WPL 10".
        for (qsizetype l = 0; l <= std::min(leiter.size(), laengsterSchluessel); ++l) {
            const auto it = nachSchluessel.find(leiter.left(l));
            if (it == nachSchluessel.end())
                continue;
            for (size_t j : *it) {
                if (!weg[j]) {
                    weg[j] = true;
                    glieder.push_back(j);
                }
            }
            nachSchluessel.erase(it);
        }
        // The members in walk order: the first met of the lowest output stays.
        std::sort(glieder.begin(), glieder.end());
        // The family's place is fixed when its leader is met; a member of lower output only
        // replaces the name in it.
        const qsizetype platz = familien.size();
        familien << reihe[i]->name;
        float kleinste = reihe[i]->leistung;
        for (size_t j : glieder) {
            if (reihe[j]->leistung < kleinste) {
                kleinste = reihe[j]->leistung;
                familien[platz] = reihe[j]->name;
            }
        }
    }
    return familien;
}

void DimSortiereWPumpen(QStringList& namen)
{
    std::stable_sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

unsigned int DimSondenTiefe(float laenge)
{
    if (!(laenge > 0.0f))
        return 0;
    // The 1 m minimum decides up to 200 m: 100 gives 101, while 250 gives 251.25 and so 251.
    const double tiefe = std::trunc(static_cast<double>(laenge) + std::max(0.005 * laenge, 1.0));
    return tiefe < 4294967295.0 ? static_cast<unsigned int>(tiefe) : 4294967295u;
}

unsigned int DimTiefeJeSonde(float laenge, unsigned int anzahl)
{
    return DimPlusEins(static_cast<float>(static_cast<double>(laenge) / std::max(anzahl, 1u)));
}

unsigned int DimPlusEins(float wert)
{
    const double x = std::trunc(static_cast<double>(wert) + 1.0);
    if (!(x > 0.0))
        return 0;
    return x < 4294967295.0 ? static_cast<unsigned int>(x) : 4294967295u;
}

SDimSonden DimSondenAnzahl(unsigned int tiefe, int grenze)
{
    const auto passt = [&](unsigned int n) {
        return static_cast<int64_t>(TiefeJeSonde(tiefe, n)) < static_cast<int64_t>(grenze);
    };
    unsigned int anzahl = 0;
    // With a depth value of 250 and a limit of 100 the depths are 251, 126 and 84, so 3 probes are
    // chosen.
    for (unsigned int n = 1; n <= 20 && anzahl == 0; ++n)
        if (passt(n))
            anzahl = n;
    for (unsigned int n = 20; n <= 100 && anzahl == 0; n += 10)
        if (passt(n))
            anzahl = n;
    if (anzahl == 0)
        anzahl = 100;
    return {anzahl, TiefeJeSonde(tiefe, anzahl)};
}

int DimGanzzahl(float wert)
{
    if (std::isnan(wert))
        return 0;
    // Clamping comes first so that the cast fits an int; the cast then drops the fraction towards
    // zero, so -3.7 becomes -3.
    return static_cast<int>(std::trunc(std::clamp(wert, -100.0f, 100.0f)));
}

int DimMinDimPunkt(int start, const std::function<float(int t)>& vorlauf, bool& gefunden)
{
    gefunden = false;
    int minimum = start;
    for (int t = start; t <= kDimPunktMax; ++t) {
        if (vorlauf(t) < 76.0f) {
            gefunden = true;
            return t;
        }
        minimum = t + 1;
    }
    return minimum;
}

EDimPunkt DimPruefeDimPunkt(int dimPunkt, int minimum)
{
    // With a minimum of 13 no point passes: 12 is refused here and 13 by the next test.
    if (dimPunkt < minimum)
        return EDimPunkt::UnterMinimum;
    if (dimPunkt > kDimPunktMax)
        return EDimPunkt::UeberMaximum;
    return EDimPunkt::Gut;
}

bool DimZielWaerme(int eingabe, unsigned int menge, unsigned int prozent, unsigned int heizung,
                   unsigned int warmwasser, float& ziel)
{
    const uint64_t jahr = static_cast<uint64_t>(heizung) + warmwasser;
    if (eingabe == 0) {
        if (menge > jahr)
            return false;
        ziel = static_cast<float>(menge);
        return true;
    }
    // Any input kind other than 0 is taken as a percentage: 80 of 20000 + 5000 gives 20000.
    ziel = static_cast<float>(static_cast<double>(jahr) * prozent * 0.01);
    return true;
}

int DimSucheDimPunkt(int minimum, unsigned int heizung, unsigned int warmwasser, float ziel,
                     const std::function<float(int t)>& zweiterErzeuger, bool& ueberMaximum)
{
    const double jahr = static_cast<double>(heizung) + warmwasser;
    int t = minimum;
    for (; t <= kDimPunktMax; ++t) {
        const double s = zweiterErzeuger(t);
        // Without heating heat the second generator has no share of the hot water.
        const double anteil = heizung > 0 ? s + s / heizung * warmwasser : s;
        // With H = 20000, W = 4000 and S = 5000 the second generator gives 5000 + 1000; a target
        // of 18000 then reaches 24000 and ends the search.
        if (std::trunc(anteil + ziel) >= jahr)
            break;
    }
    ueberMaximum = t > kDimPunktMax;
    return ueberMaximum ? kDimPunktMax : t;
}
