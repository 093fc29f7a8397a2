/*
 * Finds text ids and string-resource ids in C++ source by matching regular expressions against one
 * line at a time. scanSourceFolders walks the folders and hands each file it can open to
 * scanTextIds, which cuts the line comment, runs the pattern table, then searches the arguments of
 * the error and message routines, and at the end drops repeats. Nothing is carried from one line
 * to the next, so a call is seen only as far as a single line shows it. readNamedTextIds works
 * apart from this: it needs the line comments, because the wording of each named id stands there.
 */
#include "textidscan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace restest {

namespace {

struct Pattern {
    TextIdUse::Kind kind;
    QRegularExpression re; // the id is the last capture
    // With 1 as the limit just the id 0 falls out, so "Format(0, detail)" yields nothing. With
    // 3000, "x += 2000;" matches the expression but is dropped.
    unsigned minimum;      // smaller numbers are not taken as ids
};

const std::vector<Pattern>& patterns()
{
    using K = TextIdUse::Kind;
    // Entries run in this order for each line, so the hits of an earlier entry come before those
    // of a later one, whatever their columns. One declaration can match two entries: "constexpr
    // unsigned kTextFileNotFound = 3102;" gives a LanguageText and a NumberConstant.
    static const std::vector<Pattern> list = {
        {K::LanguageText, QRegularExpression(QStringLiteral("\\bLoadStringW\\s*\\(\\s*(\\d+)[uU]?\\s*[,)]")),
         1},
        {K::LanguageText, QRegularExpression(QStringLiteral("\\bFormat\\s*\\(\\s*(\\d+)[uU]?\\s*[,)]")), 1},
        {K::LanguageText,
         QRegularExpression(QStringLiteral("\\bCTsmString(?:\\s+\\w+)?\\s*[({]\\s*(\\d+)[uU]?\\s*,")), 1},
        {K::LanguageText,
         QRegularExpression(
             QStringLiteral("\\bsetItemText\\s*\\(\\s*[^,;]+?,\\s*[^,;]+?,\\s*(\\d+)[uU]?\\s*[,)]")),
         1},
        {K::LanguageText,
         QRegularExpression(QStringLiteral("\\b(?:getLangText|languageText)\\s*\\(\\s*(\\d+)[uU]?\\s*\\)")),
         1},
        {K::LanguageText, QRegularExpression(QStringLiteral("\\+=\\s*(\\d{4})[uU]?\\s*;")), 3000},
        {K::LanguageText,
         QRegularExpression(QStringLiteral(
             "\\b(?:static\\s+)?(?:constexpr|const)\\s+(?:unsigned(?:\\s+int)?|int|uint32_t|UINT)\\s+"
             "(?:k\\w*Text\\w*|\\w*TextId\\w*|IDS_\\w+)\\s*=\\s*(\\d+)\\b")),
         1},
        // A constant of any name holding a number of the table's range may be a text id.
        {K::NumberConstant,
         QRegularExpression(
             QStringLiteral("\\b(?:static\\s+)?(?:inline\\s+)?(?:constexpr|const)\\s+"
                            "(?:unsigned(?:\\s+int)?|int|uint32_t|UINT)\\s+\\w+\\s*=\\s*(\\d{4})[uU]?\\s*;")),
         3000},
        {K::StringResource, QRegularExpression(QStringLiteral("\\bLoadStringMFC\\s*\\(\\s*(\\d+)\\b")), 1},
    };
    return list;
}

// The error and message routines: every number of the table's range among their arguments is
// taken as a text id.
const QRegularExpression& errorRoutineCall()
{
    // The capture runs to the next semicolon or the end of the line, not to the closing
    // parenthesis. Nested calls therefore lie inside it and their numbers are found with the outer
    // call.
    static const QRegularExpression re(QStringLiteral(
        "\\b(?:ThrowFehler2?|ThrowFehlerText|ThrowModulFehler|FehlerMsg2?|FehlerMsgText|MsgBox|MsgBoxText|"
        "MsgBoxCaption|MsgBoxTextCaption|ThrowGlobError2?|GlobErrorBox|GlobalMessageBox|KvxMessageBox|"
        "XAssertOrThrow|ShowLangText)\\s*\\(([^;]*)"));
    return re;
}

const QRegularExpression& numberInArguments()
{
    // The look-around keeps out digits that belong to a name, a hex number, a decimal or a longer
    // number: kText3105, 0x3105, 3105.5 and 310500 give no match, while 3105 and 3105u do.
    static const QRegularExpression re(QStringLiteral("(?<![\\w.])(\\d{4,5})[uU]?(?![\\w.])"));
    return re;
}

} // namespace

std::vector<TextIdUse> scanTextIds(const QString& source, const QString& fileName)
{
    std::vector<TextIdUse> uses;
    // Empty lines are kept by the split, so index n plus 1 is the line number reported in "where".
    const QStringList lines = source.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        const qsizetype comment = line.indexOf(u"//");
        if (comment >= 0)
            line.truncate(comment);
        for (const Pattern& p : patterns()) {
            for (auto it = p.re.globalMatch(line); it.hasNext();) {
                const auto match = it.next();
                // The patterns have a single capturing group, the other groups being (?:...). A
                // number too large for unsigned converts to 0 and so falls below the minimum.
                const unsigned id = match.captured(match.lastCapturedIndex()).toUInt();
                if (id >= p.minimum)
                    uses.push_back({p.kind, id, QStringLiteral("%1:%2").arg(fileName).arg(n + 1)});
            }
        }
        for (auto call = errorRoutineCall().globalMatch(line); call.hasNext();) {
            const QString arguments = call.next().captured(1);
            for (auto it = numberInArguments().globalMatch(arguments); it.hasNext();) {
                const unsigned id = it.next().captured(1).toUInt();
                // Four or five digits let 1000 to 99999 through; this limit removes the part below
                // the table's range, such as the 2000 in "MsgBox(id, 12, 2000)".
                if (id >= 3000)
                    uses.push_back(
                        {TextIdUse::LanguageText, id, QStringLiteral("%1:%2").arg(fileName).arg(n + 1)});
            }
        }
    }
    // A number found by two patterns on one line counts once.
    std::vector<TextIdUse> once;
    // Kind, id and place must all agree for a use to be dropped, and the first one found keeps its
    // position. FehlerMsgText(CTsmString(3105, x)) finds 3105 through the pattern table and again
    // through the routine's arguments, but counts once. The same number on another line, or under
    // another kind, stays.
    for (const TextIdUse& use : uses) {
        const bool seen = std::any_of(once.begin(), once.end(), [&](const TextIdUse& u) {
            return u.where == use.where && u.kind == use.kind && u.id == use.id;
        });
        if (!seen)
            once.push_back(use);
    }
    return once;
}

std::vector<TextIdUse> scanSourceFolders(const QString& root, const QStringList& folders,
                                         const QStringList& skip)
{
    std::vector<TextIdUse> uses;
    for (const QString& folder : folders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Paths are compared and reported relative to the root: with root "/src",
            // "/src/app/a.cpp" becomes "app/a.cpp". Entries of skip must be spelled that way, with
            // the folder in front.
            if (skip.contains(path.mid(root.size() + 1)))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto found = scanTextIds(QString::fromUtf8(file.readAll()), path.mid(root.size() + 1));
            uses.insert(uses.end(), found.begin(), found.end());
        }
    }
    return uses;
}

std::vector<NamedTextId> readNamedTextIds(const QString& source, const QString& fileName)
{
    // Anchored at both ends, so a line in any other spelling fails here and falls to the looser
    // expression below. The wording is taken as the source spells it: an escape such as \n stays
    // two characters.
    static const QRegularExpression named(
        QStringLiteral("^inline constexpr unsigned (\\w+) = (\\d+); +// \"(.*)\"$"));
    // Tells a declaration in another form from lines that declare nothing. "constexpr unsigned int
    // kOther = 3105;" is returned with an empty name and id 0 so that the caller can report its
    // place, while namespace lines and blank lines are passed over.
    static const QRegularExpression declaration(QStringLiteral("\\bconstexpr\\b.*=\\s*\\d+"));
    std::vector<NamedTextId> ids;
    const QStringList lines = source.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString where = QStringLiteral("%1:%2").arg(fileName).arg(n + 1);
        const auto match = named.match(lines[n]);
        if (match.hasMatch())
            ids.push_back({match.captured(1), match.captured(2).toUInt(), match.captured(3), where});
        else if (declaration.match(lines[n]).hasMatch())
            ids.push_back({QString(), 0, QString(), where});
    }
    return ids;
}

} // namespace restest
