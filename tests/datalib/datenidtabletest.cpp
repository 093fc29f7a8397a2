/*
 * Holds the library's table of data ids against a text fixture, row by row. The fixture is parsed
 * into rows, and each row is compared with the key lookup, the value factory and the info table;
 * afterwards ids outside the fixture must be refused by all three. Two smaller tests cover when
 * the factory picks up the soil name from the language texts and a few spelled-out defaults. The
 * factory's functions are static, yet the soil name depends on a factory object having been
 * created first.
 */
#include "libraryerror.h"
#include "support/englishtexts.h"

#include <datalib/tsmwerteliste.h>
#include <datalib/tsmwertfabrik.h>

#include <QFile>
#include <QStringList>

#include <set>

namespace {

// One row of the data-id table as written in the fixture: "| id | key | tag | default | persistent |".
struct Row {
    int id;
    QString key; // empty: no key
    QString tag;
    QString def;
    QString persistent;
};

// A fixture that can't be opened gives an empty list rather than a crash; the caller's check of
// the row count then stops the test.
std::vector<Row> readTable()
{
    QFile file(QStringLiteral(TSM_FIXTURES_DIR "/datenids.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<Row> rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The first line holds the column titles and is skipped.
    for (const QString& line : lines.mid(1)) {
        QStringList cells = line.split(u'|');
        // The bars at both ends of a line yield an empty first and last cell, so five columns
        // split into seven cells and the data sits in cells 1 to 5.
        EXPECT_EQ(cells.size(), 7) << line.toStdString();
        if (cells.size() != 7)
            continue;
        for (QString& c : cells)
            c = c.trimmed();
        Row r{cells[1].toInt(), cells[2], cells[3], cells[4], cells[5]};
        // A key is written with one enclosing character on each side, which is cut off: a cell of
        // 10 characters gives a key of 8.
        r.key = r.key == "(none)" ? QString() : r.key.mid(1, r.key.size() - 2);
        rows.push_back(r);
    }
    return rows;
}

class DatenIdTableTest : public EnglishTextsTest {};

TEST_F(DatenIdTableTest, EveryRowHasItsKeyTypeDefaultAndPersistence)
{
    CTsmwertFabrik factory;
    const QString soil = QStringLiteral("gravel (average wet)_(bib)");
    EXPECT_EQ(CTsmwertFabrik::standardSoilName(), soil);

    const std::vector<Row> rows = readTable();
    // These stop the test at once, since a loop over an empty or short table would pass without
    // checking much.
    ASSERT_EQ(rows.size(), 393u);
    ASSERT_EQ(datenInfoTable().size(), rows.size());
    std::set<int> listed;
    int transient = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        listed.insert(r.id);
        const TKorvexDatenID id = toDatenID(r.id);
        ASSERT_NE(findDatenInfo(id), nullptr);

        // Key and value are checked separately because an id can have a key and still have no
        // value.
        if (r.key.isEmpty())
            expectLibraryError([&] { CTsmwerteListe::getKey(id); }, kSwitchWrong,
                               QStringLiteral("CTsmwerteListe::getKey: %1").arg(r.id));
        else
            EXPECT_EQ(CTsmwerteListe::getKey(id), r.key);

        if (r.tag == "none") {
            EXPECT_EQ(r.def, "none");
            expectLibraryError([&] { CTsmwertFabrik::createWert(id); }, kSwitchWrong,
                               QStringLiteral("CTsmwertFabrik::createWert: %1").arg(r.id));
            continue;
        }
        const auto w = CTsmwertFabrik::createWert(id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetTsmType(), r.tag.toInt());
        EXPECT_FALSE(w->changed());
        // The cast compares only the variant part of the new value with its default.
        EXPECT_EQ(w->getDefault(), static_cast<const CTsmVariant&>(*w));
        EXPECT_EQ(w->isPersistent(), r.persistent == "yes");
        transient += w->isPersistent() ? 0 : 1;
        switch (r.tag.toInt()) {
        case TSM_FLOAT:
            EXPECT_EQ(w->GetFloatVal(), r.def.toFloat());
            break;
        case TSM_STRING:
            // A default of empty text still counts as a set value, so IsEmpty is false for it too.
            EXPECT_FALSE(w->IsEmpty());
            EXPECT_EQ(w->GetStringVal(), r.def == "standard soil name" ? soil : QString());
            // Without this, an unknown word in the fixture would be taken for an empty default.
            EXPECT_TRUE(r.def == "standard soil name" || r.def == "empty");
            break;
        case TSM_UINT:
            EXPECT_EQ(w->GetUIntVal(), r.def.toUInt());
            break;
        case TSM_INT:
            EXPECT_EQ(w->GetIntVal(), r.def.toInt());
            break;
        case TSM_BOOL:
            EXPECT_TRUE(r.def == "true" || r.def == "false");
            EXPECT_EQ(w->GetBoolVal(), r.def == "true");
            break;
        default:
            ADD_FAILURE() << "tag " << r.tag.toStdString();
        }
    }
    // Rows without a value left the loop earlier and aren't counted here.
    EXPECT_EQ(transient, 29);

    // Every other id is not valid: no key and no value.
    for (int id = -2; id <= 1500; ++id) {
        if (listed.count(id))
            continue;
        SCOPED_TRACE(id);
        const TKorvexDatenID bad = toDatenID(id);
        EXPECT_EQ(findDatenInfo(bad), nullptr);
        expectLibraryError([&] { CTsmwerteListe::getKey(bad); }, kSwitchWrong,
                           QStringLiteral("CTsmwerteListe::getKey: %1").arg(id));
        expectLibraryError([&] { CTsmwertFabrik::createWert(bad); }, kSwitchWrong,
                           QStringLiteral("CTsmwertFabrik::createWert: %1").arg(id));
    }
}

TEST_F(DatenIdTableTest, TheSoilNameIsFixedWhenTheFactoryIsCreated)
{
    // The two texts are joined with an underscore to form the soil's name.
    CResManager::setEntry(3620, QStringLiteral("Kies (mittel feucht)"));
    CResManager::setEntry(3621, QStringLiteral("(Bib)"));
    CTsmwertFabrik factory;
    CResManager::setEntry(3620, QStringLiteral("ghiaia"));
    // Calling init with a language keeps the name taken at creation, so the text changed just
    // before doesn't show yet.
    factory.init(USERLANG_ITALIENISCH);
    EXPECT_EQ(CTsmwertFabrik::createWert(DID_Boden1)->GetStringVal(), "Kies (mittel feucht)_(Bib)");
    EXPECT_EQ(CTsmwertFabrik::createWert(DID_Boden2)->GetStringVal(), "");
    // The value the provider copies follows the factory's name, made before it changed or not.
    EXPECT_EQ(CTsmwertFabrik::vorlage(DID_Boden1).GetStringVal(), "Kies (mittel feucht)_(Bib)");
    // Without an argument, init reads the texts again, and both new values and the template take
    // the changed name.
    factory.init();
    EXPECT_EQ(CTsmwertFabrik::createWert(DID_Boden1)->GetStringVal(), "ghiaia_(Bib)");
    EXPECT_EQ(CTsmwertFabrik::vorlage(DID_Boden1).GetStringVal(), "ghiaia_(Bib)");
}

TEST_F(DatenIdTableTest, FactoryExamples)
{
    struct Case {
        TKorvexDatenID id;
        CTsmVariant value;
        bool persistent;
    };
    const Case cases[] = {
        {DID_KFlaeche, CTsmVariant(5.2f), true},
        {DID_Waermeleitzahl, CTsmVariant(2.85f), false},
        {DID_GWDB, CTsmVariant(0.0005f), true},
        {DID_ADH, CTsmVariant(-1), true},
        {DID_MinLuftTemp, CTsmVariant(-16), true},
        {DID_NAT, CTsmVariant(1000.0f), true},
        {DID_FussbodenHeiz, CTsmVariant(true), true},
        {DID_LaufzeitHUP, CTsmVariant(5280u), true},
        {DID_AuslegungRuecklauf, CTsmVariant(28.0f), false},
    };
    for (const auto& c : cases) {
        const auto w = CTsmwertFabrik::createWert(c.id);
        EXPECT_EQ(*w, c.value) << c.id;
        EXPECT_EQ(w->getOriginal(), c.value) << c.id;
        EXPECT_EQ(w->isPersistent(), c.persistent) << c.id;
    }
    // 465 has a key but no value.
    EXPECT_EQ(CTsmwerteListe::getKey(DID_AbtauLeistung), "AbtauLeistung");
    expectLibraryError([] { CTsmwertFabrik::createWert(DID_AbtauLeistung); }, kSwitchWrong,
                       "CTsmwertFabrik::createWert: 465");
}

} // namespace
