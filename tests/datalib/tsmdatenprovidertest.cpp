/*
 * Runs the data provider on a fixture library and a small user file, and checks its lists, place
 * data, records, single values and collector data. SetUp initialises the module and writes both
 * files but opens neither; each test first calls open(), with 1 to make the library the write
 * target or 0 to leave writes to the user file. The tests then work on the one shared provider
 * instance, whose cached records are dropped before and after each test. Where the stored form
 * matters, the file is read back as text or bytes. Expected message boxes are registered before
 * the call that raises them.
 */
#include "globtestutil.h"

#include <datalib/datenconsumer.h>
#include <datalib/global.h>
#include <datalib/tsmdatenprovider.h>

namespace {

// A model that takes the record it is filled with.
class TestConsumer : public IDatenConsumer {
public:
    // The default of no ids matters: fill() then gives an empty record and the consumer does not
    // count as initialised.
    explicit TestConsumer(CWordArray ids = {}) : m_ids(std::move(ids)) {}
    // Appends, so ids the caller has already collected stay in the list.
    void GetDatenIDs(CWordArray& ids) override { ids.append(m_ids); }
    // The assignment copies the list but not the values behind it: two consumers filled from the
    // same section end up holding the same CTsmwert objects.
    void init(CTsmwerteListe& record) override { m_Werte = record; }
    // Returns a reference, so a test can assign through it and can compare addresses to prove that
    // two models share a value.
    CTsmwert& wert(TKorvexDatenID id) { return m_Werte.get(id); }
    const CTsmwerteListe& werte() const { return m_Werte; }
    using IDatenConsumer::operator=;

private:
    CWordArray m_ids;
};

QByteArray fixtureBytes(const QString& name)
{
    // The directory and "/provider/" are joined as adjacent literals, so TSM_FIXTURES_DIR has to
    // be a string literal.
    return readBytes(QStringLiteral(TSM_FIXTURES_DIR "/provider/") + name);
}

QStringList listOf(const CTsmStringArray& a)
{
    return QStringList(a.begin(), a.end());
}

// The names in sorted order: lists come in the store's order, which other tests pin down.
QStringList sorted(const CTsmStringArray& a)
{
    QStringList l = listOf(a);
    l.sort();
    return l;
}

// The expected names go through the same sort as the result, so the tables below can list them in
// any order. The parameter is a copy; the caller's list keeps its order.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// The library of the fixture (places in several countries, postal codes, show flags) and a user
// data file with a place of its own.
class ProviderTest : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        // The provider outlives a single test, so records cached by an earlier one must go before
        // this test reads its own files.
        CTsmdatenProvider::get().remove();
        ASSERT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
        // The library has to exist on disk before open(), because GlobalSetBiboDatei refuses a
        // missing file.
        writeBytes(path(QStringLiteral("tsmdaten.bib")), fixtureBytes(QStringLiteral("orte.bib")));
        // The place stands in the list section, and its show flag in [Klimadaten] under the
        // place's name plus "anz". That flag is why "Eigen 80999 (D)" passes the filter for shown
        // places.
        writeBytes(
            path(QStringLiteral("user.dat")),
            utf16File(QStringLiteral("[Klimaorte]\nEigen 80999 (D)\n[Klimadaten]\nEigen 80999 (D)anz=1\n")));
    }
    void TearDown() override
    {
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }
    // The library is set before the user file. A failed ASSERT leaves only this helper, so the
    // calling test goes on with the failure recorded.
    void open(int bibTarget)
    {
        ASSERT_EQ(GlobalSetBiboDatei(CTsmString(path(QStringLiteral("tsmdaten.bib"))), bibTarget), 1);
        ASSERT_EQ(GlobalSetDatenDatei(CTsmString(path(QStringLiteral("user.dat")))), 1);
    }
    CTsmdatenProvider& provider() { return CTsmdatenProvider::get(); }
};

TEST_F(ProviderTest, ListFiltersByFileCountryPostalCodeAndShownFlag)
{
    // With the user file as write target the bibo flag makes a difference: 0 lists the user file
    // alone, 1 adds the library's entries.
    open(0);
    // The filter ignores case and returns the store's spelling: "rom 00100 (i)" selects "Rom 00100
    // (I)". A name the store lacks, such as "Nirgends", is not added to the result.
    const CTsmStringArray include = strings({u"rom 00100 (i)", u"Wien 1010 (A)", u"Nirgends"});
    // One row is one call. The two pointers choose among the three forms of getListe: no land
    // gives the short form, land without plz the digit form, and both the postal code form.
    struct Case {
        const char* what;
        TKorvexListID kind;
        const char16_t* land; // null: the form without country
        const char16_t* plz;  // null: the digit form
        // First digit of the postal code, 0 to 9. With 10 the digit does not restrict: "Wien 1010
        // (A)" and "Atlantis 80331" both come through. With 1 and country D only "Berlin 10115
        // (D)" remains.
        int digit;
        int bibo;
        const CTsmStringArray* filter;
        int onlyShown;
        QStringList expected;
    };
    // "alle" takes every country and "sonst" the places without a country in brackets, here
    // Atlantis. An x in a stored postal code fits any digit, so 80331 finds 80331, 80xxx and
    // 8xxxx. A shorter search text is a prefix: 809 finds 80999, 80xxx and 8xxxx but not 80331. An
    // underscore ends the stored code, so "80331_tief" counts as 80331.
    const Case cases[] = {
        {"user file only", LIST_KLIMAORTE, nullptr, nullptr, 0, 0, nullptr, 0, {"Eigen 80999 (D)"}},
        {"include filter",
         LIST_KLIMAORTE,
         nullptr,
         nullptr,
         0,
         1,
         &include,
         0,
         {"Rom 00100 (I)", "Wien 1010 (A)"}},
        {"only shown",
         LIST_KLIMAORTE,
         nullptr,
         nullptr,
         0,
         1,
         nullptr,
         1,
         {"Berlin 10115 (D)", "Muenchen 80331 (D)", "Rom 00100 (I)", "Atlantis 80331", "Eigen 80999 (D)"}},
        {"country A", LIST_KLIMAORTE, u"A", nullptr, 10, 1, nullptr, 0, {"Wien 1010 (A)"}},
        {"other countries", LIST_KLIMAORTE, u"sonst", nullptr, 10, 1, nullptr, 0, {"Atlantis 80331"}},
        {"D, first digit 1", LIST_KLIMAORTE, u"D", nullptr, 1, 1, nullptr, 0, {"Berlin 10115 (D)"}},
        {"all, digit 0", LIST_KLIMAORTE, u"alle", nullptr, 0, 1, nullptr, 0, {"Rom 00100 (I)"}},
        {"postal code with x patterns",
         LIST_KLIMAORTE,
         u"alle",
         u"80331",
         0,
         1,
         nullptr,
         0,
         {"Muenchen 80331 (D)", "Muenchen Land 80xxx (D)", "Bayern 8xxxx (D)", "Atlantis 80331"}},
        {"postal code in D, user file included",
         LIST_KLIMAORTE,
         u"D",
         u"809",
         0,
         1,
         nullptr,
         0,
         {"Muenchen Land 80xxx (D)", "Bayern 8xxxx (D)", "Eigen 80999 (D)"}},
        {"postal code cut at _",
         LIST_BODENORTE,
         u"CH",
         u"80331",
         0,
         1,
         nullptr,
         1,
         {"Boden 80331_tief (CH)"}},
        // Country and digit filters apply to places only; the postal code to every kind.
        {"not a place kind",
         LIST_LAENDER,
         u"D",
         nullptr,
         1,
         1,
         nullptr,
         1,
         {"1#Deutschland#D", "2#Schweiz#CH", "3#Oesterreich#A", "8#Italien#I", "19#Schweden#S", "50#Nur Code",
          "Kaputt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTsmStringArray names;
        // A leftover entry shows that getListe replaces the content of the list; if it appended,
        // every row would fail.
        names.append(CTsmString(u"stale"));
        if (!c.land)
            provider().getListe(names, c.kind, c.bibo, c.filter, c.onlyShown);
        else if (!c.plz)
            provider().getListe(names, c.kind, CTsmString(c.land), c.digit, c.bibo, c.filter, c.onlyShown);
        else
            provider().getListe(names, c.kind, CTsmString(c.land), CTsmString(c.plz), c.bibo, c.filter,
                                c.onlyShown);
        EXPECT_EQ(sorted(names), sorted(c.expected));
    }
}

TEST_F(ProviderTest, CountriesAndPlaces)
{
    open(1);
    CTsmStringArray names, kuerzel;
    QList<uint32_t> codes;
    // Fills three parallel arrays, one index per country, from entries of the form code#name#short
    // code.
    provider().getKlimaLaender(names, codes, kuerzel, nullptr);
    // "50#Nur Code" has a code only: it does not take the name and code of the country before it.
    QStringList rows;
    // The loop runs over the codes and indexes the other two arrays with the same i, so a country
    // without name or short code must still hold an empty string in both.
    for (qsizetype i = 0; i < codes.size(); ++i)
        rows.append(QStringLiteral("%1|%2|%3").arg(codes[i]).arg(names[i], kuerzel[i]));
    // Seven entries give six rows: "Kaputt" has no code and is left out, while "50#Nur Code" stays
    // with both texts empty.
    EXPECT_EQ(sorted(rows), sorted(QStringList({"1|Deutschland|D", "2|Schweiz|CH", "3|Oesterreich|A",
                                                "8|Italien|I", "19|Schweden|S", "50||"})));
    // The filter compares the code alone. "8#egal#X" has the wrong name and the wrong short code,
    // yet it selects Italy, and the result "I" comes from the store.
    const CTsmStringArray nurIch = strings({u"8#egal#X"});
    provider().getKlimaLaender(names, codes, kuerzel, &nurIch);
    EXPECT_EQ(listOf(kuerzel), QStringList({"I"}));

    // 99 and 0 are answered with the filter words "alle" and "sonst" and not with a country. Code
    // 50, which has no short code, and the unknown 4711 both give an empty string.
    const struct {
        uint32_t code;
        const char* kuerzel;
    } byCode[] = {{99, "alle"}, {0, "sonst"}, {3, "A"}, {50, ""}, {4711, ""}};
    for (const auto& c : byCode)
        EXPECT_EQ(provider().getLandKuerzel(c.code), QLatin1String(c.kuerzel)) << c.code;

    // The country is read from the brackets at the end of the name and also builds the name of the
    // cooling place: (I) gives "StandardK_(I)_(Bib)". Without brackets both answers are "sonst".
    const struct {
        const char16_t* place;
        const char* kuerzel;
        const char* kuehlort;
        bool nordic;
    } places[] = {
        {u"Rom 00100 (I)", "I", "StandardK_(I)_(Bib)", false},
        {u"Stockholm 11120 (S)", "S", "StandardK_(S)_(Bib)", true},
        {u"Atlantis 80331", "sonst", "sonst", false},
    };
    for (const auto& p : places) {
        EXPECT_EQ(provider().getLandKuerzel(CTsmString(p.place)), QLatin1String(p.kuerzel));
        EXPECT_EQ(provider().getKuehlortLand(CTsmString(p.place)), QLatin1String(p.kuehlort));
        EXPECT_EQ(provider().isNordicCountry(CTsmString(p.place)), p.nordic);
    }
    // The number is the code from the country list, where 3 is Austria and 1 is Germany.
    EXPECT_TRUE(provider().isInThisCountry(CTsmString(u"Wien 1010 (A)"), 3));
    EXPECT_FALSE(provider().isInThisCountry(CTsmString(u"Wien 1010 (A)"), 1));
    EXPECT_FALSE(provider().isInThisCountry(CTsmString(u"Wien 1010 (A)"), 38));
    // A static call, and no entry of the fixture's country list has the code 37, so the answer
    // does not come from that list.
    EXPECT_EQ(CTsmdatenProvider::fixedLandKuerzel(37), QStringLiteral("MNE"));

    CTsmString plz;
    EXPECT_TRUE(provider().getPLZvonOrt(CTsmString(u"Boden 80331_tief (CH)"), plz));
    EXPECT_EQ(plz, QStringLiteral("80331"));
    // plz still holds 80331 from the call before; a place without a postal code must return false
    // and also clear it.
    EXPECT_FALSE(provider().getPLZvonOrt(CTsmString(u"Ohne Plz (D)"), plz));
    EXPECT_TRUE(plz.isEmpty());

    float t = 0, solar = 0;
    uint32_t h = 0;
    provider().getKuehlDaten(CTsmString(u"Rom"), t, h);
    EXPECT_FLOAT_EQ(t, 27.6f);
    EXPECT_EQ(h, 968u);
    EXPECT_FLOAT_EQ(provider().getKuehlKorrekturStandort(CTsmString(u"Rom")), 1.0f);
    EXPECT_FLOAT_EQ(provider().getJahresKuehlStunden(CTsmString(u"Rom")), 500.0f);
    std::array<float, 12> months{};
    // Preset to 3 so the comparison below proves that a false result still sets all twelve months
    // to zero.
    months.fill(3.0f);
    EXPECT_FALSE(provider().getKuehlMonatsdaten(CTsmString(u"Rom"), months));
    EXPECT_EQ(months, (std::array<float, 12>{}));
    provider().getSolarDaten(CTsmString(u"Rom"), solar);
    EXPECT_FLOAT_EQ(solar, 1.0f);
}

TEST_F(ProviderTest, FillSharesValuesAndSaveWritesOnlyPersistentOnes)
{
    open(1);
    // The three ids differ in what save() does with them: the first two are written to the file,
    // the number of persons is not.
    const CWordArray ids{DID_NormwaermeBedarf, DID_Klimaort, DID_Raum1Personen};
    TestConsumer a(ids), b(ids);
    provider().fill(a, CTsmString(u"Haus Eins"));
    provider().fill(b, CTsmString(u"Haus Eins"));
    EXPECT_EQ(a.getConsumerName(), QStringLiteral("Haus Eins"));
    EXPECT_TRUE(a.istInitialisiert());
    EXPECT_FLOAT_EQ(a.wert(DID_NormwaermeBedarf).GetFloatVal(), 8.5f);
    // Compares addresses, not contents: both consumers hold the same object, so a change through
    // one is seen by the other without another fill().
    EXPECT_EQ(&a.wert(DID_Klimaort), &b.wert(DID_Klimaort));
    a.wert(DID_NormwaermeBedarf) = 9.25f;
    a.wert(DID_Raum1Personen) = 6u;
    EXPECT_FLOAT_EQ(b.wert(DID_NormwaermeBedarf).GetFloatVal(), 9.25f);
    // The provider's cache is a further holder of that same object, which is how resetWerte and
    // save reach values changed in a model.
    EXPECT_EQ(&provider().getWerte(CTsmString(u"Haus Eins")).get(DID_NormwaermeBedarf),
              &a.wert(DID_NormwaermeBedarf));

    // A copied consumer shares the values too.
    TestConsumer c;
    c = a;
    c.wert(DID_Klimaort) = CTsmString(u"Rom 00100 (I)");
    EXPECT_EQ(a.wert(DID_Klimaort).GetStringVal(), QStringLiteral("Rom 00100 (I)"));

    // Reset goes back to what was read.
    provider().resetWerte(CTsmString(u"Haus Eins"));
    // a was filled before the reset and sees 8.5 again without a new fill(), so the reset changes
    // the shared objects in place and does not replace them.
    EXPECT_FLOAT_EQ(a.wert(DID_NormwaermeBedarf).GetFloatVal(), 8.5f);
    EXPECT_EQ(a.wert(DID_Klimaort).GetStringVal(), QStringLiteral("Berlin 10115 (D)"));
    // The reset undid the earlier changes, so they are made again to give save() something to
    // write. The place is changed through c but saved through a, which works because both share
    // the value.
    c.wert(DID_Klimaort) = CTsmString(u"Rom 00100 (I)");
    a.wert(DID_NormwaermeBedarf) = 9.25f;
    a.wert(DID_Raum1Personen) = 6u;
    provider().save(a.werte(), 1);
    // A save clears the changed mark of the whole record, including the number of persons that
    // never reaches the file.
    EXPECT_FALSE(a.wert(DID_NormwaermeBedarf).changed());
    EXPECT_FALSE(a.wert(DID_Raum1Personen).changed());
    // The key is stored in lower case and the float with six decimals, so 9.25 is expected as
    // 9.250000.
    const QString written = lines(QStringLiteral("tsmdaten.bib"));
    EXPECT_TRUE(written.contains(QStringLiteral("normwaermebedarf=9.250000\n")));
    EXPECT_FALSE(written.contains(QStringLiteral("raum1personen")));

    // The values live on with the models after the cache is gone; a new run reads the file.
    provider().remove();
    EXPECT_FLOAT_EQ(b.wert(DID_NormwaermeBedarf).GetFloatVal(), 9.25f);
    // A new state drops the loaded files, so the next fill() can only get its values from disk. It
    // starts uninitialised, hence the second InitGlobalModul and open().
    CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    ASSERT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
    open(1);
    TestConsumer d(ids);
    provider().fill(d, CTsmString(u"Haus Eins"));
    EXPECT_FLOAT_EQ(d.wert(DID_NormwaermeBedarf).GetFloatVal(), 9.25f);
    EXPECT_EQ(d.wert(DID_Klimaort).GetStringVal(), QStringLiteral("Rom 00100 (I)"));
    // The 6 assigned before the save is gone.
    EXPECT_EQ(d.wert(DID_Raum1Personen).GetUIntVal(), 4u);

    // A consumer without ids gets an empty record named after the section.
    TestConsumer leer;
    provider().fill(leer, CTsmString(u"Neu"));
    EXPECT_EQ(leer.getConsumerName(), QStringLiteral("Neu"));
    // Without ids the record has a name but no values, and the name alone does not make a consumer
    // initialised.
    EXPECT_FALSE(leer.istInitialisiert());
}

// The record mixes a good changed value with one that cannot be written. The save must fail as a
// whole: an exception, the value still marked as changed, and the file byte for byte as before.
TEST_F(ProviderTest, AFailedSaveChangesNothingInTheFile)
{
    open(1);
    TestConsumer a(CWordArray{DID_NormwaermeBedarf});
    provider().fill(a, CTsmString(u"Haus Eins"));
    a.wert(DID_NormwaermeBedarf) = 1.5f;
    CTsmwerteListe record(CTsmString(u"Haus Eins"));
    // The assignment shares a's values, so the changed mark checked on a after the failure is that
    // of the value handed to save().
    record = a.werte();
    // writeWert has no case for the type TSM_LONG, so this value makes the save fail while the
    // other value could be written.
    auto lang = std::make_shared<CTsmwert>(TSM_LONG);
    record.SetAt(DID_Klimaort, lang);
    // Brings the file up to date before the snapshot; otherwise entries still waiting in memory
    // could make the later comparison fail.
    IGlobal::WriteIniValues();
    const QByteArray before = readBytes(path(QStringLiteral("tsmdaten.bib")));
    testUi().expectBox(fw::IDOK, QStringLiteral("Switch constant wrong\n(IGlobal::writeWert)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error when saving data"));
    EXPECT_THROW(provider().save(record, 1), fw::UserException);
    // The mark must survive the failure, or a later save would take the value as already stored.
    EXPECT_TRUE(a.wert(DID_NormwaermeBedarf).changed());
    // Writes out whatever the failed save might have left in memory. Without this a half-done
    // change would stay hidden from the comparison.
    IGlobal::WriteIniValues();
    EXPECT_EQ(readBytes(path(QStringLiteral("tsmdaten.bib"))), before);

    // A failed write of the file: its own boxes, then 3094.
    const QString dir = path(QStringLiteral("weg"));
    ASSERT_TRUE(QDir().mkpath(dir));
    writeBytes(dir + QStringLiteral("/b.bib"), utf16File(QStringLiteral("[S]\nA=1\n")));
    // A second library needs a new state, which again has to be initialised before a file can be
    // set.
    CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    ASSERT_EQ(InitGlobalModul(m_module, nullptr, 0), 1);
    ASSERT_EQ(GlobalSetBiboDatei(CTsmString(dir + QStringLiteral("/b.bib")), 1), 1);
    // Removed only after the library was opened, since opening needs the file. The entries are
    // then in memory and the write to disk is what fails.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    CTsmwert w(2.0f);
    // Registered without a text; the three boxes after it are checked by theirs.
    testUi().expectBox(fw::IDOK);
    testUi().expectBox(fw::IDOK, QStringLiteral("(WriteIniValues)"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error in interface of module 'Global'"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error when saving data"));
    EXPECT_THROW(provider().save(CTsmString(u"S"), DID_NAT, w, 1), fw::UserException);
}

// The single values of places stand in their own sections under the place's name and a suffix.
TEST_F(ProviderTest, SpecialKeysOfPlaces)
{
    open(1);
    const CTsmString ort(u"Neustadt 12345 (D)");
    // The line is compared as it stands in the file, and only within the given section.
    struct Case {
        TKorvexDatenID id;
        CTsmVariant value;
        const char* line; // in the file, after the section line
        const char* section;
    };
    // Keys are the place's name in lower case plus a suffix, while texts such as W1 keep their
    // case. Sun hours, ground temperatures and cooling data use the bare name. The two show flags
    // give the same line "anz=1" and differ only in the section, so the check has to look there.
    const Case cases[] = {
        {DID_NAT, CTsmVariant(-14.0f), "neustadt 12345 (d)nat=-14.000000", "[klimadaten]"},
        {DID_WLF, CTsmVariant(2.1f), "neustadt 12345 (d)wlf=2.100000", "[klimadaten]"},
        {DID_SNK, CTsmVariant(1.5f), "neustadt 12345 (d)snk=1.500000", "[klimadaten]"},
        {DID_KlimaortAnzeigen, CTsmVariant(true), "neustadt 12345 (d)anz=1", "[klimadaten]"},
        {DID_KlimaortWetterort, CTsmVariant(CTsmString(u"W1")), "neustadt 12345 (d)wort=W1", "[klimadaten]"},
        {DID_KlimaortBodenort, CTsmVariant(CTsmString(u"B1")), "neustadt 12345 (d)bort=B1", "[klimadaten]"},
        {DID_KlimaortSonnenort, CTsmVariant(CTsmString(u"S1")), "neustadt 12345 (d)sort=S1", "[klimadaten]"},
        {DID_SonnenortAnzeigen, CTsmVariant(true), "neustadt 12345 (d)anz=1", "[sonnendaten]"},
        {DID_Sonnenstunden, CTsmVariant(CTsmString(u"1#2#")), "neustadt 12345 (d)=1#2#", "[sonnendaten]"},
        {DID_Bodentemperaturen, CTsmVariant(CTsmString(u"5#")), "neustadt 12345 (d)=5#", "[bodendaten]"},
        {DID_Kuehldaten, CTsmVariant(CTsmString(u"k")), "neustadt 12345 (d)=k", "[kuehldaten]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CTsmwert before = provider().getWert(ort, c.id);
        CTsmwert w(c.value.GetTsmType());
        w = c.value;
        provider().saveWert(ort, c.id, w);
        EXPECT_FALSE(w.changed());
        const QString file = lines(QStringLiteral("tsmdaten.bib"));
        const qsizetype at = file.indexOf(QLatin1String(c.section) + QLatin1Char('\n'));
        ASSERT_GE(at, 0);
        // The section ends at the next opening bracket or, if there is none, at the end of the
        // file, where mid() with -1 takes the rest.
        const qsizetype end = file.indexOf(QLatin1Char('['), at + 1);
        EXPECT_TRUE(
            file.mid(at, end < 0 ? -1 : end - at).contains(QLatin1String(c.line) + QLatin1Char('\n')));
        // Read back through the provider and compared as CTsmVariant, so type conversion on the
        // way to the file and back must not alter the value.
        EXPECT_TRUE(static_cast<const CTsmVariant&>(provider().getWert(ort, c.id)) == c.value);
    }
    EXPECT_FLOAT_EQ(provider().getWert(CTsmString(u"Berlin (D)"), DID_NAT).GetFloatVal(), 1000.0f);
    // The values of records: the heat sources through the project's heat-source record.
    EXPECT_EQ(provider().getWert(CTsmString(u"Haus Eins"), DID_KQuelle1Name).GetStringVal(),
              QStringLiteral("Sonde A"));
    EXPECT_EQ(provider().getWert(CTsmString(u"Haus Eins"), DID_KQuelle2Name).GetStringVal(),
              QStringLiteral("Kollektor B"));
    EXPECT_TRUE(provider().istWertVorhanden(CTsmString(u"Kombi Eins"), DID_QuellMediumIdx));
    EXPECT_FALSE(provider().istWertVorhanden(CTsmString(u"Haus Eins"), DID_QuellMediumIdx));

    // Each of the three methods knows its own set of ids and raises an error for one outside it.
    // The text expected in the box names the method that refused.
    CTsmwert w(CTsmString(u"x"));
    expectLibraryError([&] { provider().saveWert(ort, DID_daten, w); }, kSwitchWrong,
                       "CTsmdatenProvider::saveWert");
    expectLibraryError([&] { provider().getWert(ort, DID_HeizVorlauf); }, kSwitchWrong,
                       "CTsmdatenProvider::getWert");
    expectLibraryError([&] { provider().istWertVorhanden(ort, DID_Waermeleitzahl); }, kSwitchWrong,
                       "CTsmdatenProvider::istWertVorhanden");
}

TEST_F(ProviderTest, CollectorData)
{
    open(1);
    struct Case {
        const char16_t* daten;
        float w1, w2;
        // Null when the data are accepted; otherwise two boxes and an exception are expected.
        const char* inner; // the first box when the data are refused
    };
    // A # ends each number. "5.2#" leaves the second value 0, "#0.8" the first. Reading stops at
    // the first character that is no part of a number: "5.2abc" gives 5.2 and "x" gives 0. Without
    // any # the data are malformed, as is 1e999, which is too large for a float. An empty text
    // counts as missing.
    const Case cases[] = {
        {u"5.2#0.8#", 5.2f, 0.8f, nullptr},
        {u"5.2#", 5.2f, 0, nullptr},
        {u"#0.8", 0, 0.8f, nullptr},
        {u"5.2abc#x#", 5.2f, 0, nullptr},
        {u"5.2", 0, 0, "Collector data of 'K' are malformed."},
        {u"1e999#1#", 0, 0, "Collector data of 'K' are malformed."},
        {u"", 0, 0, "Collector data of 'K' are missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.daten).toStdString());
        // Each round overwrites the same entry of section K, so one collector serves all rows.
        IGlobal::WriteIniString(CTsmString(u"K"), CTsmString(u"daten"), CTsmString(c.daten), 0);
        structKollDaten d;
        // Preset so that the 0 expected after a refusal proves that the method clears the value
        // before it throws.
        d.fKollWert1 = 7;
        if (c.inner) {
            testUi().expectBox(fw::IDOK, QLatin1String(c.inner));
            testUi().expectBox(
                fw::IDOK, QStringLiteral("Could not compute results\n(TsmdatenProvider::KollektorDaten)"));
            EXPECT_THROW(provider().getKollektorDaten(CTsmString(u"K"), d), fw::UserException);
        } else {
            provider().getKollektorDaten(CTsmString(u"K"), d);
        }
        EXPECT_FLOAT_EQ(d.fKollWert1, c.w1);
        EXPECT_FLOAT_EQ(d.fKollWert2, c.w2);
    }
    structKollDaten d;
    provider().getKollektorDatenPv(CTsmString(u"Kollektor A_(bib)"), d);
    EXPECT_FLOAT_EQ(d.fPvWert1, 250.0f);
    EXPECT_EQ(d.uPvWert2, 12u);
    // An empty name is refused with boxes of its own, and the wording differs between the two
    // kinds of collector.
    testUi().expectBox(fw::IDOK, QStringLiteral("Solar collector without a name"));
    testUi().expectBox(fw::IDOK, QStringLiteral("(TsmdatenProvider::KollektorDaten)"));
    EXPECT_THROW(provider().getKollektorDaten(CTsmString(), d), fw::UserException);
    testUi().expectBox(fw::IDOK, QStringLiteral("No name given for the photovoltaic collector."));
    testUi().expectBox(fw::IDOK, QStringLiteral("(TsmdatenProvider::KollektorDatenPv)"));
    EXPECT_THROW(provider().getKollektorDatenPv(CTsmString(), d), fw::UserException);
}

TEST_F(ProviderTest, BadNamesAndUnknownSections)
{
    open(1);
    TestConsumer a;
    expectLibraryError([&] { provider().fill(a, CTsmString()); }, QStringLiteral("Exception"), "");
    expectLibraryError([&] { provider().getWerte(CTsmString(u"Unbekannt")); }, QStringLiteral("Exception"),
                       "");
    expectLibraryError([&] { provider().resetWerte(CTsmString(u"Unbekannt")); }, QStringLiteral("Exception"),
                       "");
    expectLibraryError([&] { provider().addToListe(LIST_KLIMAORTE, CTsmString()); },
                       QStringLiteral("Exception"), "");
    // Freeing a record that is not cached is accepted silently, unlike reading or resetting one.
    provider().freeWerteListe(CTsmString(u"Unbekannt"));

    // Cached names are exact: another spelling is another record.
    TestConsumer b(CWordArray{DID_NormwaermeBedarf});
    provider().fill(b, CTsmString(u"Haus Eins"));
    expectLibraryError([&] { provider().getWerte(CTsmString(u"haus eins")); }, QStringLiteral("Exception"),
                       "");
    // getWerte looks only in the cache: once freed, the name fails although its section is still
    // in the library. A new fill() would be needed to load it.
    provider().freeWerteListe(CTsmString(u"Haus Eins"));
    expectLibraryError([&] { provider().getWerte(CTsmString(u"Haus Eins")); }, QStringLiteral("Exception"),
                       "");

    provider().addToListe(LIST_KLIMAORTE, CTsmString(u"Neuort (D)"));
    // The new entry is in the file without a separate write call. List entries keep their case,
    // unlike keys.
    EXPECT_TRUE(lines(QStringLiteral("tsmdaten.bib")).contains(QStringLiteral("Neuort (D)\n")));
    CTsmStringArray names;
    provider().getListe(names, LIST_KLIMAORTE, 1, nullptr, 0);
    EXPECT_TRUE(names.contains(CTsmString(u"Neuort (D)")));

    // A list from a state without files ends in 3112 with the detail of text 3412.
    CTsmglobApp::install(std::make_unique<CTsmglobApp>());
    testUi().expectBox(fw::IDOK, QStringLiteral("Module 'Global' not initialized !"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Error in interface of module 'Global'"));
    testUi().expectBox(fw::IDOK, QStringLiteral("Required data not loaded\n(List from database)"));
    EXPECT_THROW(provider().getListe(names, LIST_KLIMAORTE, 1, nullptr, 0), fw::UserException);
    // The list still held the places of the previous call, so a failed getListe must empty it and
    // not leave old names behind.
    EXPECT_TRUE(names.isEmpty());
}

} // namespace
