#include "fuzzsupport.h"

#include <framework/scriptedui.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzz {

namespace {
QTemporaryDir* scratch()
{
    // On a memory file system when there is one: every input is written and read back.
    static QTemporaryDir* dir = [] {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        auto* d = new QTemporaryDir(base + QStringLiteral("/tsmfuzz-XXXXXX"));
        if (!d->isValid())
            finding("no scratch folder", d->errorString());
        return d;
    }();
    return dir;
}
} // namespace

void setUpProcess()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fw::ScriptedUi::setFailureHandler(
        [](const QString& message) { finding("unexpected UI request", message); });
    fw::Ui::install(std::make_shared<fw::ScriptedUi>());
    scratch();
    std::atexit([] { delete scratch(); });
}

QString scratchPath(const QString& name)
{
    return scratch()->filePath(name);
}

void writeFile(const QString& path, const uint8_t* data, size_t size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        finding("cannot write the input", path);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        finding("cannot read back", path);
    return f.readAll();
}

void finding(const char* what, const QString& detail)
{
    std::fprintf(stderr, "FINDING: %s %s\n", what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzz
