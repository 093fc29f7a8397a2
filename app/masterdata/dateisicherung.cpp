#include "dateisicherung.h"

#include <app/frame/datenbankpruefung.h>
#include <datalib/inifile.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/fileexception.h>
#include <framework/filekind.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file descriptor that is closed when it goes.
class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : m_fd(fd) {}
    ~Deskriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int get() const { return m_fd; }
    // Closes it; the error number of a failed close, else 0.
    int schliesse()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes every byte; the error number of a failed write, else 0.
int schreibe(int fd, const char* daten, ssize_t n)
{
    while (n > 0) {
        const ssize_t k = ::write(fd, daten, static_cast<size_t>(n));
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return k < 0 ? errno : EIO;
        daten += k;
        n -= k;
    }
    return 0;
}

// The copy itself; its failures raise the framework's file error, not yet reported.
void kopiere(const QString& quelle, const QString& ziel)
{
    const Deskriptor in(::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        throw fw::FileException::fromErrno(errno, quelle);

    // A link is followed: the file it names is replaced, the link stays.
    const QFileInfo info(ziel);
    QString endziel = info.canonicalFilePath();
    if (endziel.isEmpty())
        endziel = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    const QByteArray nativeZiel = QFile::encodeName(endziel);
    struct stat alt {};
    const bool vorhanden = ::stat(nativeZiel.constData(), &alt) == 0;
    // A write-protected file is kept, though its folder would let it be replaced.
    if (vorhanden && ::faccessat(AT_FDCWD, nativeZiel.constData(), W_OK, AT_EACCESS) != 0) {
        const int fehler = errno;
        if (fehler == EACCES || fehler == EROFS)
            throw fw::FileException(fw::FileException::readOnly, ziel, fehler);
        throw fw::FileException::fromErrno(fehler, ziel);
    }

    // The new file beside the target under a name no other file has.
    QByteArray temp;
    int fd = -1;
    for (int versuch = 0; fd < 0; ++versuch) {
        temp = nativeZiel + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || versuch >= 100))
            throw fw::FileException::fromErrno(errno, ziel);
    }
    Deskriptor out(fd);
    int schreibfehler = 0, lesefehler = 0;
    if (vorhanden && ::fchmod(out.get(), alt.st_mode & 07777) != 0)
        schreibfehler = errno;
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    while (schreibfehler == 0) {
        const ssize_t n = ::read(in.get(), puffer.data(), static_cast<size_t>(puffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            lesefehler = errno;
        if (n <= 0)
            break;
        schreibfehler = schreibe(out.get(), puffer.constData(), n);
    }
    // On the disk before it takes the target's name: a full disk may tell only now.
    if (schreibfehler == 0 && lesefehler == 0 && ::fsync(out.get()) != 0)
        schreibfehler = errno;
    const int schliessfehler = out.schliesse();
    if (schreibfehler == 0)
        schreibfehler = schliessfehler;
    if (schreibfehler == 0 && lesefehler == 0 && ::rename(temp.constData(), nativeZiel.constData()) != 0)
        schreibfehler = errno;
    if (lesefehler != 0 || schreibfehler != 0) {
        ::unlink(temp.constData());
        if (lesefehler != 0)
            throw fw::FileException::fromErrno(lesefehler, quelle);
        throw fw::FileException::fromErrno(schreibfehler, ziel);
    }
    // The new name on the disk too.
    const Deskriptor ordner(::open(QFile::encodeName(QFileInfo(endziel).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (ordner.get() >= 0)
        ::fsync(ordner.get());
}

// The firm library modes belong to every store, and a file that sets them sets them for all: a
// file read only to be looked at leaves them as they were.
class FirmModusSchutz {
public:
    FirmModusSchutz() : m_lesen(CIniFile::IsFirmReadMode()), m_schreiben(CIniFile::IsFirmWriteMode()) {}
    ~FirmModusSchutz() { CIniFile::SetFirmModes(m_lesen, m_schreiben); }
    FirmModusSchutz(const FirmModusSchutz&) = delete;
    FirmModusSchutz& operator=(const FirmModusSchutz&) = delete;

private:
    bool m_lesen;
    bool m_schreiben;
};

} // namespace

QString SicherungsOrdner(const QString& ordner)
{
    return ordner.endsWith(u'/') ? ordner : ordner + u'/';
}

bool IstOrdnerDerDatei(const QString& ordner, const QString& datei)
{
    return IstSelbeDatei(ordner, QFileInfo(datei).absolutePath());
}

bool KopiereDatei(const QString& quelle, const QString& ziel, QString& grund)
{
    if (IstSelbeDatei(quelle, ziel)) {
        grund = CTsmString::languageText(txt::NotIntoOwnFolder);
        return false;
    }
    try {
        // A pipe or a device is neither read nor written: the copy would wait or never end.
        fw::requireFileOrNothing(quelle);
        fw::requireFileOrNothing(ziel);
        kopiere(quelle, ziel);
    } catch (const fw::FileException& e) {
        grund = e.message();
        return false;
    }
    return true;
}

unsigned int ProgrammDatenbankMangel(const QString& pfad)
{
    if (const unsigned int mangel = DatenbankInhaltMangel(pfad))
        return mangel;
    // The start reads the file whole and needs a heat pump.
    const FirmModusSchutz schutz;
    CIniFile datei(1);
    datei.Init(CTsmString(pfad), 1);
    CTsmStringArray wpumpen;
    datei.GetValuesFromSection(LIST_WPUMPEN, wpumpen);
    return wpumpen.isEmpty() ? txt::NotAProgramDatabase : 0;
}
