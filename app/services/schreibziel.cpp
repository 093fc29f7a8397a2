/*
 * Decides whether a path chosen by the user would hit one of the program's own files. Existing
 * files are compared by identity on disk, others by resolved folder and name; PruefeSchreibziel
 * turns a match into a message box and false.
 */
#include "schreibziel.h"

#include "anwendungsinfo.h"
#include "fehler.h"

#include <framework/ui.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool kennung(const QString& path, struct stat& st)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

bool IstSelbeDatei(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb{};
    // Both numbers are needed, as inode numbers repeat across file systems. A path that cannot be
    // examined matches nothing.
    return kennung(a, sa) && kennung(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool NenntDatei(const QString& pfad, const QString& datei)
{
    // Without this, two empty paths would compare equal below.
    if (pfad.isEmpty() || datei.isEmpty())
        return false;
    if (IstSelbeDatei(pfad, datei))
        return true;
    // A file not made yet: its folder's real path and its name.
    const auto kanonisch = [](const QString& p) {
        const QFileInfo info(p);
        // Empty when the folder does not exist; then the absolute path has to do.
        const QString ordner = info.absoluteDir().canonicalPath();
        return ordner.isEmpty() ? info.absoluteFilePath() : ordner + u'/' + info.fileName();
    };
    return kanonisch(pfad) == kanonisch(datei);
}

bool IstProgrammDatei(const QString& pfad)
{
    const IAnwendungsInfo* info = IAnwendungsInfo::instance();
    if (!info)
        return false;
    return NenntDatei(pfad, info->GetBiboDateiStart()) || NenntDatei(pfad, info->GetDatenbankDatei()) ||
           NenntDatei(pfad, info->GetDatenDatei());
}

bool PruefeSchreibziel(const QString& pfad, QWidget* parent)
{
    if (!IstProgrammDatei(pfad))
        return true;
    MsgBox(txt::ExportNotOverDatabase, txt::ProductName, fw::MB_ICONINFORMATION, parent);
    return false;
}
