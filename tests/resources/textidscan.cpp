#include "textidscan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace restest {

namespace {

struct Pattern {
    TextIdUse::Kind kind;
    QRegularExpression re; // the id is the last capture
    unsigned minimum;      // smaller numbers are not taken as ids
};

const std::vector<Pattern>& patterns()
{
    using K = TextIdUse::Kind;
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
        {K::LanguageText, QRegularExpression(QStringLiteral("\\bgetLangText\\s*\\(\\s*(\\d+)[uU]?\\s*\\)")),
         1},
        {K::LanguageText,
         QRegularExpression(QStringLiteral("\\b(?:MsgBoxText|ThrowFehler|ThrowFehlerText|ThrowModulFehler|"
                                           "KvxMessageBox|ShowLangText)\\s*\\(\\s*(\\d+)[uU]?\\s*[,)]")),
         1},
        {K::LanguageText, QRegularExpression(QStringLiteral("\\+=\\s*(\\d{4})[uU]?\\s*;")), 3000},
        {K::LanguageText,
         QRegularExpression(QStringLiteral(
             "\\b(?:static\\s+)?(?:constexpr|const)\\s+(?:unsigned(?:\\s+int)?|int|uint32_t|UINT)\\s+"
             "(?:k\\w*Text\\w*|\\w*TextId\\w*|IDS_\\w+)\\s*=\\s*(\\d+)\\b")),
         1},
        {K::StringResource, QRegularExpression(QStringLiteral("\\bLoadStringMFC\\s*\\(\\s*(\\d+)\\b")), 1},
    };
    return list;
}

} // namespace

std::vector<TextIdUse> scanTextIds(const QString& source, const QString& fileName)
{
    std::vector<TextIdUse> uses;
    const QStringList lines = source.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        const qsizetype comment = line.indexOf(u"//");
        if (comment >= 0)
            line.truncate(comment);
        for (const Pattern& p : patterns()) {
            for (auto it = p.re.globalMatch(line); it.hasNext();) {
                const auto match = it.next();
                const unsigned id = match.captured(match.lastCapturedIndex()).toUInt();
                if (id >= p.minimum)
                    uses.push_back({p.kind, id, QStringLiteral("%1:%2").arg(fileName).arg(n + 1)});
            }
        }
    }
    return uses;
}

std::vector<TextIdUse> scanSourceFolders(const QString& root, const QStringList& folders)
{
    std::vector<TextIdUse> uses;
    for (const QString& folder : folders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const auto found = scanTextIds(QString::fromUtf8(file.readAll()), path.mid(root.size() + 1));
            uses.insert(uses.end(), found.begin(), found.end());
        }
    }
    return uses;
}

} // namespace restest
