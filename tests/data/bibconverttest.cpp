// The build tool that writes the program database from its UTF-8 source.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// What one run of the tool left behind, copied out before the temporary folder is deleted.
struct Converted {
    bool accepted = false;
    bool targetWritten = false;
    QByteArray bytes;
};

// Runs the real tool as a separate process on a source file in a fresh folder, so no earlier
// target can pass for a new one.
Converted convert(const QByteArray& source)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("source.txt")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source);
    file.close();
    const QString target = dir.filePath(QStringLiteral("tsmdaten.bib"));
    QProcess tool;
    tool.start(QStringLiteral(TSM_BIBCONVERT), {file.fileName(), target});
    EXPECT_TRUE(tool.waitForFinished(30000));
    Converted result;
    // A crash must not count as a refusal with an exit code, so the exit status is checked as
    // well.
    result.accepted = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    QFile out(target);
    result.targetWritten = out.exists();
    if (out.open(QIODevice::ReadOnly))
        result.bytes = out.readAll();
    // No temporary file may remain beside the target, whether the source was accepted or refused.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".tmp")));
    return result;
}

QByteArray utf16(const QString& text)
{
    // The byte-order mark FF FE announces little-endian text. The units are copied in host order,
    // so this matches on little-endian machines; two bytes are counted per unit, without the
    // terminator.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

} // namespace

TEST(BibConvertTest, WritesUtf16LinesWithoutNotesAndRefusesWhatTheReaderWouldMisread)
{
    struct Case {
        const char* source;
        bool accepted;
        const char16_t* written; // the text after the byte-order mark
    };
    // In accepted sources, notes starting in the first column, empty lines, trailing blanks,
    // carriage returns and a UTF-8 byte-order mark disappear, and a missing last line end is
    // added.
    const Case cases[] = {
        {"; note\n\n[Häuser]  \r\nHaus_(bib)\nNotiz = a=b\n", true, u"[Häuser]\nHaus_(bib)\nNotiz = a=b\n"},
        {"\xEF\xBB\xBF[BiboInfo]\nVersion=1.00", true, u"[BiboInfo]\nVersion=1.00\n"},
        {"[A]\n  ; an indented line is no note\n", true, u"[A]\n  ; an indented line is no note\n"},
        {"Key=before any section\n[A]\n", false, nullptr},
        {"[A]\n[GetMorvaneBib]\n", false, nullptr},
        {"[A]\n[decode-wp-data]\n", false, nullptr},
        {"[A]\nName=\xC3\n", false, nullptr},     // truncated UTF-8
        {"[A]\nName=\xC0\xAF\n", false, nullptr}, // overlong form
        {"; only notes\n", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const Converted r = convert(c.source);
        EXPECT_EQ(r.accepted, c.accepted);
        // A refused source must leave no target at all, not even a partial one.
        EXPECT_EQ(r.targetWritten, c.accepted);
        if (c.written) {
            EXPECT_EQ(r.bytes, utf16(QString::fromUtf16(c.written)));
        }
    }
}
