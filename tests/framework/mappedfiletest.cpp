#include <framework/mappedfile.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Three pages and a bit of bytes that tell their place.
QByteArray inhalt()
{
    QByteArray bytes(3 * 4096 + 100, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

class MappedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_dir.filePath(QStringLiteral("daten.bib"));
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(m_bytes), m_bytes.size());
        f.close();
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(m_fd, 0);
    }
    void TearDown() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_bytes = inhalt();
    int m_fd = -1;
};

TEST_F(MappedFileTest, CopiesTheBytesOfTheFileAndNothingBeyondIt)
{
    const fw::MappedFile mapped(m_fd, static_cast<size_t>(m_bytes.size()));
    ASSERT_TRUE(mapped.isMapped());
    EXPECT_EQ(mapped.size(), static_cast<size_t>(m_bytes.size()));
    const struct {
        size_t offset, n;
        bool ok;
    } cases[] = {
        {0, 4096 * 3 + 100, true}, {4095, 2, true},     {12388, 0, true},
        {12000, 388, true},        {12000, 389, false}, {12389, 0, false},
    };
    for (const auto& c : cases) {
        QByteArray buffer(static_cast<qsizetype>(c.n), '\xAA');
        EXPECT_EQ(mapped.copy(c.offset, buffer.data(), c.n), c.ok) << c.offset << "+" << c.n;
        if (c.ok) {
            EXPECT_TRUE(buffer == m_bytes.mid(static_cast<qsizetype>(c.offset), static_cast<qsizetype>(c.n)))
                << c.offset << "+" << c.n;
        }
    }
}

TEST_F(MappedFileTest, NoFileOrAnEmptyOneIsNotMapped)
{
    char buffer[4];
    const fw::MappedFile keine(-1, 100);
    EXPECT_FALSE(keine.isMapped());
    EXPECT_FALSE(keine.copy(0, buffer, 4));
    const fw::MappedFile leer(m_fd, 0);
    EXPECT_FALSE(leer.isMapped());
    EXPECT_EQ(leer.size(), 0u);
}

// Another program shortens the file while it is mapped: a copy of bytes it no longer holds fails,
// whether they lie on a page beyond its new end (the system raises SIGBUS) or on its last page
// (which then reads zeros), and the program goes on.
TEST_F(MappedFileTest, AFileShortenedMeanwhileFailsTheCopyInsteadOfEndingTheProgram)
{
    const fw::MappedFile mapped(m_fd, static_cast<size_t>(m_bytes.size()));
    ASSERT_TRUE(mapped.isMapped());
    ASSERT_EQ(::truncate(QFile::encodeName(m_path).constData(), 5000), 0);
    const struct {
        size_t offset, n;
        bool ok;
    } cases[] = {
        {8192, 100, false}, // a page beyond the end
        {0, 12388, false},  // the whole file
        {4990, 20, false},  // the last page, beyond the end
        {4990, 10, true},   // still in the file
        {9000, 10, false},  // again beyond, after a failed copy
    };
    for (const auto& c : cases) {
        QByteArray buffer(static_cast<qsizetype>(c.n), '\0');
        EXPECT_EQ(mapped.copy(c.offset, buffer.data(), c.n), c.ok) << c.offset << "+" << c.n;
        if (c.ok) {
            EXPECT_TRUE(buffer == m_bytes.mid(static_cast<qsizetype>(c.offset), static_cast<qsizetype>(c.n)));
        }
    }
}

} // namespace
