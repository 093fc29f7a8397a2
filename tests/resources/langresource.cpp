/*
 * Finds and loads the resource libraries under test and turns their raw bytes into text, id tables
 * and lists of printf conversions. Problems are reported as non-fatal test failures from inside
 * the helpers, so a caller still gets a result, perhaps empty or partial, and carries on.
 */
#include "langresource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <cstring>

namespace restest {

QString libraryPath(const QString& fileName)
{
    // The environment may name the folder; otherwise it is the bin/ folder of this build.
    QByteArray dir = qgetenv("TSM_BIN_DIR");
    // A variable that is set but empty counts as unset.
    if (dir.isEmpty())
        dir = TSM_BUILD_BIN_DIR;
    return QDir(QString::fromLocal8Bit(dir)).filePath(fileName);
}

std::shared_ptr<fw::LibraryResourceModule> loadLibrary(const QString& fileName)
{
    auto module = std::make_shared<fw::LibraryResourceModule>(libraryPath(fileName));
    // The module is returned even when loading failed, so callers never get a null pointer.
    EXPECT_TRUE(module->isLoaded()) << fileName.toStdString() << ": " << module->errorString().toStdString();
    return module;
}

QString utf16Text(QByteArrayView bytes, bool withBom)
{
    qsizetype start = 0;
    if (withBom) {
        if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
            static_cast<unsigned char>(bytes[1]) != 0xFE) {
            ADD_FAILURE() << "no UTF-16LE byte-order mark";
            return {};
        }
        start = 2;
    }
    EXPECT_EQ((bytes.size() - start) % 2, 0) << "odd number of bytes";
    // Halving rounds down, so after an odd count has been reported the last single byte is dropped
    // and the loop stays within the bytes.
    QString text((bytes.size() - start) / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Without the cast a byte such as 0xE4 could be sign-extended and spoil the combined
        // value; E4 00 has to give U+00E4.
        const auto lo = static_cast<unsigned char>(bytes[start + 2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[start + 2 * i + 1]);
        text[i] = QChar(static_cast<char16_t>(lo | (hi << 8)));
    }
    return text;
}

std::map<unsigned, QString> parseLanguageTable(QByteArrayView bytes)
{
    std::map<unsigned, QString> table;
    const QString text = utf16Text(bytes, true);
    EXPECT_TRUE(text.endsWith(u"\r\n")) << "the last line is not ended by CR LF";
    EXPECT_FALSE(text.contains(QChar(0))) << "the table holds a null character";
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting after the final CR LF leaves one empty piece.
    for (qsizetype n = 0; n + 1 < lines.size(); ++n) {
        const QString& line = lines[n];
        const qsizetype marker = line.indexOf(u"##");
        bool ok = false;
        // A marker at position 0 means there is no id; ok then stays false and the line is
        // reported. Only the first "##" splits, so the text may hold more of them.
        const unsigned id = marker > 0 ? line.left(marker).toUInt(&ok) : 0;
        if (!ok || line.contains(u'\n') || line.contains(u'\r')) {
            ADD_FAILURE() << "line " << n + 1 << " is not \"id##text\": " << line.toStdString();
            continue;
        }
        // On a duplicate id emplace keeps the first text.
        EXPECT_TRUE(table.emplace(id, line.mid(marker + 2)).second) << "id " << id << " twice";
    }
    return table;
}

QStringList conversions(const QString& text)
{
    // The "%%" alternative comes first, so in "100%%d" the pair is taken whole and the d is not
    // read as a conversion.
    static const QRegularExpression re(QStringLiteral(
        "%(?:%|[-+#0]*(?:\\d+|\\*)?(?:\\.(?:\\d+|\\*))?(?:hh|h|ll|l|L|I64|w)?[diouxXeEfgGaAcsSpn])"));
    QStringList list;
    for (auto it = re.globalMatch(text); it.hasNext();)
        list << it.next().captured();
    return list;
}

} // namespace restest
