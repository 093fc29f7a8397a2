/*
 * Checks the scanners for bare id numbers in two ways. Three tests feed them short pieces of
 * source text and compare the finds, flattened by one helper to "kind number line", with the
 * expected list in order. The last two run the same scanners over the real app and tests folders
 * and turn each find they look for into a test failure, so a newly written bare number breaks the
 * test run and the message tells where it stands.
 */
#include "bareidscan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using restest::BareId;

// The finds of one source text as "kind number line", in the order found.
std::vector<std::string> finds(const std::vector<BareId>& found)
{
    // Indexed by the enum value, so the names must stand in the order of BareId::Kind; a new kind
    // put in the middle of the enum would shift the names after it.
    static const char* const kinds[] = {"data", "option", "hint", "control", "command"};
    std::vector<std::string> out;
    for (const BareId& b : found)
        out.push_back(std::string(kinds[b.kind]) + ' ' + b.number.toStdString() + ' ' +
                      b.where.section(u':', 1).toStdString());
    // For "x.cpp:3" the section after the first colon is "3". This works because the fixed file
    // name the tests pass in holds no colon itself.
    return out;
}

// The expected order is part of the check. Finds come grouped by the form that matched, not by
// their place in the text: in the case with hint != 22 the 5 from toUpdateHint(5) stands last in
// the code but first in the list.
TEST(BareIdScanTest, FindsDataOptionAndHintNumbersWhereTheProgramHasNames)
{
    struct Case {
        const char* code;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"w = liste.getWert(static_cast<TKorvexDatenID>(1127));\nx = TKorvexDatenID(5) + (TKorvexDatenID)7;",
         {"data 1127 1", "data 5 2", "data 7 2"}},
        {"a = toDatenID(143); b = id(27u); c = toDatenID(DID_Boden1 + n); d = x.id(3); e = valid(4);",
         {"data 143 1", "data 27 1"}},
        {"m->GetLongOption(1300, v); m->SetOptionValue(OPT_RoderaProg, &t);\nm->GetFloatOption(\n  1296);",
         {"option 1300 1", "option 1296 3"}},
        {"constexpr uint16_t kOptNameZET = 1300; constexpr int kOptionen = 32830; "
         "auto o = static_cast<TOptionID>(1314);",
         {"option 1314 1", "option 1300 1", "command 32830 1"}},
        {"GetApp()->UpdateAlleDaten(50); KomponenteGeaendert(9, &name); UpdateAllViews(nullptr, 0, x);",
         {"hint 50 1", "hint 9 1", "hint 0 1"}},
        {"if (hint != 22 && 70 == lHint) t = toUpdateHint(5);", {"hint 5 1", "hint 22 1", "hint 70 1"}},
        {"KomponenteGeaendert(hintNummer(TUpdateHint::Haus), &haus); if (toUpdateHint(hint) == "
         "TUpdateHint::Alles) {}",
         {}},
        // Comments and texts are no code.
        {"// UpdateAlleDaten(50);\n/* id(3)\n */ s = u\"GetLongOption(1300)\"; c = '\"'; n = 1'000;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(finds(restest::scanBareIds(QString::fromUtf8(c.code), QStringLiteral("x.cpp"))), c.found);
    }
}

TEST(BareIdScanTest, FindsControlIdsWrittenAsNumbers)
{
    struct Case {
        const char* code;
        std::vector<std::string> found;
    };
    // The number has to stand where the call takes its control id. In waehle(page,
    // CWQ1Page::IDC_ART, 1) the 1 is another argument and in setItemText(&window, 1001, 3u) just
    // 1001 is expected. The 1100 after dialog.get() shows that nested parentheses must not end the
    // argument list early.
    const Case cases[] = {
        {"page->item<QLineEdit>(1274)->setText(t); EXPECT_EQ(dlg->itemText(1232), f);",
         {"control 1274 1", "control 1232 1"}},
        {"klicke(page, 5304); tippe(page, CHausPage::IDC_VORLAUF, QStringLiteral(\"50\"));\n"
         "waehle(page, CWQ1Page::IDC_ART, 1); fw::controlById(d, 2);",
         {"control 5304 1", "control 2 2"}},
        {"fw::setControlId(label, 1001); CTsmString::setItemText(&window, 1001, 3u);",
         {"control 1001 1", "control 1001 1"}},
        {"box->itemText(0); item->text(0); EXPECT_EQ(text(page, 1128), \"x\");", {"control 1128 1"}},
        {"fw::ddxText(dx, 4711, text); grid->CreateGrid(r, dialog.get(), 1100);",
         {"control 4711 1", "control 1100 1"}},
        {"klicke(page, CWWPage::IDC_VERLUSTDIALOG); dlg.item<QRadioButton>(kIds[2])->click();", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(finds(restest::scanLiteralControlIds(QString::fromUtf8(c.code), QStringLiteral("x.cpp"))),
                  c.found);
    }
}

TEST(BareIdScanTest, FindsCommandIdsWrittenAsNumbers)
{
    struct Case {
        const char* code;
        std::vector<std::string> found;
    };
    // The values sit around the limits of isCommandNumber: 57600 is 0xE100, the first standard
    // command, and counts, while 57345 is 0xE001, below it, and does not. 47000 lies above 0x8FFF
    // (36863) and so stays out too.
    const Case cases[] = {
        {"onCommand(32841, [] {}); onUpdate(ID_OPTIONEN, f);\nCDialogBefehle::RegistriereDokument(\n  32851, "
         "g, h);",
         {"command 32841 1", "command 32851 3"}},
        {"onCommandRange(57616, 57619, f); OpenProjekt(name, 32854); OpenProjekt(neu, 0);",
         {"command 57616 1", "command 57619 1", "command 32854 1"}},
        // Only a number where commands lie counts: calls by common names and constants hold others.
        {"fw::CommandRegistry::instance().post(32830); t.befehl(57600); befehle.state(59393);\n"
         "befehl(3, args); list.add(1); fw::loadResourceString(57345); Zeige<CAuswertDlg>(32853, f);\n"
         "onCommand(100, f); GetMessageString(4711);",
         {"command 32830 1", "command 57600 1", "command 59393 1", "command 32853 2"}},
        {"constexpr int kOptionen = 32830; constexpr unsigned kIdlePrompt = 57345, kVersion = 47000;\n"
         "enum : int { IDC_REPORT = 32856, IDC_JAZ = 1232, IDC_HILFE = fw::ID_HELP };",
         {"command 32830 1", "command 32856 2"}},
        {"onCommand(ID_FILE_NEW, f); execute(ID_REPORT_ERSTELLEN); // onCommand(32841, f);", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The scan returns data, option and hint finds as well, so the command ids are picked out
        // first, keeping their order.
        std::vector<BareId> commands;
        for (const BareId& b : restest::scanBareIds(QString::fromUtf8(c.code), QStringLiteral("x.cpp")))
            if (b.kind == BareId::CommandId)
                commands.push_back(b);
        EXPECT_EQ(finds(commands), c.found);
    }
}

// Wording for the failure messages, again indexed by BareId::Kind and bound to its order.
const char* const kKinds[] = {"data id", "option id", "update hint", "control id", "command id"};

TEST(BareIdScanTest, TheProgramNamesItsDataIdsOptionIdsHintsAndCommands)
{
    // The skip list is empty, so no file under app is exempt. Each find adds its own failure
    // without ending the test, which lets one run list them all.
    const auto found = restest::scanFolders(QStringLiteral(TSM_SOURCE_DIR), {QStringLiteral("app")}, {},
                                            restest::scanBareIds);
    for (const BareId& b : found)
        ADD_FAILURE() << b.where.toStdString() << ": " << kKinds[b.kind] << ' ' << b.number.toStdString()
                      << " is written as a number; use its name";
}

TEST(BareIdScanTest, TestsTakeControlIdsFromTheDialogsHeadersAndCommandsByName)
{
    // The tests folder holds this file too. Its sample calls do not count as finds because they
    // stand inside string literals, which the scan ignores; a sample written as real code would
    // fail here.
    const auto found = restest::scanFolders(QStringLiteral(TSM_SOURCE_DIR), {QStringLiteral("tests")}, {},
                                            restest::scanLiteralControlIds);
    for (const BareId& b : found)
        ADD_FAILURE() << b.where.toStdString() << ": control id " << b.number.toStdString()
                      << " is written as a number; name it in the dialog's header";
    // Of the general scan just the command ids matter for the tests; data ids, option ids and
    // hints written as numbers are let through.
    for (const BareId& b : restest::scanFolders(QStringLiteral(TSM_SOURCE_DIR), {QStringLiteral("tests")}, {},
                                                restest::scanBareIds))
        if (b.kind == BareId::CommandId)
            ADD_FAILURE() << b.where.toStdString() << ": command id " << b.number.toStdString()
                          << " is written as a number; use its name from app/frame/befehlsids.h";
}

} // namespace
