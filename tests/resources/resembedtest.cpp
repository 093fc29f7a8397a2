/*
 * Runs the embedding tool as a separate process on small language tables written to a temporary
 * folder. The tests look at whether it exits with success and, for one table, at the C++ source it
 * generates.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the build's embedding tool on one language table; true when it accepts the table.
bool embedAccepts(const QByteArray& table, QString* output = nullptr)
{
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("lang.txt")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is opened without text mode, so line ends and broken UTF-8 reach the tool byte for
    // byte.
    file.write(table);
    file.close();
    const QString generated = dir.filePath(QStringLiteral("out.cpp"));
    QProcess tool;
    tool.start(QStringLiteral(TSM_RESEMBED), {generated, QStringLiteral("LNG:250:lng:") + file.fileName()});
    EXPECT_TRUE(tool.waitForFinished(30000));
    // Left unchanged when the tool wrote no file, so the caller's string stays empty.
    if (output) {
        QFile out(generated);
        if (out.open(QIODevice::ReadOnly))
            *output = QString::fromUtf8(out.readAll());
    }
    // A crash counts as a refusal as well, as both a normal exit and code 0 are needed.
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

TEST(ResEmbedTest, RefusesTablesThatTheProgramCouldNotRead)
{
    struct Case {
        const char* table;
        bool accepted;
    };
    const Case cases[] = {
        {"3001##first\n3002##second\\nline\n", true},
        {"3001##first\r\n\r\n3002##blank lines and CR LF are fine\r\n", true},
        {"3001##first\n3001##same id again\n", false},
        {"3001##first\nno marker\n", false},
        {"##no id\n", false},
        {"30a1##id is not a number\n", false},
        {"3001##raw\ttab\n", false},
        {"3001##broken \xC3 UTF-8\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(embedAccepts(QByteArray(c.table)), c.accepted);
    }
}

TEST(ResEmbedTest, WritesTheTableAsUtf16WithByteOrderMarkAndCrLf)
{
    QString source;
    ASSERT_TRUE(embedAccepts(QByteArray("3001##\xC3\xA4\n"), &source));
    // FF FE, "3001##" and U+00E4, then CR LF; no terminating null.
    EXPECT_TRUE(source.contains(QStringLiteral("255,254,51,0,48,0,48,0,49,0,35,0,35,0,228,0,13,0,10,0,}")))
        << source.toStdString();
    // The size is in bytes: 2 for the mark, 14 for the seven characters of "3001##ä" and 4 for CR
    // LF make 20. The single LF of the input has become two characters.
    EXPECT_TRUE(source.contains(QStringLiteral("{\"LNG\", 250u, r0, 20u}")));
}

} // namespace
