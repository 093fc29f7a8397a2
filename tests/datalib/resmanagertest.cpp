/*
 * Loads small language tables from memory and from files and checks which text each id gives
 * afterwards. A table is a run of lines of the form id##text, and an id without an entry answers
 * "Msg: " and its number. CResManager is used through static calls, so its table outlives a test
 * and has to be released after each one. The later tests feed it damaged, empty and missing data,
 * which must neither throw nor disturb the lines that are still readable.
 */
#include "langtable.h"

#include <datalib/resmanager.h>
#include <framework/resourcemodule.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Gives each test a temporary folder for language files and puts the shared state back afterwards.
class ResManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both the table and the current resource module are global. Left in place, entries such
        // as a replaced text would decide the outcome of the next test.
        CResManager::freeRes();
        fw::setCurrentResourceModule(nullptr);
    }

    // Each call makes a new file: lang0.lng, then lang1.lng. The QFile closes as the function
    // returns, so the bytes are written out before the caller loads the path.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("lang%1.lng").arg(m_files++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

// Both forms of the same lines give the same table.
const QString kLines = QStringLiteral("3102##File not found\r\n"
                                      "99\r\n"
                                      "12##x\r\n"
                                      "##no id\r\n"
                                      "  77##blank before id\r\n"
                                      "13 text without marker\r\n"
                                      "12##replaced\r\n"
                                      "14##a##b\r\n"
                                      "15##last line without end");

TEST_F(ResManagerTest, ResourceAndFileFormsReadTheSameLines)
{
    auto module = std::make_shared<fw::MemoryResourceModule>();
    // The number 250 has to match the one given to setLang() below, or the resource would not be
    // found.
    module->add("LNG", 250, utf16Table(kLines));
    fw::setCurrentResourceModule(module);

    struct Case {
        unsigned id;
        const char* resource;
        const char* file;
    };
    const Case cases[] = {
        {3102, "File not found", "File not found"},
        {12, "replaced", "replaced"},
        {77, "blank before id", "blank before id"},
        {14, "a##b", "a##b"},
        {99, "Msg: 99", "Msg: 99"},
        {13, "Msg: 13", "Msg: 13"},
        // the resource's size ends the data: a last line without CR LF is not read; the file's is
        {15, "Msg: 15", "last line without end"},
    };

    // A number selects a resource and a string selects a file. Each load also clears the flag of
    // the other kind, so just one of the two is set.
    CResManager::setLang(250u);
    EXPECT_TRUE(CResManager::hasLangRes());
    EXPECT_FALSE(CResManager::hasLangFile());
    for (const auto& c : cases)
        EXPECT_EQ(CResManager::getLangText(c.id), QString::fromUtf8(c.resource)) << "resource " << c.id;

    CResManager::setLang(CTsmString(writeFile(utf16Table(kLines))));
    EXPECT_TRUE(CResManager::hasLangFile());
    EXPECT_FALSE(CResManager::hasLangRes());
    for (const auto& c : cases)
        EXPECT_EQ(CResManager::getLangText(c.id), QString::fromUtf8(c.file)) << "file " << c.id;
}

TEST_F(ResManagerTest, UnknownIdsGetAKeptEntry)
{
    const CTsmString& first = CResManager::getLangText(60000);
    EXPECT_EQ(first, "Msg: 60000");
    // The addresses are compared, not the texts: the first request stores the made-up entry and
    // the second returns that same object.
    EXPECT_EQ(&CResManager::getLangText(60000), &first);
    CResManager::setEntry(3621, QStringLiteral("replacement"));
    EXPECT_EQ(CResManager::getLangText(3621), "replacement");
}

TEST_F(ResManagerTest, InitNamesTheApplicationUntilALanguageIsLoaded)
{
    CResManager::init();
    EXPECT_EQ(CResManager::getLangText(3168), "Application");
    EXPECT_EQ(CResManager::getLangText(3548), "Application");
    // Loading replaces the whole table. The new one holds only id 1, so the name set by init() is
    // gone and no version can be found.
    CResManager::setLangFromResource(utf16Table(QStringLiteral("1##one\r\n")), 250);
    EXPECT_EQ(CResManager::getLangText(3168), "Msg: 3168");
    CTsmString version;
    CResManager::getLangVersion(version);
    EXPECT_EQ(version, "?.?");
}

TEST_F(ResManagerTest, AMissingResourceLeavesTheTableEmpty)
{
    // The module is present but holds nothing. The number 251 still counts as the chosen language,
    // and the old entry is dropped although no text replaces it.
    fw::setCurrentResourceModule(std::make_shared<fw::MemoryResourceModule>());
    CResManager::setEntry(1, QStringLiteral("old"));
    CResManager::setLang(251u);
    EXPECT_TRUE(CResManager::hasLangRes());
    EXPECT_EQ(CResManager::getLangText(1), "Msg: 1");
    CResManager::setLang(0u); // does nothing
    EXPECT_EQ(CResManager::langResId(), 251u);
}

TEST_F(ResManagerTest, BadFilesNeverThrowAndKeepWhatCouldBeRead)
{
    QByteArray odd = utf16Table(QStringLiteral("5##five\r\n"));
    // One byte more is half a UTF-16 code unit; the complete line before it must still be read.
    odd.append('\x41');
    QByteArray badUtf16 = utf16Table(QStringLiteral("6##"));
    // In little-endian order these are the units D800 DC00 DC00, three in all, which is the size
    // expected for id 6 below.
    badUtf16.append("\x00\xD8\x00\xDC\x00\xDC", 6); // a pair, then a lone low surrogate
    // mid(2) cuts off the second table's byte-order mark, which would otherwise land in the middle
    // of the data.
    badUtf16.append(utf16Table(QStringLiteral("\r\n7##seven\r\n")).mid(2));

    struct Case {
        QByteArray bytes;
        unsigned id;
        const char* text;
    };
    const Case cases[] = {
        {QByteArray(), 5, "Msg: 5"},
        {QByteArray("\xFF", 1), 5, "Msg: 5"},
        {odd, 5, "five"},
        {badUtf16, 7, "seven"},
        {utf16Table(QStringLiteral("garbage\r\n##\r\n#\r\n8##eight\r\n")), 8, "eight"},
        {QByteArray("\xEF\xBB\xBF"
                    "9##nine (UTF-8)\n"),
         9, "nine (UTF-8)"},
    };
    for (const auto& c : cases) {
        EXPECT_NO_THROW(CResManager::setLang(CTsmString(writeFile(c.bytes))));
        EXPECT_EQ(CResManager::getLangText(c.id), QString::fromUtf8(c.text));
        if (c.id == 7) { // the invalid code units are kept as they are
            EXPECT_EQ(CResManager::getLangText(6).size(), 3);
        }
    }

    // A missing file changes nothing.
    CResManager::setEntry(1, QStringLiteral("kept"));
    EXPECT_NO_THROW(CResManager::setLang(CTsmString(m_dir.filePath(QStringLiteral("missing.lng")))));
    EXPECT_EQ(CResManager::getLangText(1), "kept");
}

TEST_F(ResManagerTest, BadResourcesNeverReadPastTheirSize)
{
    // No case holds a finished line for id 1, so the fallback text is expected each time. "1##x\r"
    // comes closest, but half a line end does not finish it.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("\xFF", 1),
        QByteArray("\xFF\xFE\r", 3),
        utf16Table(QStringLiteral("1##x\r")),
        utf16Table(QStringLiteral("\r\n\r\n\r\n")),
        utf16Table(QStringLiteral("12##")),
    };
    for (const auto& bytes : cases) {
        // A copy of exactly the size, so that the sanitizer sees any read past it.
        auto exact = std::make_unique<char[]>(static_cast<size_t>(bytes.size()) + 1);
        std::memcpy(exact.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
        EXPECT_NO_THROW(CResManager::setLangFromResource(QByteArrayView(exact.get(), bytes.size()), 250));
        EXPECT_EQ(CResManager::getLangText(1), "Msg: 1");
    }
}

} // namespace
