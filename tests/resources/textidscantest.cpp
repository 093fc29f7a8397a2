/*
 * Checks the id scanner on short snippets and then turns it on the project's own sources. The
 * snippet tests matter for the last test: a pattern that stopped matching would find nothing there
 * and let it pass. The last two tests read the language table from the English library, compare it
 * with the named ids in datalib/textids.h, and fail for each text id that the scanned folders
 * still write as a number.
 */
#include "textidscan.h"
#include "langresource.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>

namespace {

using restest::TextIdUse;

// Ids are compared in the order found, which follows the pattern table and then the routine
// arguments, not strictly the columns of the snippet.
TEST(TextIdScanTest, FindsTheCallsThatTakeATextId)
{
    struct Case {
        const char* code;
        std::vector<unsigned> ids; // language-text ids found, in order
        std::vector<unsigned> strings;
    };
    // The cases without ids are as important as the others. In setItemText just the third argument
    // counts, so the control number 1298 is left out. After "+=" exactly four digits are needed:
    // 3621 is taken, 12 and 20000 are not. In "MsgBox(id, 12, 2000)" 12 is too short and 2000 lies
    // below 3000.
    const Case cases[] = {
        {"s.LoadStringW(3102); s.LoadStringW(3103u, u\"x\");", {3102, 3103}, {}},
        {"msg.Format(3277, name);  text.Format(u\"%s\", a);", {3277}, {}},
        {"CTsmString caption(3168, u\"Tesmar\"); CTsmString(4722, nullptr)", {3168, 4722}, {}},
        {"CTsmString::setItemText(this, 1298, 3548); CTsmString::setItemText(page(), IDC_X, 4749, true);",
         {3548, 4749},
         {}},
        {"CTsmString::setItemText(this, 1298, u\"x\");", {}, {}},
        {"auto& t = CResManager::getLangText(3621);", {3621}, {}},
        {"ThrowFehler(3105, u\"CHaus2::init(1)\", 0); MsgBoxText(3260, 3168, MB_ICONINFORMATION);",
         {3105, 3260, 3168},
         {}},
        // Every number of the table's range among the arguments of an error or message routine.
        {"FehlerMsg2(3109, 3141); MsgBoxText(text, 3168u, fw::MB_OK);", {3109, 3141, 3168}, {}},
        {"GlobalMessageBox(3296u, 3168u, fw::MB_OK | fw::MB_ICONINFORMATION, nullptr);", {3296, 3168}, {}},
        {"ThrowFehler(txt::NoResults, u\"Step 2000\"); MsgBox(id, 12, 2000);", {}, {}},
        {"name = CTsmString::languageText(3812) + u\"_\";", {3812}, {}},
        {"text += 3621;  count += 12;  total += 20000;", {3621}, {}},
        {"constexpr unsigned kTextFileNotFound = 3102; const int dialogId = 130;", {3102}, {}},
        {"static const unsigned int kPromptTextId = 4359;", {4359}, {}},
        {"title.LoadStringMFC(128);", {}, {128}},
        {"// s.LoadStringW(3999) in a comment", {}, {}},
        {"s.Format(0, detail); s.LoadStringW(id);", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<unsigned> ids, strings;
        for (const TextIdUse& use :
             restest::scanTextIds(QString::fromUtf8(c.code), QStringLiteral("x.cpp"))) {
            // kTextFileNotFound = 3102 is found as a language text and also as a number constant.
            // Without this filter it would appear twice in ids; the next test covers that kind by
            // itself.
            if (use.kind != TextIdUse::NumberConstant)
                (use.kind == TextIdUse::LanguageText ? ids : strings).push_back(use.id);
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(strings, c.strings);
    }
}

TEST(TextIdScanTest, ConstantsOfTheTablesRangeMayBeTextIds)
{
    // 3091 and 5019u are taken. 2999 has four digits but is below 3000, 25 is too short, and "int
    // x = 3091" is no constant, so a second 3091 in the result would mean that plain variables are
    // counted.
    std::vector<unsigned> found;
    for (const TextIdUse& use : restest::scanTextIds(
             QStringLiteral("constexpr unsigned int kNoProject = 3091; static const int kLimit = 2999;\n"
                            "inline constexpr unsigned kGif = 5019u; const int kTimer = 25; int x = 3091;"),
             QStringLiteral("x.cpp"))) {
        if (use.kind == TextIdUse::NumberConstant)
            found.push_back(use.id);
    }
    EXPECT_EQ(found, (std::vector<unsigned>{3091, 5019}));
}

TEST(TextIdScanTest, ReadsTheNamedIds)
{
    // Of the five lines, the second and third have the strict form, the fourth declares an id in
    // another form, and the namespace lines give no entry. The differing spaces before the comment
    // are part of the check.
    const auto ids = restest::readNamedTextIds(
        QStringLiteral("namespace txt {\n"
                       "inline constexpr unsigned NoResults = 3122; // \"Could not compute results\"\n"
                       "inline constexpr unsigned UsedBy = 3340;    // \"%s '%s'\\nis used by...\"\n"
                       "constexpr unsigned int kOther = 3105;\n"
                       "} // namespace txt\n"),
        QStringLiteral("ids.h"));
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0].name, "NoResults");
    EXPECT_EQ(ids[0].id, 3122u);
    EXPECT_EQ(ids[0].wording, "Could not compute results");
    // The wording holds a backslash and an n, as in the header's source, not a line break.
    EXPECT_EQ(ids[1].wording, "%s '%s'\\nis used by...");
    EXPECT_EQ(ids[1].where, "ids.h:3");
    // Another form of declaration is reported without a name.
    EXPECT_TRUE(ids[2].name.isEmpty());
    EXPECT_EQ(ids[2].where, "ids.h:4");
}

TEST(TextIdScanTest, EveryNamedIdIsInTheEnglishLibraryWithItsWording)
{
    const auto module = restest::loadLibrary(QStringLiteral("tsmeditreseng.so"));
    const auto bytes = module->find("LNG", 250);
    // Must hold before *bytes is read, since an empty optional has no value to parse.
    ASSERT_TRUE(bytes.has_value());
    const std::map<unsigned, QString> english = restest::parseLanguageTable(*bytes);
    ASSERT_FALSE(english.empty());

    // TSM_SOURCE_DIR has to be a string literal, because it is joined with the path at compile
    // time.
    QFile header(QStringLiteral(TSM_SOURCE_DIR "/datalib/textids.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const auto ids = restest::readNamedTextIds(QString::fromUtf8(header.readAll()), "datalib/textids.h");
    // Without a lower bound, a header from which nothing could be read would pass, the loop below
    // having nothing to check.
    ASSERT_GT(ids.size(), 100u);
    std::set<unsigned> numbers;
    std::set<QString> names;
    // Ids must rise strictly from here, so an id of 0 fails as well as one that equals or falls
    // below its predecessor.
    unsigned previous = 0;
    for (const auto& named : ids) {
        SCOPED_TRACE(named.where.toStdString());
        // Ends the test at the first line in another form: such an entry has id 0 and no wording,
        // and the checks below would just add misleading failures.
        ASSERT_FALSE(named.name.isEmpty()) << "not of the form of the named ids";
        // One name for each text, one text for each name, in id order.
        EXPECT_TRUE(numbers.insert(named.id).second) << "text " << named.id << " named twice";
        EXPECT_TRUE(names.insert(named.name).second) << named.name.toStdString() << " twice";
        EXPECT_GT(named.id, previous) << "out of id order";
        previous = named.id;
        const auto text = english.find(named.id);
        if (text == english.end()) {
            ADD_FAILURE() << "text " << named.id << " is not in the English language table";
            continue;
        }
        // A wording that ends in dots may be a shortened one or the full text. If it differs from
        // the table, the three dots are taken off and the rest must begin the table's text: "Could
        // not..." fits "Could not compute results". All other wordings must be equal.
        if (named.wording.endsWith(u"...") && named.wording != text->second)
            EXPECT_TRUE(text->second.startsWith(named.wording.chopped(3)))
                << named.wording.toStdString() << " does not begin " << text->second.toStdString();
        else
            EXPECT_EQ(named.wording, text->second);
    }
}

TEST(TextIdScanTest, TextIdsAreUsedByNameOnly)
{
    const auto module = restest::loadLibrary(QStringLiteral("tsmeditreseng.so"));
    const auto bytes = module->find("LNG", 250);
    ASSERT_TRUE(bytes.has_value());
    const std::map<unsigned, QString> english = restest::parseLanguageTable(*bytes);
    // The header of named ids is left out because its declarations are the one place where the
    // numbers belong. The tests are not among the folders, so the numbers in the snippets above do
    // not count.
    const auto uses = restest::scanSourceFolders(
        QStringLiteral(TSM_SOURCE_DIR),
        {QStringLiteral("datalib"), QStringLiteral("app"), QStringLiteral("framework")},
        {QStringLiteral("datalib/textids.h")});
    for (const TextIdUse& use : uses) {
        // String resources may be written as numbers; they just have to exist in the library.
        if (use.kind == TextIdUse::StringResource) {
            EXPECT_TRUE(module->find("STRING", use.id).has_value())
                << use.where.toStdString() << ": string resource " << use.id << " is missing";
        } else if (use.kind == TextIdUse::LanguageText || english.count(use.id)) {
            // A language text written as a number fails whether or not the table holds it. A
            // number constant fails only if the English table has that id, so a limit of 5000
            // passes as long as no text 5000 exists.
            ADD_FAILURE() << use.where.toStdString() << ": text " << use.id
                          << " is written as a number; name it in datalib/textids.h";
        }
    }
}

} // namespace
