/*
 * Finds ids written as plain numbers in C++ sources and reports each with its kind and its place
 * as file:line. scanFolders walks the folders and hands each file to a scanner, scanBareIds or
 * scanLiteralControlIds. These differ only in their tables of routines and written forms and in
 * whether 0 counts; both run through scan. There the source is first blanked by codeOnly, which
 * keeps every offset, so a position found in the blanked text still gives the right line.
 */
#include "bareidscan.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <set>

namespace restest {

namespace {

// The source with its comments and the contents of its string and character literals blanked,
// line breaks kept, so that what remains is code on its original lines.
QString codeOnly(const QString& source)
{
    // Characters are overwritten, never removed, so an offset in the result is the same offset in
    // the source.
    QString out = source;
    const qsizetype n = source.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to && i < n; ++i)
            if (out[i] != u'\n')
                out[i] = u' ';
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            const qsizetype end = source.indexOf(u'\n', i);
            blank(i, end < 0 ? n : end);
            // Continues at the line break itself, which stays in place for the line count.
            i = end < 0 ? n : end;
        } else if (c == u'/' && next == u'*') {
            // The search starts behind the opening two characters, so that their star cannot serve
            // as the closing one.
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            blank(i, end < 0 ? n : end + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'R' && next == u'"' && (i == 0 || !(source[i - 1].isLetterOrNumber()))) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            if (open < 0)
                break;
            // A raw string ends only at its own delimiter: one opened with R"x( closes at )x", and
            // quotes or backslashes before that mean nothing.
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = source.indexOf(close, open);
            blank(i + 2, end < 0 ? n : end);
            i = end < 0 ? n : end + close.size();
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isDigit()))) {
            // A quote after a digit is a digit separator, no character literal.
            qsizetype j = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. Stopping at the line break limits an unclosed quote to its own line.
            while (j < n && source[j] != c && source[j] != u'\n')
                j += source[j] == u'\\' ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

int lineOf(const QString& code, qsizetype pos)
{
    return static_cast<int>(code.left(pos).count(u'\n')) + 1;
}

// The arguments of the call whose opening parenthesis is at open: each as its text and offset.
std::vector<std::pair<QString, qsizetype>> arguments(const QString& code, qsizetype open)
{
    // Only commas at depth 0 separate arguments, so for f(3, g(1, 2)) the result is 3 and g(1, 2),
    // the latter with its leading blank. The offsets refer to the whole code, not to the call.
    std::vector<std::pair<QString, qsizetype>> args;
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            // The test sees the depth before it is lowered: 0 means this bracket closes the call
            // itself, otherwise it closes a nested one.
            if (depth-- == 0) {
                // Empty parentheses give no argument at all, but an empty last one after a comma
                // is kept.
                if (!code.mid(start, i - start).trimmed().isEmpty() || !args.empty())
                    args.push_back({code.mid(start, i - start), start});
                return args;
            }
        } else if (c == u',' && depth == 0) {
            args.push_back({code.mid(start, i - start), start});
            start = i + 1;
        } else if (c == u';' && depth == 0) {
            return {}; // no call after all
        }
    }
    return {};
}

bool isNumber(const QString& argument)
{
    // The whole argument must be a decimal number, with an optional u suffix and blanks around it.
    // A name or a sum such as 5 + 1 does not count.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)[uU]?\\s*$"));
    return number.match(argument).hasMatch();
}

// A routine that takes an id at one of the argument positions.
struct Takes {
    BareId::Kind kind;
    QRegularExpression call; // up to and with the opening parenthesis
    // Counted from 0; a routine can take ids at several positions.
    std::set<int> positions;
};

Takes takes(BareId::Kind kind, const QString& names, std::set<int> positions)
{
    // names is a set of alternatives in regular expression syntax. The word boundary keeps execute
    // from matching inside a longer name, and the pattern must end with the parenthesis because
    // scan derives its position from the end of the match.
    return {kind, QRegularExpression(QStringLiteral("\\b(?:%1)\\s*\\(").arg(names)), std::move(positions)};
}

// A written form of an id; the number is the first capture.
struct Form {
    BareId::Kind kind;
    QRegularExpression re;
};

// Findings come in the order of the rules, not of the lines. A number that fits two rules is
// listed twice: kOptX = 33000 is found as an option id and as a command id.
std::vector<BareId> scan(const QString& source, const QString& fileName, const std::vector<Takes>& calls,
                         const std::vector<Form>& forms, bool zeroIsAnId)
{
    const QString code = codeOnly(source);
    std::vector<BareId> found;
    auto add = [&](BareId::Kind kind, const QString& number, qsizetype pos) {
        // toUInt also gives 0 for a number too large for it, so such a number is dropped here as
        // well when 0 is no id.
        if (!zeroIsAnId && number.toUInt() == 0)
            return;
        // The routines that take a command have common names, and constants hold many numbers.
        if (kind == BareId::CommandId && !isCommandNumber(number.toUInt()))
            return;
        found.push_back({kind, number, QStringLiteral("%1:%2").arg(fileName).arg(lineOf(code, pos))});
    };
    for (const Takes& t : calls) {
        for (auto it = t.call.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            const auto args = arguments(code, match.capturedEnd() - 1);
            for (int p : t.positions) {
                // A call with fewer arguments, or text that arguments() did not recognise as a
                // call, is passed over.
                if (p >= static_cast<int>(args.size()) || !isNumber(args[p].first))
                    continue;
                const QString& text = args[p].first;
                // The argument may begin with blanks or a line break; adding their length makes
                // the reported line that of the number, not that of the comma before it.
                const qsizetype lead = text.indexOf(text.trimmed());
                add(t.kind, text.trimmed().remove(u'u').remove(u'U'), args[p].second + lead);
            }
        }
    }
    for (const Form& f : forms) {
        for (auto it = f.re.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            add(f.kind, match.captured(1), match.capturedStart(1));
        }
    }
    return found;
}

} // namespace

std::vector<BareId> scanBareIds(const QString& source, const QString& fileName)
{
    using K = BareId::Kind;
    // Built once on the first call, since the expressions are the same for every file. The set
    // after the names gives the position of the id: the second argument for UpdateAllViews, both
    // ends of the range for onCommandRange.
    static const std::vector<Takes> calls = {
        takes(K::OptionId,
              QStringLiteral("(?:Get|Set|Add)(?:String|Long|Float)Option|GetOptionValue|SetOptionValue|"
                             "ResetOption|FindOption"),
              {0}),
        takes(
            K::Hint,
            QStringLiteral("UpdateAlleDaten|KomponenteGeaendert|UpdatePageDaten2?|OnUpdatePageDaten2?|"
                           "OnOptionenChanged|UpdateStammBearbeiten|UpdateProjektBearbeiten|UpdateSolarPage|"
                           "UpdateWQuellePages[12]|SetSolarTemperaturen|OnUpdateDaten|toUpdateHint"),
            {0}),
        takes(K::Hint, QStringLiteral("UpdateAllViews|OnUpdate"), {1}),
        // The routines that register, run or ask for a command, and the tests' steps that run one.
        takes(
            K::CommandId,
            QStringLiteral("onCommand|onUpdate|handlesCommand|hasUpdate|runCommand|runUpdate|"
                           "Registriere(?:Anwendung|Dokument)|GetMessageString|execute|post|state|action|add|"
                           "setText|setPrompt|prompt|befehl|beendeMit|zeigeSeite|datei|Zeige\\s*<[^<>()]*>"),
            {0}),
        takes(K::CommandId, QStringLiteral("onCommandRange"), {0, 1}),
        takes(K::CommandId, QStringLiteral("OpenProjekt"), {1}),
    };
    // Covers ids that are no call argument from the table above: casts, constants and comparisons.
    // The look-behind before toDatenID and id leaves out member calls such as x.id(5) or p->id(5).
    static const std::vector<Form> forms = {
        {K::DataId,
         QRegularExpression(QStringLiteral("static_cast\\s*<\\s*TKorvexDatenID\\s*>\\s*\\(\\s*(\\d+)"))},
        {K::DataId, QRegularExpression(QStringLiteral("\\bTKorvexDatenID\\s*[({]\\s*(\\d+)"))},
        {K::DataId, QRegularExpression(QStringLiteral("\\(\\s*TKorvexDatenID\\s*\\)\\s*(\\d+)"))},
        {K::DataId,
         QRegularExpression(QStringLiteral("(?<![\\w.>])(?:toDatenID|id)\\s*\\(\\s*(\\d+)[uU]?\\s*\\)"))},
        {K::OptionId,
         QRegularExpression(QStringLiteral("static_cast\\s*<\\s*TOptionID\\s*>\\s*\\(\\s*(\\d+)"))},
        {K::OptionId, QRegularExpression(QStringLiteral("\\bTOptionID\\s*[({]\\s*(\\d+)"))},
        {K::OptionId, QRegularExpression(QStringLiteral("\\bkOpt[A-Z_]\\w*\\s*[={]\\s*(\\d+)"))},
        {K::Hint,
         QRegularExpression(QStringLiteral("static_cast\\s*<\\s*TUpdateHint\\s*>\\s*\\(\\s*(\\d+)"))},
        {K::Hint, QRegularExpression(QStringLiteral("\\b\\w*[hH]int\\s*[!=]=\\s*(\\d+)"))},
        {K::Hint, QRegularExpression(QStringLiteral("\\b(\\d+)\\s*[!=]=\\s*\\w*[hH]int\\b"))},
        // A command copied into a constant of its own, or a button's control id that is a command.
        {K::CommandId, QRegularExpression(QStringLiteral("\\bk[A-Z]\\w*\\s*[={]\\s*(\\d+)"))},
        {K::CommandId, QRegularExpression(QStringLiteral("\\bIDC_\\w*\\s*=\\s*(\\d+)"))},
    };
    // 0 counts as an id here, though for commands the range check in scan still drops it.
    return scan(source, fileName, calls, forms, true);
}

std::vector<BareId> scanLiteralControlIds(const QString& source, const QString& fileName)
{
    using K = BareId::Kind;
    // The position depends on what the routine takes before the id: none for item or GetDlgItem,
    // one argument for controlById, two for CreateGrid.
    static const std::vector<Takes> calls = {
        takes(K::ControlId,
              QStringLiteral(
                  "item\\s*<[^<>()]*>|itemText|isItemEnabled|isItemShown|GetDlgItem|SubclassDlgItem|"
                  "add(?:Edit|Label|Button|CheckBox|ComboBox|RadioButton|ListBox|MultiLineEdit)|"
                  "showItem|enableItem|onClicked|onKillFocus|Add(?:Enable|Disable|ReadOnly|Show|Hide)ID"),
              {0}),
        takes(
            K::ControlId,
            QStringLiteral("controlById|setControlId|replaceControl|[kK]licke|[tT]ippe|[wW]aehle|[vV]erlasse|"
                           "eintraege|button|text|ddx\\w+|EnableDlgItem|ShowDlgItem"),
            {1}),
        takes(K::ControlId, QStringLiteral("setItemText|edit|InitGrafik"), {0, 1}),
        takes(K::ControlId, QStringLiteral("CreateGrid"), {2}),
    };
    // No written forms are searched, and 0 is not reported as a control id.
    return scan(source, fileName, calls, {}, false);
}

bool isCommandNumber(unsigned number)
{
    // Both ranges include their lower end and exclude their upper one: 32768 to 36863 and 57600 to
    // 59647. So 33000 is a command, while 200 passed to a routine named add is ignored.
    return (number >= 0x8000 && number < 0x9000) || (number >= 0xE100 && number < 0xE900);
}

std::vector<BareId> scanFolders(const QString& root, const QStringList& folders, const QStringList& skip,
                                const IdScanner& scanner)
{
    // Findings follow the order of folders; a file reached through two overlapping entries is
    // scanned twice.
    std::vector<BareId> found;
    for (const QString& folder : folders) {
        QDirIterator it(root + u'/' + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size() + 1);
            // An entry in skip names either a file or a folder. The slash is added before
            // comparing so that app skips app/x.cpp but not apples/x.cpp.
            const bool skipped = std::any_of(skip.begin(), skip.end(), [&](const QString& s) {
                return relative == s || relative.startsWith(s.endsWith(u'/') ? s : s + u'/');
            });
            if (skipped)
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The scanner gets the path relative to root, so findings and skip entries are written
            // the same way.
            const auto f = scanner(QString::fromUtf8(file.readAll()), relative);
            found.insert(found.end(), f.begin(), f.end());
        }
    }
    return found;
}

} // namespace restest
