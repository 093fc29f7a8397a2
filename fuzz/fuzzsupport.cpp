#include "fuzzsupport.h"

#include <framework/scriptedui.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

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

// Answers every box with its default button and keeps no record of it; everything else is as
// the scripted service does it.
class AcceptingUi : public fw::ScriptedUi {
public:
    int messageBox(QWidget*, const QString&, const QString&, uint32_t style) override
    {
        static constexpr int kButtons[][3] = {
            {fw::IDOK, fw::IDOK, fw::IDOK},           {fw::IDOK, fw::IDCANCEL, fw::IDCANCEL},
            {fw::IDABORT, fw::IDRETRY, fw::IDIGNORE}, {fw::IDYES, fw::IDNO, fw::IDCANCEL},
            {fw::IDYES, fw::IDNO, fw::IDNO},          {fw::IDRETRY, fw::IDCANCEL, fw::IDCANCEL},
        };
        const uint32_t type = style & fw::MB_TYPEMASK;
        const uint32_t def = (style & fw::MB_DEFMASK) >> 8;
        return type < 6 && def < 3 ? kButtons[type][def] : fw::IDOK;
    }
};
} // namespace

void setUpProcess(Boxes boxes)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fw::ScriptedUi::setFailureHandler(
        [](const QString& message) { finding("unexpected UI request", message); });
    if (boxes == Boxes::Accept)
        fw::Ui::install(std::make_shared<AcceptingUi>());
    else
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
    // Written beside the file and renamed into its place, as the program saves: the file store
    // reads a file that was written in place a moment ago only once it has held still.
    const QString temp = path + QStringLiteral(".neu");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size) ||
        !f.flush())
        finding("cannot write the input", path);
    // A look at its times makes the rename stamp it later than the write.
    struct stat st {};
    ::fstat(f.handle(), &st);
    f.close();
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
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
