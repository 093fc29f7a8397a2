// Checks the sample program database as the build writes it beside the program: its file form,
// its lists and records, the keys and value types of every record, the places, the heat pumps'
// performance tables and the example projects.

#include "binpath.h"
#include <app/models/wpleistdaten.h>
#include <datalib/inifile.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

namespace {

// Folds case with the library's own function rather than Qt's. The keys of the sections map, the
// owned and seen sets and the key look-up all hold this form, so a name must pass through here
// before it is compared with them.
QString lower(const QString& text)
{
    CTsmString s(text);
    return MakeStringLower(s);
}

// Gives UTF-8 text for the test messages, so umlauts in names and keys survive in the output.
std::string str(const QString& text)
{
    return text.toStdString();
}

// One section of the file as written: its name and its lines in file order.
struct Section {
    // Keeps the spelling of the header for messages; the map that holds the section is keyed by
    // the lower-case form.
    QString name;
    // A vector rather than a map, because a key written twice has to stay visible here: the record
    // test looks for such duplicates.
    std::vector<std::pair<QString, QString>> entries; // key (empty for a bare value), value
};

// The database read twice: through the library's store, which answers every look-up, and by a
// plain reading of the file's lines, which gives the sections and keys to walk over.
class SampleDatabase {
public:
    // When the file can't be opened the constructor returns early, with bytes and sections empty
    // and the store without its Init call. It reports nothing itself; the first test turns the
    // empty bytes into the message that the file is missing.
    SampleDatabase() : store(1)
    {
        QFile file(binPath("tsmdaten.bib"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        bytes = file.readAll();
        store.Init(binPath("tsmdaten.bib"), 1);
        QString text;
        // The first two bytes are the byte order mark and are skipped. The rest is counted in
        // 16-bit units, so a file of 10 bytes gives 4 characters. The size check keeps an empty or
        // one-byte file from producing a negative length.
        if (bytes.size() >= 2)
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                      (bytes.size() - 2) / 2);
        // Points into the sections map. A std::map never moves its elements on insertion, so the
        // pointer stays good while further sections are added.
        Section* current = nullptr;
        // Trimming also removes a carriage return at the line's end, so this reading accepts both
        // kinds of line ending. The first test checks the raw text for carriage returns
        // separately.
        for (const QString& raw : text.split(u'\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty())
                continue;
            if (line.startsWith(u'[')) {
                // Cuts the first and last character: "[Klimadaten]" has 12 characters, so mid(1,
                // 10) leaves "Klimadaten". The closing bracket has to be the last character of the
                // trimmed line.
                const QString name = line.mid(1, line.size() - 2);
                // Finds or creates the section. A header that occurs twice, even in another case,
                // continues the same section: its entries are appended and the later spelling of
                // the name is kept.
                auto& s = sections[lower(name)];
                s.name = name;
                current = &s;
                continue;
            }
            // Lines ahead of the first header belong to no section and are dropped.
            if (!current)
                continue;
            // Only the first equals sign separates key from value, so "a=b=c" gives the key "a"
            // and the value "b=c". A line without one becomes a bare value with an empty key,
            // which is legal in a list but not in a record.
            const auto eq = line.indexOf(u'=');
            if (eq < 0)
                current->entries.emplace_back(QString(), line);
            else
                current->entries.emplace_back(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        }
    }

    // The entry through the store; nullopt when missing.
    std::optional<QString> get(const QString& section, const QString& key)
    {
        CTsmString value;
        if (!store.GetIniString(section, key, value, CTsmString()))
            return std::nullopt;
        // The store marks a key that exists without a value by this special text. Turning it into
        // an empty string keeps "present but empty" apart from nullopt, and callers test for the
        // two separately.
        if (value == CIniFile::ValueFoundButEmpty)
            return QString();
        return QString(value);
    }
    // For entries that must exist. A missing one is recorded as a failure that does not stop the
    // test, and the caller goes on with an empty string.
    QString need(const QString& section, const QString& key)
    {
        auto v = get(section, key);
        EXPECT_TRUE(v.has_value()) << "[" << str(section) << "] has no " << str(key);
        return v.value_or(QString());
    }
    // Parses with a decimal point whatever the system's locale, as QString's conversion does. A
    // missing or unreadable entry fails here and returns 0, so range checks on the result usually
    // fail as well; the first message names the cause.
    float number(const QString& section, const QString& key)
    {
        bool ok = false;
        const float v = need(section, key).toFloat(&ok);
        EXPECT_TRUE(ok) << "[" << str(section) << "] " << str(key) << " is no number";
        return v;
    }
    // Asks the store on every call and returns a fresh array, so callers may loop over the result
    // without keeping anything alive.
    CTsmStringArray list(TKorvexListID kind)
    {
        CTsmStringArray names;
        store.GetValuesFromSection(kind, names);
        return names;
    }
    bool inList(TKorvexListID kind, const QString& name) { return NameEnthalten(list(kind), name) == 1; }
    // Looks the name up without regard to case in the plain reading, not in the store. The pointer
    // belongs to the sections map and is nullptr for an unknown name, so callers assert it before
    // use.
    const Section* section(const QString& name) const
    {
        auto it = sections.find(lower(name));
        return it == sections.end() ? nullptr : &it->second;
    }

    // The file exactly as read, byte order mark included; the first test checks its encoding and
    // line form on these bytes.
    QByteArray bytes;
    CIniFile store;
    // Keyed by the lower-case name. Iterating gives the sections in the order of these keys, not
    // in file order; only the entries inside a section keep file order.
    std::map<QString, Section> sections;
};

// Reads the file on the first call and shares the one instance among all tests of the process. The
// tests only query it, so they don't depend on the order they run in.
SampleDatabase& db()
{
    static std::unique_ptr<SampleDatabase> instance;
    if (!instance)
        instance = std::make_unique<SampleDatabase>();
    return *instance;
}

// "n#n#...#" with exactly count numbers; empty when the text is not of that form.
std::vector<double> numbers(const QString& text, int count)
{
    // The text must end with the separator, which is cut off before splitting: "1#2#" becomes
    // "1#2" and gives two numbers, while "1#2" is refused. An empty part, as in "1##2#", fails to
    // parse and empties the whole result, so callers need only check the size.
    std::vector<double> out;
    if (!text.endsWith(u'#'))
        return {};
    const auto parts = text.left(text.size() - 1).split(u'#');
    for (const QString& p : parts) {
        bool ok = false;
        out.push_back(p.toDouble(&ok));
        if (!ok)
            return {};
    }
    if (static_cast<int>(out.size()) != count)
        return {};
    return out;
}

// The ids each kind of record holds (the ids its model fills it with).
const std::set<int>& recordIds(TKorvexListID kind)
{
    // Built once, on the first call, by the lambda that is invoked on the spot. The final at()
    // throws for a kind without a set, so a kind added to the loop of the record test needs its
    // set here too.
    static const std::map<TKorvexListID, std::set<int>> ids = [] {
        std::map<TKorvexListID, std::set<int>> m;
        std::set<int> haus = {DID_AdrOrt,
                              DID_AdrName,
                              DID_AdrStrasse,
                              DID_WWmitWP,
                              DID_WWproTag,
                              DID_KaltWTemp,
                              DID_EintrittsTemp,
                              DID_WWSollTemp,
                              DID_WWSpTyp,
                              DID_WWTVerluste,
                              DID_WWSpeicherVolumen,
                              DID_NHT,
                              DID_ExponentFB,
                              DID_ExponentRA,
                              DID_ExponentWH,
                              DID_MittlRaumTemp,
                              DID_NAT,
                              DID_GewinnIntern,
                              DID_GewinnSolar,
                              DID_HeizGrenzTemp,
                              DID_ProjMitSolar,
                              DID_ProjMitPv,
                              DID_SolarWohin1,
                              DID_SolarWohin2,
                              DID_SolarWohin3,
                              DID_Klimaort,
                              DID_Wetterort,
                              DID_Sonnenort,
                              DID_ProjMitKuehl,
                              DID_ProjMitLueft,
                              DID_BWW,
                              DID_HOK,
                              DID_BBK,
                              DID_MRU,
                              DID_WawaPersonen};
        // This and the next two loops take whole id ranges, both ends included. They rely on the
        // numbering of the enumeration: an id inserted between two of these ends is accepted as a
        // house value without any change here.
        for (int id = DID_NormwaermeBedarf; id <= DID_DeckungWH; ++id)
            haus.insert(id);
        for (int id = DID_BWV; id <= DID_ZIV; ++id)
            haus.insert(id);
        for (int id = DID_GBJ; id <= DID_HBA; ++id)
            haus.insert(id);
        m[LIST_HAEUSER] = haus;
        m[LIST_WPUMPEN] = {DID_TempDiffVerdampf,
                           DID_LeistungSP,
                           DID_AnzMatten,
                           DID_LeistungUP,
                           DID_MaxVorlaufTemp,
                           DID_MinInterpolTempVL,
                           DID_MaxInterpolTempSO,
                           DID_MedienTyp,
                           DID_VolStromSole,
                           DID_MinLuftTemp,
                           DID_TempDiffVerfluess,
                           DID_WWintern,
                           DID_WaWaSpeicher,
                           DID_Auslegung,
                           DID_WaWaSommer,
                           DID_ZKWTverlust,
                           DID_ZKWTpumpe,
                           DID_WPident,
                           DID_WPdatei,
                           DID_WPpreis,
                           DID_AnzMatten90,
                           DID_AnzMatten80,
                           DID_AVE,
                           DID_MDV,
                           DID_VSE,
                           DID_PGS,
                           DID_ZWKWT,
                           DID_PHI,
                           DID_PNO};
        // This one set serves both the combined source, which names its parts through DID_KQuelle1
        // and DID_KQuelle2, and the parts themselves; the record test checks both as
        // LIST_WQUELLEN.
        std::set<int> quelle = {DID_QuellMediumIdx,
                                DID_WaermeleitAbs,
                                DID_QIG,
                                DID_WQuelleAbstand,
                                DID_RohrAussen,
                                DID_RohrInnen,
                                DID_WQuelleFlaeche,
                                DID_WQuelleLaenge,
                                DID_AbsMaterial,
                                DID_QES,
                                DID_QEF,
                                DID_AbsLageBodenIdx,
                                DID_AbsRichtungIdx,
                                DID_WQuelleOrt,
                                DID_ErdluftAbs,
                                DID_SoleKreise,
                                DID_WasserTemp,
                                DID_UserQuellTemp,
                                DID_BetrWeiseIdx,
                                DID_DimPunktTemp,
                                DID_QuellenTemps,
                                DID_VolStrom,
                                DID_BerechneVolStrom,
                                DID_FSMittel,
                                DID_FSMDichte,
                                DID_FSMKonz,
                                DID_FSMViskos,
                                DID_FSMWaermeLF,
                                DID_FSMSpezW,
                                DID_ZweiterETIdx,
                                DID_SondenReihe,
                                DID_Sondentemp,
                                DID_QTiefe1,
                                DID_QTiefe2,
                                DID_QTiefe3,
                                DID_QTiefe4,
                                DID_Boden1,
                                DID_Boden2,
                                DID_Boden3,
                                DID_Boden4,
                                DID_Sondenart,
                                DID_KQuelle1,
                                DID_KQuelle2};
        m[LIST_WQUELLEN] = quelle;
        m[LIST_TARIFE] = {DID_Bis1,    DID_Bis2,    DID_Preis1,  DID_Preis2,      DID_Preis3,   DID_Preis4,
                          DID_Preis5,  DID_Preis6,  DID_Preis7,  DID_Preis8,      DID_Von1,     DID_Von2,
                          DID_Tarif1,  DID_Tarif2,  DID_SperrZ1, DID_SperrZ2,     DID_SZWoEnde, DID_P3wieWP,
                          DID_P4wieWP, DID_P5wieWP, DID_P6wieWP, DID_Tarif1Monate};
        m[LIST_PROJEKTE] = {DID_Notiz,
                            DID_Haus,
                            DID_WPumpe,
                            DID_WQuelle,
                            DID_Tarif,
                            DID_Solar,
                            DID_Photo,
                            DID_Kuehl,
                            DID_Lueft,
                            DID_AnzahlWP,
                            DID_BerechneTAnteile,
                            DID_TAnteil1,
                            DID_TAnteil2,
                            DID_StromAbtauen,
                            DID_ZKostenWP,
                            DID_ZKostenOel,
                            DID_ZKostenGas,
                            DID_ZKostenNSp,
                            DID_ZKostenEDi,
                            DID_ZKostenFBS,
                            DID_ZKostenZET,
                            DID_LaufzeitHUP,
                            DID_LeistungSP2,
                            DID_LeistungHUP2,
                            DID_TempDiffVerdampf2,
                            DID_TempDiffVerfluess2,
                            DID_GerAufstellung,
                            DID_WaeVerteilung,
                            DID_WawaBereitung,
                            DID_SolarPumpe,
                            DID_Wirtschaft,
                            DID_HeizsystemJN,
                            DID_VergleichJahre,
                            DID_Zinssatz,
                            DID_Steigerung,
                            DID_BKostenDaten,
                            DID_BerechAT,
                            DID_LeistHUPk,
                            DID_LaufHUPk,
                            DID_Rleist,
                            DID_Rlauf,
                            DID_TDR,
                            DID_PSV,
                            DID_PBV,
                            DID_VPF,
                            DID_VKI,
                            DID_WTM,
                            DID_VOV,
                            DID_ZKWTV2,
                            DID_KWG,
                            DID_PEP,
                            DID_KollBez,
                            DID_PKA,
                            DID_PVBez,
                            DID_TVT,
                            DID_HYA,
                            DID_VVM,
                            DID_VHF,
                            DID_VSH,
                            DID_VGV,
                            DID_VSV,
                            DID_VAP,
                            DID_VET};
        m[LIST_BODENARTEN] = {DID_Waermeleitzahl, DID_SpezWaerme, DID_Dichte};
        m[LIST_MATERIALIEN_ABS] = {DID_WaermeleitAbs};
        m[LIST_FROSTSCHUTZMITTEL] = {DID_FSMKonz};
        return m;
    }();
    return ids.at(kind);
}

// Walks the whole table and compares without regard to case; entries without a key are passed
// over. The result points into the table itself, and nullptr means that the program knows no such
// key.
const TKorvexDatenInfo* infoByKey(const QString& key)
{
    const QString k = lower(key);
    for (const auto& info : datenInfoTable())
        if (info.key && lower(QString::fromUtf16(info.key)) == k)
            return &info;
    return nullptr;
}

// Judges the written form, not just whether the text converts: "5" is no float but "5.0" is, "-3"
// is an int but not unsigned, and a bool is exactly "0" or "1". Empty text passes only as a
// string, and a type not listed here is refused.
bool hasType(const QString& value, TTsmDataType type)
{
    static const QRegularExpression unsignedRe(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression intRe(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression floatRe(QStringLiteral("^-?[0-9]+\\.[0-9]+$"));
    switch (type) {
    case TSM_FLOAT:
        return floatRe.match(value).hasMatch(); // always with a point
    case TSM_STRING:
        return true;
    case TSM_UINT:
        return unsignedRe.match(value).hasMatch();
    case TSM_INT:
        return intRe.match(value).hasMatch();
    case TSM_BOOL:
        return value == QStringLiteral("0") || value == QStringLiteral("1");
    default:
        return false;
    }
}

// Language tables of the three languages, read from their UTF-8 sources.
std::map<int, QString> languageTable(const QString& lang)
{
    // Each usable line is a number, "##" and the text. Lines without the separator, or starting
    // with it, are skipped; only the first separator counts, so a text may contain another. If a
    // number occurs twice, the later line wins.
    QFile file(QStringLiteral(TSM_SOURCE_DIR "/resources/%1/lang.txt").arg(lang));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << str(file.fileName());
    std::map<int, QString> texts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const auto sep = line.indexOf(QStringLiteral("##"));
        if (sep > 0)
            texts[line.left(sep).toInt()] = line.mid(sep + 2).trimmed();
    }
    return texts;
}

// Linear over the rows' source temperatures, held at the ends.
float atSource(const std::vector<CWPLeistDaten>& rows, float t, float CWPLeistDaten::*field)
{
    // Needs at least one row, because it reads the front without a check, and rows in ascending
    // order of source temperature. The member pointer chooses the column, so one function serves
    // the coefficient of performance, the heat output and the source output.
    if (t <= rows.front().m_fQuellTemp)
        return rows.front().*field;
    // The first row at or above t ends the search, so t lies above row a and not above row b and
    // the divisor is positive. With 4.0 at -5 and 5.0 at 5, t = 0 gives 4.0 + 5 * 1.0 / 10 = 4.5.
    for (size_t i = 1; i < rows.size(); ++i)
        if (t <= rows[i].m_fQuellTemp) {
            const auto& a = rows[i - 1];
            const auto& b = rows[i];
            return a.*field +
                   (t - a.m_fQuellTemp) * (b.*field - a.*field) / (b.m_fQuellTemp - a.m_fQuellTemp);
        }
    return rows.back().*field;
}

std::vector<CWPLeistDaten> performanceRows(const QString& heatPump)
{
    // Collects whichever of the twelve rows exist and leaves out missing ones without complaint.
    // That they have no gap and ascend, as atSource needs, is checked in the heat pump test. An
    // unknown heat pump gives an empty vector.
    std::vector<CWPLeistDaten> rows;
    for (int i = 0; i < 12; ++i)
        if (auto text = db().get(heatPump, QStringLiteral("LeistDaten%1").arg(i)))
            rows.emplace_back(CTsmString(*text));
    return rows;
}

} // namespace

// Compares the built file with its text source, so a fault in the conversion shows here before the
// other tests read meaning into the data.
TEST(SampleDatabaseTest, IsUtf16WithTheSourceLinesAndItsVersion)
{
    auto& d = db();
    // Has to be a fatal check: the lines below index the first two bytes and subtract 2 from the
    // size.
    ASSERT_GE(d.bytes.size(), 2) << "bin/tsmdaten.bib is missing";
    // FF FE is the byte order mark of little-endian UTF-16, the form in which the constructor
    // decodes the text.
    EXPECT_EQ(static_cast<unsigned char>(d.bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(d.bytes[1]), 0xFE);

    // Every line of the source but its notes and blank lines, in order.
    QFile source(QStringLiteral(TSM_SOURCE_DIR "/data/tsmdaten.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QStringList expected;
    for (const QString& line : QString::fromUtf8(source.readAll()).split(u'\n')) {
        // The expected lines are trimmed but the written ones are compared as they stand, so white
        // space left at either end of a line in the built file counts as a difference.
        const QString l = line.trimmed();
        if (!l.isEmpty() && !l.startsWith(u';'))
            expected << l;
    }
    const QString written = QString::fromUtf16(reinterpret_cast<const char16_t*>(d.bytes.constData() + 2),
                                               (d.bytes.size() - 2) / 2);
    // Lines must end in a bare line feed. The split below would otherwise leave a carriage return
    // on each line and the comparison would blame the first line instead of the line ending.
    EXPECT_FALSE(written.contains(u'\r'));
    const QStringList lines = written.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), expected.size());
    // Running to the shorter length keeps both indexes valid when the counts differ. Only the
    // first difference is reported, because one missing line shifts all that follow.
    for (qsizetype i = 0; i < std::min(lines.size(), expected.size()); ++i)
        if (lines[i] != expected[i]) {
            // The number counts from 1 among the kept lines. Notes and blank lines are left out,
            // so it is usually lower than the line's place in the source text.
            ADD_FAILURE() << "line " << i + 1 << ": " << str(lines[i]) << " instead of " << str(expected[i]);
            break;
        }

    // The expected version is fixed here, so a new version number in the data has to be entered in
    // this test as well.
    CTsmString version;
    d.store.GetBiboVersion(version);
    EXPECT_EQ(version, QStringLiteral("4.28"));
    EXPECT_FALSE(CIniFile::IsFirmReadMode());
}

// Checks both directions: from each list entry to its record, and from each section of the file
// back to something that accounts for it. Every section found on the way is gathered in owned, and
// the final loop looks for what is left over.
TEST(SampleDatabaseTest, EveryListEntryHasItsRecordAndEverySectionBelongsSomewhere)
{
    auto& d = db();
    // The smallest number of entries the sample must offer for a kind. More are welcome, so adding
    // a record needs no change here.
    struct Case {
        TKorvexListID kind;
        int least;
    };
    const Case cases[] = {{LIST_PROJEKTE, 4}, {LIST_HAEUSER, 4},         {LIST_TARIFE, 3},
                          {LIST_WPUMPEN, 12}, {LIST_MATERIALIEN_ABS, 2}, {LIST_FROSTSCHUTZMITTEL, 4},
                          {LIST_WQUELLEN, 4}, {LIST_BODENARTEN, 12}};
    // Sections that are neither a list nor a record and so would not be found by the loops below.
    // They are written in lower case because they are compared with the folded keys of the
    // sections map.
    std::set<QString> owned = {QStringLiteral("biboinfo"),    QStringLiteral("optionen"),
                               QStringLiteral("klimadaten"),  QStringLiteral("sonnendaten"),
                               QStringLiteral("wetterdaten"), QStringLiteral("bodendaten")};
    // Walks the list kinds by number and accepts the section of each list that the file holds; a
    // list absent from the file is no error at this point. A kind numbered outside these two ends
    // would have its section reported as belonging to no list.
    for (int kind = LIST_PROJEKTE; kind <= LIST_KOLLEKTOREN_PV; ++kind) {
        CTsmString section, prefix, useKey;
        GetSectionAndKeys(static_cast<TKorvexListID>(kind), section, prefix, useKey);
        if (d.section(section))
            owned.insert(lower(section));
    }
    for (const auto& c : cases) {
        const auto names = d.list(c.kind);
        EXPECT_GE(names.size(), c.least) << "list kind " << c.kind;
        for (const auto& name : names) {
            const Section* s = d.section(name);
            // Fatal, because the next line follows the pointer.
            ASSERT_TRUE(s) << "list kind " << c.kind << ": " << str(name) << " has no record";
            EXPECT_FALSE(s->entries.empty()) << str(name);
            owned.insert(lower(name));
            // A combined source names up to two part sources, each with a section of its own that
            // need not stand in the list. They are accepted through these keys; an absent or empty
            // key means that there is no such part.
            if (c.kind == LIST_WQUELLEN)
                for (const char16_t* key : {u"KQuelle1", u"KQuelle2"})
                    if (auto source = d.get(name, QString::fromUtf16(key)); source && !source->isEmpty()) {
                        EXPECT_TRUE(d.section(*source))
                            << str(name) << " names the missing source " << str(*source);
                        owned.insert(lower(*source));
                    }
        }
    }
    // Finds the record left behind when its list entry was renamed or removed, which nothing else
    // in this test would notice.
    for (const auto& [key, s] : d.sections)
        EXPECT_TRUE(owned.count(key)) << "section [" << str(s.name) << "] belongs to no list";
}

// Holds the file against the program's table of data ids: the key must be known, allowed for the
// kind of record, written once and in the form of its type. The value must also come back
// unchanged from the store.
TEST(SampleDatabaseTest, RecordKeysAreKnownAndValuesHaveTheirTypes)
{
    auto& d = db();
    // Matches leistdaten0 to leistdaten11, the twelve rows a heat pump may have. It is written in
    // lower case because the key is folded first; a row numbered 12 does not match and is looked
    // up as an ordinary key.
    static const QRegularExpression rowKey(QStringLiteral("^leistdaten([0-9]|1[01])$"));
    // A fatal check inside the lambda leaves only the lambda. A bad key therefore ends the check
    // of its own record, and the loop below goes on with the next one.
    auto checkRecord = [&](TKorvexListID kind, const QString& name) {
        const Section* s = d.section(name);
        ASSERT_TRUE(s) << str(name);
        // Holds folded keys, so two spellings that differ only in case count as the same key
        // written twice.
        std::set<QString> seen;
        for (const auto& [key, value] : s->entries) {
            ASSERT_FALSE(key.isEmpty()) << "[" << str(name) << "] holds a bare value " << str(value);
            EXPECT_TRUE(seen.insert(lower(key)).second) << "[" << str(name) << "] " << str(key) << " twice";
            // Performance rows have no entry of their own to compare with; the heat pump test
            // parses them and checks their content.
            if (kind == LIST_WPUMPEN && rowKey.match(lower(key)).hasMatch())
                continue;
            const TKorvexDatenInfo* info = infoByKey(key);
            ASSERT_TRUE(info) << "[" << str(name) << "] unknown key " << str(key);
            EXPECT_TRUE(recordIds(kind).count(info->id))
                << "[" << str(name) << "] " << str(key) << " is no value of its kind";
            // Soil values are read by name and key, outside the generic record functions.
            EXPECT_TRUE(info->persistent || kind == LIST_BODENARTEN) << str(key);
            EXPECT_TRUE(hasType(value, info->type)) << "[" << str(name) << "] " << str(key) << "="
                                                    << str(value) << " is not of type " << info->type;
            // The store answers the same value for the key.
            EXPECT_EQ(d.get(name, key).value_or(QStringLiteral("<missing>")), value) << str(key);
        }
    };
    for (TKorvexListID kind : {LIST_PROJEKTE, LIST_HAEUSER, LIST_TARIFE, LIST_WPUMPEN, LIST_MATERIALIEN_ABS,
                               LIST_FROSTSCHUTZMITTEL, LIST_WQUELLEN, LIST_BODENARTEN})
        for (const auto& name : d.list(kind)) {
            checkRecord(kind, name);
            if (kind == LIST_WQUELLEN)
                for (const char16_t* key : {u"KQuelle1", u"KQuelle2"})
                    if (auto source = d.get(name, QString::fromUtf16(key)); source && !source->isEmpty())
                        checkRecord(kind, *source);
        }
}

// Follows each climate place to its country, its monthly temperatures and its linked weather,
// ground and sunshine places. The values of a place are keyed by its name, alone or with a short
// suffix such as "nat" or "anz", so renaming a place means renaming all these keys.
TEST(SampleDatabaseTest, PlacesHaveRealisticClimateAndSunshineAndLinkToListedPlaces)
{
    auto& d = db();
    const auto climate = d.list(LIST_KLIMAORTE);
    EXPECT_GE(climate.size(), 12);

    // Countries: code#name#short code, numbered as the program's fixed country table.
    const std::map<int, QString> known = {{1, QStringLiteral("D")},
                                          {2, QStringLiteral("CH")},
                                          {3, QStringLiteral("A")},
                                          {8, QStringLiteral("I")}};
    std::set<QString> codes;
    for (const auto& entry : d.list(LIST_LAENDER)) {
        // An entry must split into exactly three parts, which makes the indexes below valid. A
        // number that can't be read becomes 0, which the known table lacks, so it fails as well.
        const auto parts = entry.split(u'#');
        ASSERT_EQ(parts.size(), 3) << str(entry);
        ASSERT_TRUE(known.count(parts[0].toInt())) << str(entry);
        EXPECT_EQ(known.at(parts[0].toInt()), parts[2]) << str(entry);
        codes.insert(parts[2]);
    }
    std::set<QString> used;
    for (const auto& place : climate) {
        const std::string p = str(place);
        // The code is sought with its brackets, so a plain letter D in a place name does not count
        // as "(D)". Exactly one match is required: no country and two countries both fail.
        int countries = 0;
        for (const auto& code : codes)
            if (place.contains(u'(' + code + u')')) {
                ++countries;
                used.insert(code);
            }
        EXPECT_EQ(countries, 1) << p << " names no country of the list";
        EXPECT_GE(ErsteZiffer(place), 0) << p << " has no postal code";

        // Twelve monthly values, January first. An ill-formed text gives an empty vector, and the
        // fatal size check then protects the division and the indexes that follow.
        const auto t = numbers(d.need(QStringLiteral("Klimadaten"), place), 12);
        ASSERT_EQ(t.size(), 12u) << p;
        // The start value 0.0 makes the sum a double; an integer 0 would cut off the fraction at
        // each step.
        const double mean = std::accumulate(t.begin(), t.end(), 0.0) / 12;
        const double coldest = *std::min_element(t.begin(), t.end());
        EXPECT_TRUE(mean > 6 && mean < 17) << p << " annual mean " << mean;
        // July must be more than 10 degrees warmer than January, which also catches months entered
        // in the wrong order.
        EXPECT_TRUE(t[6] > t[0] + 10 && t[6] < 28) << p;
        // The design temperature must lie more than 4 degrees below the coldest monthly mean: with
        // a coldest month of -1, a value of -6 passes and -4 does not.
        const float nat = d.number(QStringLiteral("Klimadaten"), place + QStringLiteral("nat"));
        EXPECT_TRUE(nat >= -20 && nat <= 0 && nat < coldest - 4) << p << " design temperature " << nat;
        EXPECT_EQ(d.need(QStringLiteral("Klimadaten"), place + QStringLiteral("anz")), u"1") << p;

        // Each suffix gives a key whose value is the name of a place in another list. The name
        // must really stand there, or the climate place would point to nothing.
        const struct {
            const char16_t* key;
            TKorvexListID list;
        } links[] = {{u"wort", LIST_WETTERORTE}, {u"bort", LIST_BODENORTE}, {u"sort", LIST_SONNENORTE}};
        for (const auto& link : links)
            EXPECT_TRUE(d.inList(link.list,
                                 d.need(QStringLiteral("Klimadaten"), place + QString::fromUtf16(link.key))))
                << p << " " << str(QString::fromUtf16(link.key));
    }
    // Compares the whole set, so the sample must contain at least one place for each of the four
    // countries.
    EXPECT_EQ(used, (std::set<QString>{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("CH"),
                                       QStringLiteral("I")}));

    // Twelve monthly sunshine hours, judged by their yearly sum and by the season: July must have
    // more than twice the hours of December.
    for (const auto& place : d.list(LIST_SONNENORTE)) {
        const auto h = numbers(d.need(QStringLiteral("Sonnendaten"), place), 12);
        ASSERT_EQ(h.size(), 12u) << str(place);
        const double year = std::accumulate(h.begin(), h.end(), 0.0);
        EXPECT_TRUE(year > 1300 && year < 2900) << str(place) << " " << year << " h";
        EXPECT_GT(h[6], h[11] * 2) << str(place);
        EXPECT_EQ(d.need(QStringLiteral("Sonnendaten"), place + QStringLiteral("anz")), u"1");
    }
    // Weather and ground data of library places would be stored scrambled: the places derive them
    // from the climate instead, so no data stand in the file.
    for (const auto& [kind, section] : {std::pair{LIST_WETTERORTE, QStringLiteral("Wetterdaten")},
                                        {LIST_BODENORTE, QStringLiteral("Bodendaten")}}) {
        // Without this an empty list would let the loop below pass without checking anything.
        EXPECT_FALSE(d.list(kind).isEmpty());
        for (const auto& place : d.list(kind)) {
            // The bare place name must be missing while the same name with "anz" must be present
            // and 1, so the place is announced although its data are absent.
            EXPECT_FALSE(d.get(section, place).has_value()) << str(place);
            EXPECT_EQ(d.need(section, place + QStringLiteral("anz")), u"1") << str(place);
        }
    }
}

// Ties the names in the data to the language files. One set of names serves every language, so
// changing one of these texts in a language file means changing the names in the database too.
TEST(SampleDatabaseTest, NamesCarryTheMarkerAndTheStandardNamesOfEveryLanguage)
{
    auto& d = db();
    for (const char16_t* lang : {u"de", u"en", u"it"}) {
        // Adds the language to each failure in this round, as the same checks run three times.
        SCOPED_TRACE(QString::fromUtf16(lang).toStdString());
        // A modifiable copy, because the texts are read with operator[]. A number missing from the
        // table therefore gives an empty text rather than an error, which is why the important
        // ones are checked for being empty.
        auto texts = languageTable(QString::fromUtf16(lang));
        // Must not be empty: every string contains the empty one, so the check of the names below
        // would pass without testing anything.
        const QString marker = texts[3621];
        ASSERT_FALSE(marker.isEmpty());
        // As this runs for each language, a single name has to contain the marker of all three,
        // apart from upper and lower case.
        for (TKorvexListID kind : {LIST_PROJEKTE, LIST_HAEUSER, LIST_KLIMAORTE, LIST_TARIFE, LIST_WPUMPEN,
                                   LIST_MATERIALIEN_ABS, LIST_FROSTSCHUTZMITTEL, LIST_BODENORTE,
                                   LIST_WQUELLEN, LIST_BODENARTEN, LIST_WETTERORTE, LIST_SONNENORTE})
            for (const auto& name : d.list(kind))
                EXPECT_TRUE(lower(name).contains(lower(marker))) << str(name) << " lacks the marker";

        // Names are put together from a language text and the marker. Most use an underscore as
        // the joint, but the climate place uses a blank, and the data must follow that difference.
        const struct {
            TKorvexListID list;
            QString name;
        } standard[] = {
            {LIST_BODENARTEN, texts[3620] + u'_' + marker},
            {LIST_MATERIALIEN_ABS, texts[5703] + u'_' + marker},
            {LIST_MATERIALIEN_ABS, texts[5704] + u'_' + marker},
            {LIST_KLIMAORTE, texts[3609] + u' ' + marker},
            {LIST_SONNENORTE, texts[3228] + u'_' + marker},
            {LIST_WETTERORTE, texts[3610] + u'_' + marker},
            {LIST_BODENORTE, texts[3611] + u'_' + marker},
            {LIST_FROSTSCHUTZMITTEL, texts[3812] + u'_' + marker},
        };
        for (const auto& s : standard)
            EXPECT_TRUE(d.inList(s.list, s.name)) << str(s.name);
        // The antifreeze names select the property formulas by text 3812 (ethylene glycol) and the
        // property tables by text 6097, which are ethanol-water's: no glycol may take the tables.
        const auto fluids = d.list(LIST_FROSTSCHUTZMITTEL);
        EXPECT_TRUE(std::any_of(fluids.begin(), fluids.end(), [&](const auto& n) {
            return n.contains(texts[3812]);
        })) << str(texts[3812]);
        // An empty text would make the first check in the loop below meaningless, and the second
        // would then reject every glycol name.
        EXPECT_FALSE(texts[6097].isEmpty());
        // The English and German spellings and the stem of the Italian one. All three are tried
        // against every table, since the names in the data are shared by the languages.
        for (const char16_t* word : {u"glycol", u"glykol", u"glicol"}) {
            const QString glycol = QString::fromUtf16(word);
            EXPECT_FALSE(lower(texts[6097]).contains(glycol)) << str(texts[6097]);
            for (const auto& n : fluids)
                EXPECT_FALSE(lower(n).contains(glycol) && n.contains(texts[6097])) << str(n);
        }
    }
}

TEST(SampleDatabaseTest, SoilsFluidsMaterialsAndTariffsArePlausible)
{
    auto& d = db();
    // These are bounds of plausibility for the sample, meant to catch a slipped decimal point or
    // swapped values. A missing value reads as 0 and falls below each lower bound as well.
    for (const auto& soil : d.list(LIST_BODENARTEN)) {
        const float lambda = d.number(soil, QStringLiteral("Wärmeleitzahl"));
        const float heat = d.number(soil, QStringLiteral("SpezWärme"));
        const float density = d.number(soil, QStringLiteral("Dichte"));
        EXPECT_TRUE(lambda >= 0.2f && lambda <= 7.0f) << str(soil);
        EXPECT_TRUE(heat >= 1.0f && heat <= 4.0f) << str(soil);
        EXPECT_TRUE(density >= 1000 && density <= 3000) << str(soil);
    }
    for (const auto& fluid : d.list(LIST_FROSTSCHUTZMITTEL)) {
        const float c = d.number(fluid, QStringLiteral("FSMKonz"));
        EXPECT_TRUE(c >= 20 && c <= 40) << str(fluid);
        // A name that states a percentage must agree with the stored value rounded to a whole
        // number: 25.0 requires "25 %" with the blank. A name without a percent sign is free.
        EXPECT_TRUE(!fluid.contains(u'%') ||
                    fluid.contains(QString::number(c, 'f', 0) + QStringLiteral(" %")))
            << str(fluid) << " names another concentration";
    }
    for (const auto& material : d.list(LIST_MATERIALIEN_ABS))
        EXPECT_GT(d.number(material, QStringLiteral("WärmeleitAbs")), 0.3f) << str(material);

    // Count how many tariffs show each feature, so that the sample covers blocking hours, a single
    // rate, and two rates with a cheaper second one. A tariff may count for more than one, though
    // never for both blocking and dayNight.
    int blocking = 0, singleRate = 0, dayNight = 0;
    for (const auto& tariff : d.list(LIST_TARIFE)) {
        const std::string t = str(tariff);
        for (const char16_t* key : {u"Von1", u"Bis1", u"Von2", u"Bis2"})
            EXPECT_LE(d.number(tariff, QString::fromUtf16(key)), 23) << t;
        for (int n = 1; n <= 8; ++n) {
            const float price = d.number(tariff, QStringLiteral("Preis%1").arg(n));
            EXPECT_TRUE(price >= 10 && price <= 60) << t << " price " << n;
        }
        const float sz1 = d.number(tariff, QStringLiteral("SperrZ1")),
                    sz2 = d.number(tariff, QStringLiteral("SperrZ2"));
        EXPECT_TRUE(sz1 >= 0 && sz1 <= 10 && sz2 >= 0 && sz2 <= 10) << t;
        // With a decimal point the tariff does not take the blocking hours for older period flags.
        EXPECT_TRUE(d.need(tariff, QStringLiteral("SperrZ1")).contains(u'.')) << t;
        // The list of months must parse as twelve numbers; any fault in its form gives an empty
        // vector and a size of 0.
        EXPECT_EQ(numbers(d.need(tariff, QStringLiteral("Tarif1Monate")), 12).size(), 12u) << t;
        const bool t1 = d.need(tariff, QStringLiteral("Tarif1")) == QStringLiteral("1"),
                   t2 = d.need(tariff, QStringLiteral("Tarif2")) == QStringLiteral("1");
        EXPECT_TRUE(t1) << t;
        // The comparison is done before the addition to the counter, so each tariff adds 1 or 0.
        // The same holds for the two counters below.
        blocking += sz1 + sz2 > 0;
        singleRate += !t2;
        dayNight += t2 && sz1 + sz2 == 0 &&
                    d.number(tariff, QStringLiteral("Preis2")) < d.number(tariff, QStringLiteral("Preis1"));
    }
    EXPECT_GE(blocking, 1);
    EXPECT_GE(singleRate, 1);
    EXPECT_GE(dayNight, 1);
}

// Parses each performance table and checks it in three steps: each row in itself, each row against
// the one before, then the interpolated values at the rating points against the range for the heat
// pump's type.
TEST(SampleDatabaseTest, HeatPumpTablesParseAndArePlausibleAtTheRatingPoints)
{
    auto& d = db();
    // Per type: rating source temperature, coefficient of performance at the rating points (W35).
    struct Case {
        int type;
        float ratingSource;
        float copLow, copHigh;
        float coldSource, coldLow, coldHigh; // a second point where one matters
    };
    // Only type 1 has a second point of its own, at -7 beside the rating point at 2. The other
    // types repeat the rating point, so the cold check runs for them without adding anything and
    // the loop needs no special case.
    const Case cases[] = {
        {0, 0, 4.3f, 4.9f, 0, 4.3f, 4.9f},   {1, 2, 3.3f, 3.8f, -7, 2.3f, 2.8f},
        {2, 10, 5.2f, 6.0f, 10, 5.2f, 6.0f}, {3, -1, 4.2f, 5.0f, -1, 4.2f, 5.0f},
        {4, 20, 3.8f, 4.8f, 20, 3.8f, 4.8f},
    };
    std::set<int> types;
    // The start values lie outside the permitted outputs of 4.5 to 42, so the first heat pump
    // replaces both.
    float smallest = 1000, largest = 0;
    for (const auto& name : d.list(LIST_WPUMPEN)) {
        const std::string n = str(name);
        const int type = d.need(name, QStringLiteral("MedienTyp")).toInt();
        // Fatal if the type has no row in the table, because c is followed throughout the rest of
        // the loop.
        const auto c =
            std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return k.type == type; });
        ASSERT_NE(c, std::end(cases)) << n << " type " << type;
        types.insert(type);
        // PHI may be absent, which counts as "0". The result matters because IstGueltig judges a
        // row with it.
        const bool inverter =
            d.get(name, QStringLiteral("PHI")).value_or(QStringLiteral("0")) == QStringLiteral("1");

        // Rows 0 to n-1 without a gap, ascending source temperature.
        std::vector<CWPLeistDaten> rows;
        for (int i = 0; i < 12; ++i) {
            auto text = d.get(name, QStringLiteral("LeistDaten%1").arg(i));
            // The first missing row ends the table, and the row after it must then be missing too.
            // With rows 0 to 4 and 6 present, the loop stops at 5 and reports the gap because 6
            // answers.
            if (!text) {
                EXPECT_FALSE(d.get(name, QStringLiteral("LeistDaten%1").arg(i + 1)).has_value())
                    << n << " gap at " << i;
                break;
            }
            CWPLeistDaten row{CTsmString(*text)};
            // Parsing the text and writing it again must give the very same characters, so a row
            // that merely parses, for example with other decimals, is not enough.
            EXPECT_EQ(row.ToString(), *text) << n << " row " << i << " is not in the stored form";
            EXPECT_TRUE(row.IstGueltig(inverter, type)) << n << " row " << i;
            // The stored coefficient must agree with the two powers it comes from: 10 kW of heat
            // from 2.5 kW of electricity is 4.0. The tolerance leaves room for rounded figures.
            EXPECT_NEAR(row.m_fCOP35, row.m_fHeizLeist35 / row.m_fElLeist35, 0.01f) << n << " row " << i;
            EXPECT_NEAR(row.m_fCOP2, row.m_fHeizLeist2 / row.m_fElLeist2, 0.01f) << n << " row " << i;
            // What the heat pump takes from its source and draws from the grid makes up its heat.
            EXPECT_NEAR(row.m_fQuellLeist35, row.m_fHeizLeist35 - row.m_fElLeist35, 0.0015f)
                << n << " row " << i;
            EXPECT_NEAR(row.m_fQuellLeist2, row.m_fHeizLeist2 - row.m_fElLeist2, 0.0015f)
                << n << " row " << i;
            // The second set of values belongs to a higher flow temperature, so both the
            // coefficient and the heat output have to be lower than at 35 degrees.
            EXPECT_LT(row.m_fCOP2, row.m_fCOP35) << n << " row " << i;
            EXPECT_LT(row.m_fHeizLeist2, row.m_fHeizLeist35) << n << " row " << i;
            EXPECT_TRUE(row.m_fVorlaufTemp2 >= 45 && row.m_fVorlaufTemp2 <= 55) << n << " row " << i;
            EXPECT_TRUE(row.m_fMaxVorlaufTemp >= row.m_fVorlaufTemp2 && row.m_fMaxVorlaufTemp <= 70)
                << n << " row " << i;
            // The first row has no predecessor to compare with. The strict rise in source
            // temperature is what atSource relies on when it searches for the enclosing pair of
            // rows.
            if (!rows.empty()) {
                EXPECT_GT(row.m_fQuellTemp, rows.back().m_fQuellTemp) << n << " row " << i;
                EXPECT_GT(row.m_fCOP35, rows.back().m_fCOP35) << n << " row " << i;
                EXPECT_GT(row.m_fHeizLeist35, rows.back().m_fHeizLeist35) << n << " row " << i;
            }
            rows.push_back(row);
        }
        ASSERT_GE(rows.size(), 3u) << n;

        // The rating point must lie within the table. atSource holds the end values outside it, so
        // a table that stops short would otherwise pass with a value that was never given for that
        // temperature.
        EXPECT_LE(rows.front().m_fQuellTemp, c->ratingSource) << n;
        EXPECT_GE(rows.back().m_fQuellTemp, c->ratingSource) << n;
        const float cop = atSource(rows, c->ratingSource, &CWPLeistDaten::m_fCOP35);
        EXPECT_TRUE(cop >= c->copLow && cop <= c->copHigh) << n << " COP " << cop << " at the rating point";
        const float coldCop = atSource(rows, c->coldSource, &CWPLeistDaten::m_fCOP35);
        EXPECT_TRUE(coldCop >= c->coldLow && coldCop <= c->coldHigh)
            << n << " COP " << coldCop << " at " << c->coldSource;
        const float output = atSource(rows, c->ratingSource, &CWPLeistDaten::m_fHeizLeist35);
        smallest = std::min(smallest, output);
        largest = std::max(largest, output);
        EXPECT_TRUE(output >= 4.5f && output <= 42) << n;
        // Takes the whole number before " kW" in the name. A name with "12 kW" allows an output
        // from 11.28 to 12.72; a name without such a number gives 0 with no tolerance and fails.
        const float rated =
            QRegularExpression(QStringLiteral("([0-9]+) kW")).match(name).captured(1).toFloat();
        EXPECT_NEAR(output, rated, rated * 0.06f) << n << " is named after another output";

        // The output is interpolated within the table: its limits lie inside it.
        const float maxSource = d.number(name, QStringLiteral("MaxInterpolTempSO"));
        // The upper limit must reach the rating point without passing the table's last row.
        EXPECT_TRUE(maxSource >= c->ratingSource && maxSource <= rows.back().m_fQuellTemp) << n;
        if (type == 1) {
            EXPECT_GE(d.number(name, QStringLiteral("MinLuftTemp")), rows.front().m_fQuellTemp) << n;
        }
        EXPECT_GT(d.number(name, QStringLiteral("LeistungUP")), 0) << n;
        // Type 3 is exempt: its record need not give a positive LeistungSP, and the key is not
        // even asked for.
        if (type != 3) {
            EXPECT_GT(d.number(name, QStringLiteral("LeistungSP")), 0) << n;
        }
        EXPECT_GT(d.number(name, QStringLiteral("WPpreis")), 1000) << n;
    }
    // Each type must occur at least once, so no line of the cases table goes untested. The two
    // checks below ask for a spread of sizes, from 6 kW or less to 35 kW or more.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_LE(smallest, 6);
    EXPECT_GE(largest, 35);
}

// Follows each project by name to its house, heat pump, combined source and tariff, and from the
// combined source to its first part. It then compares values across these records, so a change to
// one record can make another one fail here.
TEST(SampleDatabaseTest, ProjectsNameTheirComponentsAndAreSizedSoundly)
{
    auto& d = db();
    std::set<int> kinds;
    // Set when some project shows the case, and checked after the loop, so the examples can't lose
    // either of them unnoticed.
    bool bivalentAir = false, floorHeatedProbes = false;
    for (const auto& project : d.list(LIST_PROJEKTE)) {
        const std::string p = str(project);
        const QString house = d.need(project, QStringLiteral("Haus")),
                      heatPump = d.need(project, QStringLiteral("WPumpe"));
        const QString combined = d.need(project, QStringLiteral("WQuelle")),
                      tariff = d.need(project, QStringLiteral("Tarif"));
        EXPECT_TRUE(d.inList(LIST_HAEUSER, house)) << p;
        EXPECT_TRUE(d.inList(LIST_WPUMPEN, heatPump)) << p;
        EXPECT_TRUE(d.inList(LIST_WQUELLEN, combined)) << p;
        EXPECT_TRUE(d.inList(LIST_TARIFE, tariff)) << p;
        // Filled as the project record would fill them, so opening it writes nothing.
        EXPECT_EQ(d.need(project, QStringLiteral("HeizsystemJN")).size(), 6) << p;
        EXPECT_FALSE(d.need(project, QStringLiteral("Wirtschaft")).isEmpty()) << p;
        EXPECT_FALSE(d.need(project, QStringLiteral("BKostenDaten")).isEmpty()) << p;

        const QString place = d.need(house, QStringLiteral("Klimaort"));
        EXPECT_TRUE(d.inList(LIST_KLIMAORTE, place)) << p;
        EXPECT_TRUE(d.inList(LIST_SONNENORTE, d.need(house, QStringLiteral("Sonnenort")))) << p;
        EXPECT_TRUE(d.inList(LIST_WETTERORTE, d.need(house, QStringLiteral("Wetterort")))) << p;
        const float nat = d.number(house, QStringLiteral("NAT"));
        // The house keeps its own copy of the design temperature. It is compared exactly, so a
        // changed value at the climate place must also be entered in each house there.
        EXPECT_EQ(nat, d.number(QStringLiteral("Klimadaten"), place + QStringLiteral("nat"))) << p;
        const float load = d.number(house, QStringLiteral("NormwaermeBedarf"));
        EXPECT_TRUE(load >= 3 && load <= 40) << p;
        const float flow = d.number(house, QStringLiteral("HeizVorlauf")),
                    back = d.number(house, QStringLiteral("HeizRuecklauf"));
        EXPECT_TRUE(flow > back && back >= 25 && flow <= 55) << p;
        const int mru = d.number(house, QStringLiteral("MRU"));
        // The room value must be at least the mean room temperature and below the flow
        // temperature; it is cut to a whole number before the comparison.
        EXPECT_TRUE(mru >= d.number(house, QStringLiteral("MittlRaumTemp")) && mru < flow)
            << p << " would be repaired";

        const QString source = d.need(combined, QStringLiteral("KQuelle1"));
        // The part is named after the combined source with "_(1)" added, so a source "X" needs
        // "X_(1)". Renaming one means renaming the other.
        EXPECT_EQ(source, combined + QStringLiteral("_(1)")) << p;
        const int kind = d.number(source, QStringLiteral("QuellMediumIdx"));
        const int mode = d.number(source, QStringLiteral("BetrWeiseIdx"));
        const int type = d.number(heatPump, QStringLiteral("MedienTyp"));
        kinds.insert(kind);
        // Source kind and heat-pump type as the heat pump accepts them.
        const std::map<int, std::set<int>> fits = {{0, {0, 3}}, {1, {0, 3}}, {2, {1}}, {3, {2}}, {5, {4}}};
        // Fatal, because at() on the next line would throw for a kind without an entry. Kind 5 is
        // accepted here, but the set compared after the loop doesn't contain it.
        ASSERT_TRUE(fits.count(kind)) << p;
        EXPECT_TRUE(fits.at(kind).count(type))
            << p << ": source kind " << kind << ", heat pump type " << type;

        const auto rows = performanceRows(heatPump);
        // atSource reads the first row without a check, so an empty table must end the test here.
        ASSERT_FALSE(rows.empty()) << p;
        const bool brine = kind == 0 || kind == 1;
        if (brine) {
            const QString fluid = d.need(source, QStringLiteral("FSMittel")),
                          material = d.need(source, QStringLiteral("AbsMaterial"));
            EXPECT_TRUE(d.inList(LIST_FROSTSCHUTZMITTEL, fluid)) << p;
            // The source stores the concentration and, further down, the conductivity beside the
            // names of the fluid and the material. These copies must equal the values in the
            // records named, or a change there would leave the source behind.
            EXPECT_EQ(d.number(source, QStringLiteral("FSMKonz")), d.number(fluid, QStringLiteral("FSMKonz")))
                << p;
            EXPECT_TRUE(d.inList(LIST_MATERIALIEN_ABS, material)) << p;
            EXPECT_EQ(d.number(source, QStringLiteral("WärmeleitAbs")),
                      d.number(material, QStringLiteral("WärmeleitAbs")))
                << p;
            EXPECT_TRUE(d.inList(LIST_BODENORTE, d.need(source, QStringLiteral("WQuelleOrt")))) << p;
            EXPECT_LT(d.number(source, QStringLiteral("RohrInnen")),
                      d.number(source, QStringLiteral("RohrAussen")))
                << p;
            // Holds the bottom of the deepest layer so far. Starting from 0, bottoms of 2, 10 and
            // 100 pass, while 2, 10 and 8 fail at the third. Unused layers are skipped and leave
            // it unchanged.
            float depth = 0;
            for (int layer = 1; layer <= 4; ++layer) {
                const auto soil = d.get(source, QStringLiteral("Boden%1").arg(layer));
                if (!soil || soil->isEmpty())
                    continue;
                EXPECT_TRUE(d.inList(LIST_BODENARTEN, *soil)) << p << " layer " << layer;
                const float bottom = d.number(source, QStringLiteral("QTiefe%1").arg(layer));
                EXPECT_GT(bottom, depth) << p << " layer " << layer;
                depth = bottom;
            }
            EXPECT_GT(depth, 0) << p;
            // Specific extraction at the rating point: probes 30-60 W/m, collectors 10-40 W/m².
            const float extraction = atSource(rows, 0, &CWPLeistDaten::m_fQuellLeist35) * 1000;
            if (kind == 0) {
                // Length times number of circuits gives the total probe length. A source output of
                // 7.8 kW over two circuits of 100 m is 7800 / 200 = 39 W/m, which lies within the
                // limits.
                const float metres = d.number(source, QStringLiteral("WQuelleLänge")) *
                                     d.number(source, QStringLiteral("SoleKreise"));
                EXPECT_TRUE(extraction / metres >= 30 && extraction / metres <= 60)
                    << p << " " << extraction / metres << " W/m";
                // The described soil must reach at least as deep as one probe is long; the number
                // of circuits plays no part here.
                EXPECT_GE(depth, d.number(source, QStringLiteral("WQuelleLänge")))
                    << p << " probe below the soil layers";
                floorHeatedProbes |=
                    type == 0 && d.need(house, QStringLiteral("FussbodenHeiz")) == QStringLiteral("1");
            } else {
                const float area = d.number(source, QStringLiteral("WQuelleFläche"));
                // The same 7800 W over 300 m² would be 26 W/m². Too small a collector raises this
                // figure and too large a one lowers it.
                EXPECT_TRUE(extraction / area >= 10 && extraction / area <= 40)
                    << p << " " << extraction / area << " W/m²";
                // Area divided by pipe length is the distance between pipes: 300 m² with 400 m
                // gives 0.75 m. Changing one of the three values requires changing another.
                const float spacing = area / d.number(source, QStringLiteral("WQuelleLänge"));
                EXPECT_NEAR(spacing, d.number(source, QStringLiteral("WQuelleAbstand")), 0.01f) << p;
            }
        }
        if (kind == 3) {
            const float water = d.number(source, QStringLiteral("WasserTemp"));
            EXPECT_TRUE(water >= 8 && water <= 13) << p;
        }

        // Monovalent: the heat pump alone covers the heat load at the design source temperature;
        // bivalent: it covers the load down to the bivalence point.
        if (mode == 1) {
            // Ground water counts with its own temperature, every other kind with 0 degrees.
            const float designSource = kind == 3 ? d.number(source, QStringLiteral("WasserTemp")) : 0.0f;
            EXPECT_GE(atSource(rows, designSource, &CWPLeistDaten::m_fHeizLeist35), load) << p;
        } else {
            // Any mode other than 1 comes here, and only these four are accepted. The check is not
            // fatal, so the bivalence point is still examined after a wrong mode.
            EXPECT_TRUE(mode == 2 || mode == 4 || mode == 6 || mode == 8) << p;
            const float biv = d.number(source, QStringLiteral("DimPunktTemp"));
            EXPECT_TRUE(biv > nat && biv <= 5) << p;
            // The load falls in a straight line from its full value at the design temperature to
            // nothing at 20 degrees. A load of 10 kW at -12 with a bivalence point of -4 needs 10
            // * 24 / 32 = 7.5 kW.
            const float needed = load * (20 - biv) / (20 - nat);
            // Uses the output at the higher flow temperature, the smaller of the two, so this is a
            // stricter test than the monovalent one at 35 degrees.
            EXPECT_GE(atSource(rows, biv, &CWPLeistDaten::m_fHeizLeist2), needed)
                << p << " at the bivalence point";
            bivalentAir |= kind == 2;
        }
    }
    // The examples must show exactly these four source kinds; a project with another kind needs
    // this set extended.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(bivalentAir);
    EXPECT_TRUE(floorHeatedProbes);
}
