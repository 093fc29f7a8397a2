// Signals reach code only through fw::connect, which runs the slot inside the guard: a slot
// connected with QObject::connect would let an exception escape into Qt's event loop.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

// The lines of code that connect a signal other than through fw::connect. Comments are skipped.
std::vector<int> unguardedConnects(const QString& code)
{
    static const QRegularExpression call(QStringLiteral(R"((?<![\w.>])(QObject::)?connect\s*\()"));
    std::vector<int> lines;
    const QStringList all = code.split(u'\n');
    bool inBlockComment = false;
    for (int i = 0; i < all.size(); ++i) {
        QString line = all[i];
        if (inBlockComment) {
            const qsizetype end = line.indexOf(QStringLiteral("*/"));
            if (end < 0)
                continue;
            line = line.mid(end + 2);
            inBlockComment = false;
        }
        const qsizetype block = line.indexOf(QStringLiteral("/*"));
        if (block >= 0 && line.indexOf(QStringLiteral("*/"), block) < 0) {
            inBlockComment = true;
            line = line.left(block);
        }
        line = line.left(line.indexOf(QStringLiteral("//")));
        auto it = call.globalMatch(line);
        while (it.hasNext()) {
            const auto m = it.next();
            const bool viaFw = m.capturedStart() >= 4 && line.mid(m.capturedStart() - 4, 4) == u"fw::";
            if (!viaFw) {
                lines.push_back(i + 1);
                break;
            }
        }
    }
    return lines;
}

TEST(ConnectScanTest, FindsConnectionsOutsideTheGuard)
{
    struct Case {
        const char* code;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"fw::connect(button, &QPushButton::clicked, this, [] {});", {}},
        {"connect(bar, &QScrollBar::valueChanged, this, &X::f);", {1}},
        {"x;\n  QObject::connect(a, &A::s, b, &B::t);", {2}},
        {"socket.connectToServer(name); disconnect(a); q.disconnect();", {}},
        {"// connect(a, &A::s, b, &B::t);\n/* connect(a,\n b) */ fw::connect(a, s, f);", {}},
        {"auto c = QObject::connect(a, s, f); fw::connect(a, s, f);", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(unguardedConnects(QString::fromUtf8(c.code)), c.lines);
    }
}

TEST(ConnectScanTest, TheProgramConnectsOnlyThroughTheGuard)
{
    const QString root = QStringLiteral(TSM_SOURCE_DIR);
    int files = 0;
    for (const char* folder : {"app", "framework", "datalib"}) {
        QDirIterator it(root + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QStringLiteral("/framework/connect.h")))
                continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            for (int line : unguardedConnects(QString::fromUtf8(file.readAll())))
                ADD_FAILURE() << path.mid(root.size() + 1).toStdString() << ":" << line
                              << ": connect a signal with fw::connect";
        }
    }
    EXPECT_GT(files, 100);
}

} // namespace
