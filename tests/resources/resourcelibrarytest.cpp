/*
 * Checks the three built language libraries against each other and against fixed expectations.
 * Resources are read partly straight from a loaded module, through find, and partly through the
 * program's own route, for which the module must first be made the current one. The English
 * library, first in the list, is the reference the other language tables are measured by.
 */
#include "langresource.h"

#include <datalib/resmanager.h>
#include <datalib/tsmstring.h>
#include <framework/resourcemodule.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLibrary>

#include <map>
#include <set>

namespace {

using restest::loadLibrary;

// One row per library, with what differs between them; the tests loop over the rows and name the
// file in their traces.
struct Language {
    const char* file;
    const char* title; // string 128
    unsigned lng;      // the id of its language table
};
// English has to stay first, because the tests take kLanguages[0] as the reference and check fixed
// English texts against it.
const Language kLanguages[] = {
    {"tsmeditreseng.so", "Tesmar - Calculation and Optimization of Heat Pump Systems", 250},
    {"tsmeditres.so", "Tesmar - Berechnung und Optimierung von Wärmepumpenanlagen", 249},
    {"tsmeditresita.so", "Tesmar - Calcolo e ottimizzazione di impianti a pompa di calore", 251},
};

// The current module and the loaded language table are shared by the whole process, so each test
// must leave them cleared for the next.
class ResourceLibraryTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Runs after a failed ASSERT too, which leaves the test body early. The table is released
        // before the module it was loaded from is dropped.
        CResManager::freeRes();
        fw::setCurrentResourceModule(nullptr);
    }
};

// The parsed map holds its own strings, so it stays valid after the module is gone; callers may
// pass a module that lives just for the one expression.
std::map<unsigned, QString> table(const fw::ResourceModule& module, unsigned lng)
{
    const auto bytes = module.find("LNG", lng);
    if (!bytes) {
        ADD_FAILURE() << "no LNG " << lng;
        return {};
    }
    return restest::parseLanguageTable(*bytes);
}

TEST_F(ResourceLibraryTest, EveryLibraryExportsItsLookUpAndVersion)
{
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.file);
        const auto version = fw::libraryFileVersion(restest::libraryPath(lang.file));
        // The first number packs major and minor version into its upper and lower 16 bits: 4 and 7
        // give 0x00040007. The second holds the remaining two parts, both 0.
        ASSERT_TRUE(version.has_value());
        // Start-up needs at least 4.7.0.0 of its resource library.
        EXPECT_EQ(version->first, (4u << 16) | 7u);
        EXPECT_EQ(version->second, 0u);

        // The raw entry point answers a missing resource and bad arguments with 0 and no data.
        QLibrary lib(restest::libraryPath(lang.file));
        ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
        auto find = reinterpret_cast<TsmFindResourceFn>(lib.resolve("tsm_find_resource"));
        ASSERT_NE(find, nullptr);
        // Both outputs start with values that are neither null nor 0, so the checks after the
        // failed look-up prove that the call itself clears them.
        const void* data = &lib;
        unsigned size = 7;
        EXPECT_EQ(find("LNG", lang.lng + 10, &data, &size), 0);
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(find(nullptr, lang.lng, &data, &size), 0);
        EXPECT_EQ(find("LNG", lang.lng, nullptr, &size), 0);
        // The type name is case-sensitive: "lng" must not find what "LNG" finds.
        EXPECT_EQ(find("lng", lang.lng, &data, &size), 0);
        EXPECT_EQ(find("LNG", lang.lng, &data, &size), 1);
        EXPECT_NE(data, nullptr);
        // A table of just 2 bytes would be a byte-order mark with no text behind it.
        EXPECT_GT(size, 2u);
    }
}

// A translation must offer the same ids as English and take the same arguments. English is
// compared with itself as well, which costs little and still checks its texts for emptiness.
TEST_F(ResourceLibraryTest, LanguageTablesHoldTheSameIdsAndConversions)
{
    const auto english = table(*loadLibrary(kLanguages[0].file), kLanguages[0].lng);
    ASSERT_FALSE(english.empty());
    // The map is sorted, so its first entry has the lowest id.
    EXPECT_EQ(english.begin()->first, 3001u);
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.file);
        const auto other = table(*loadLibrary(lang.file), lang.lng);
        // Ids are collected first and reported once per direction with the lowest one, instead of
        // one failure for each id.
        std::set<unsigned> missing, extra;
        for (const auto& [id, text] : english)
            if (!other.count(id))
                missing.insert(id);
        for (const auto& [id, text] : other)
            if (!english.count(id))
                extra.insert(id);
        EXPECT_TRUE(missing.empty()) << "missing ids, first " << (missing.empty() ? 0 : *missing.begin());
        EXPECT_TRUE(extra.empty()) << "extra ids, first " << (extra.empty() ? 0 : *extra.begin());
        for (const auto& [id, text] : other) {
            const auto en = english.find(id);
            // An id unknown to English is already reported as extra and has nothing to be compared
            // with.
            if (en == english.end())
                continue;
            EXPECT_FALSE(text.trimmed().isEmpty()) << "id " << id << " is empty";
            // Order counts, not just the set: printf takes its arguments by position, so "%s %d"
            // translated as "%d %s" would read the wrong types.
            EXPECT_EQ(restest::conversions(text).join(u' ').toStdString(),
                      restest::conversions(en->second).join(u' ').toStdString())
                << "id " << id << ": " << text.toStdString();
            // The search is for a backslash followed by the letter n, as the parsed table still
            // holds its escapes unexpanded.
            EXPECT_EQ(text.count(u"\\n"), en->second.count(u"\\n")) << "line breaks of id " << id;
            EXPECT_EQ(text.count(u"\\t"), en->second.count(u"\\t")) << "tabs of id " << id;
        }
    }
}

TEST_F(ResourceLibraryTest, LanguageTableLoadsThroughTheResManager)
{
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.file);
        const auto module = loadLibrary(lang.file);
        const auto texts = table(*module, lang.lng);
        ASSERT_GE(texts.size(), 2u);
        // The order matters: setLang gets its table from the current module, so the module has to
        // be set first and the look-ups come last.
        fw::setCurrentResourceModule(module);
        CResManager::setLang(lang.lng);
        EXPECT_TRUE(CResManager::hasLangRes());
        // The lowest and highest id are looked up as samples, so a table cut short at either end
        // would show.
        const auto& [firstId, firstText] = *texts.begin();
        const auto& [lastId, lastText] = *texts.rbegin();
        // getLangText is expected to give the text just as the table holds it, escapes included,
        // while LoadStringW below gives real line breaks.
        EXPECT_EQ(QString(CResManager::getLangText(firstId)).toStdString(), firstText.toStdString());
        EXPECT_EQ(QString(CResManager::getLangText(lastId)).toStdString(), lastText.toStdString());
        // The program's name is the same in every language; escapes become real line breaks.
        EXPECT_EQ(QString(CResManager::getLangText(3168)).toStdString(), "Tesmar");
        CTsmString text;
        ASSERT_TRUE(text.LoadStringW(3260));
        EXPECT_TRUE(text.contains(u"\r\n")) << text.toStdString();
        CResManager::freeRes();
    }
    const auto english = loadLibrary(kLanguages[0].file);
    fw::setCurrentResourceModule(english);
    // The fixed texts are English, so the English table is loaded again after the loop has freed
    // the last one.
    CResManager::setLang(250);
    EXPECT_EQ(QString(CResManager::getLangText(3102)).toStdString(), "File not found");
    EXPECT_EQ(QString(CResManager::getLangText(3277)).toStdString(),
              "Name '%s'\\nis already used or not allowed!");
    EXPECT_EQ(QString(CResManager::getLangText(4511)).toStdString(), "Help\\tF1");
}

TEST_F(ResourceLibraryTest, StringResourcesAreUtf16WithoutByteOrderMark)
{
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.file);
        fw::setCurrentResourceModule(loadLibrary(lang.file));
        CTsmString title;
        EXPECT_TRUE(title.LoadStringMFC(128));
        EXPECT_EQ(title.toStdString(), lang.title);
        CTsmString docTemplate;
        EXPECT_TRUE(docTemplate.LoadStringMFC(129));
        // The document template is one string of seven fields separated by line feeds. The first
        // is empty in the English library, which is why the program's name is looked for at index
        // 1.
        const QStringList parts = docTemplate.split(u'\n');
        // Has to be an ASSERT, as the fields are then read by index.
        ASSERT_EQ(parts.size(), 7) << docTemplate.toStdString();
        EXPECT_EQ(parts[1].toStdString(), "Tesmar");
        EXPECT_EQ(parts[4].toStdString(), ".TSD");
        EXPECT_EQ(parts[5].toStdString(), "Tesmar.Document");
        EXPECT_FALSE(fw::loadResourceString(57345).isEmpty());
        // A mark left at the front would show up as the character U+FEFF in the title.
        EXPECT_NE(title.front(), QChar(0xFEFF));
    }
    fw::setCurrentResourceModule(loadLibrary(kLanguages[0].file));
    EXPECT_EQ(fw::loadResourceString(129).toStdString(),
              "\nTesmar\nTesmar\nDateityp Tesmar-Daten (*.tsd)\n.TSD\nTesmar.Document\nTesmar Document");
    EXPECT_EQ(fw::loadResourceString(57345).toStdString(), "Press F1 to start help");
}

TEST_F(ResourceLibraryTest, PicturesIconsAndAnimationLoad)
{
    // With the two runs added below, 9 ids from 219 to 227 and 10 from 298 to 307, 36 pictures are
    // checked in each library.
    std::vector<unsigned> bitmaps = {160, 171, 193, 194, 197, 230, 231,  232, 233,
                                     234, 235, 236, 238, 243, 345, 5196, 5197};
    for (unsigned id = 219; id <= 227; ++id)
        bitmaps.push_back(id);
    for (unsigned id = 298; id <= 307; ++id)
        bitmaps.push_back(id);
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.file);
        const auto module = loadLibrary(lang.file);
        for (unsigned id : bitmaps) {
            const auto bytes = module->find("BITMAP", id);
            ASSERT_TRUE(bytes.has_value()) << "BITMAP " << id;
            // The format is named, so the bytes must decode as a BMP and the picture does not pass
            // as some other type.
            const QImage image = QImage::fromData(*bytes, "BMP");
            EXPECT_FALSE(image.isNull()) << "BITMAP " << id;
        }
        // Dereferenced without a check because 243 is in the list above, where a missing picture
        // has already ended the test.
        const QImage splash = QImage::fromData(*module->find("BITMAP", 243), "BMP");
        EXPECT_GE(splash.width(), 400);
        EXPECT_GE(splash.height(), 250);
        for (unsigned id : {128u, 129u, 215u, 216u}) {
            const auto bytes = module->find("ICON", id);
            ASSERT_TRUE(bytes.has_value()) << "ICON " << id;
            EXPECT_FALSE(QImage::fromData(*bytes, "ICO").isNull()) << "ICON " << id;
        }
        const auto gif = module->find("GIF", 5019);
        ASSERT_TRUE(gif.has_value());
        // QBuffer works on a QByteArray it does not own, so the copy must outlive both the buffer
        // and the reader.
        QByteArray gifBytes = gif->toByteArray();
        QBuffer buffer(&gifBytes);
        QImageReader reader(&buffer, "GIF");
        int frames = 0;
        // Each read moves on to the next frame, and the loop ends at the first one that cannot be
        // read. More than one frame shows that the picture is animated.
        while (reader.canRead() && !reader.read().isNull())
            ++frames;
        EXPECT_GT(frames, 1);
    }
}

} // namespace
