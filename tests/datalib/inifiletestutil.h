#pragma once

#include <datalib/inifile.h>
#include <datalib/resmanager.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the tests copy UTF-16LE code units as they are in memory");

// The bytes of a text as the store writes it: UTF-16LE code units as they are, with the mark.
inline QByteArray utf16File(const QString& text, bool bom = true)
{
    QByteArray bytes = bom ? QByteArray("\xFF\xFE", 2) : QByteArray();
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes the file beside its place and renames it there, as the program saves: the store reads a
// file that was written in place a moment ago only once it has held still.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    const QString temp = path + QStringLiteral(".neu");
    QFile f(temp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush());
    // A look at its times makes the rename stamp it later than the write.
    struct stat st {};
    ::fstat(f.handle(), &st);
    f.close();
    ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()), 0)
        << path.toStdString();
}

inline QString fixture(const QString& name)
{
    return QStringLiteral(TSM_FIXTURES_DIR "/inifile/") + name;
}

// A temporary folder and the language texts the store's messages use.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const struct {
            unsigned id;
            const char16_t* text;
        } texts[] = {
            {3101, u"Object not initialized"},
            {3102, u"File not found"},
            {3162, u"Unknown value"},
            {3168, u"TSM Caption"},
            {3337, u"Empty string not allowed"},
            {3343, u"Value not stored in user database"},
            {3344, u"Value not deleted from list in user database"},
            {3345, u"Key value not deleted from list in user database"},
            {3503, u"Empty parameter"},
            {3621, u"(bib)"},
            {6795, u"Another program kept changing the file while it was being read."},
            {6796, u"Another program has been saving the database for a long time."},
        };
        for (const auto& t : texts)
            CResManager::setEntry(t.id, CTsmString(t.text));
    }
    void TearDown() override
    {
        CResManager::freeRes();
        CIniFile::ResetFirmModes();
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A store loaded from the text, written as a UTF-16 file of the given name.
    void load(CIniFile& store, const QString& text, const QString& name = QStringLiteral("tsmdaten.bib"))
    {
        writeBytes(path(name), utf16File(text));
        store.Init(CTsmString(path(name)), 1);
    }

    // A library of projects, each with its house and a note, written in a folder of its own that
    // several programs share; the file's path.
    QString sharedLibrary(int projects)
    {
        QString text = QStringLiteral("[Projekte]\n");
        for (int i = 0; i < projects; ++i)
            text += QStringLiteral("Projekt %1\n").arg(i);
        for (int i = 0; i < projects; ++i)
            text +=
                QStringLiteral("[Projekt %1]\nStand=anfang\nHaus=Haus %1\nNotiz=Eine Notiz zum Projekt %1\n")
                    .arg(i);
        const QString folder = path(QStringLiteral("gemeinsam"));
        EXPECT_TRUE(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/tsmdaten.bib");
        writeBytes(file, utf16File(text));
        return file;
    }

    QString lines(const QString& name) const
    {
        const QByteArray b = readBytes(path(name));
        if (!b.startsWith("\xFF\xFE"))
            return QStringLiteral("<no byte-order mark>");
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
    }

    QTemporaryDir m_dir;
};

inline CTsmStringArray strings(std::initializer_list<const char16_t*> texts)
{
    CTsmStringArray a;
    for (const char16_t* t : texts)
        a.Add(CTsmString(t));
    return a;
}
