#include "textidscan.h"
#include "langresource.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using restest::TextIdUse;

TEST(TextIdScanTest, FindsTheCallsThatTakeATextId)
{
    struct Case {
        const char* code;
        std::vector<unsigned> ids; // language-text ids found, in order
        std::vector<unsigned> strings;
    };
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
         {3105, 3260},
         {}},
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
        for (const TextIdUse& use : restest::scanTextIds(QString::fromUtf8(c.code), QStringLiteral("x.cpp")))
            (use.kind == TextIdUse::LanguageText ? ids : strings).push_back(use.id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(strings, c.strings);
    }
}

TEST(TextIdScanTest, EveryTextIdUsedInTheCodeIsInTheEnglishLibrary)
{
    const auto module = restest::loadLibrary(QStringLiteral("tsmeditreseng.so"));
    const auto bytes = module->find("LNG", 250);
    ASSERT_TRUE(bytes.has_value());
    const std::map<unsigned, QString> english = restest::parseLanguageTable(*bytes);
    ASSERT_FALSE(english.empty());

    const auto uses = restest::scanSourceFolders(
        QStringLiteral(TSM_SOURCE_DIR),
        {QStringLiteral("datalib"), QStringLiteral("app"), QStringLiteral("framework")});
    for (const TextIdUse& use : uses) {
        if (use.kind == TextIdUse::LanguageText)
            EXPECT_TRUE(english.count(use.id))
                << use.where.toStdString() << ": text " << use.id << " is not in the English language table";
        else
            EXPECT_TRUE(module->find("STRING", use.id).has_value())
                << use.where.toStdString() << ": string resource " << use.id << " is missing";
    }
}

} // namespace
