/*
 * Turns CWPumpe2 objects into SQL insert statements and writes the script to a file. Vdi4650WPumpe
 * collects the values, using the rating points of the type, Vdi4650Anweisung formats one statement
 * from them, Vdi4650Bytes encodes the text and SchreibeVdi4650Skript puts the bytes on disk.
 */
#include "vdi4650skript.h"

#include <app/models/modellwerte.h>
#include <app/models/wpumpe2.h>
#include <datalib/korvexdatenid.h>
#include <framework/fileexception.h>
#include <framework/filekind.h>

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using W = SVdi4650WPumpe;

// Each point pairs a slot of the cop array with the two temperatures looked up for it: Lz_m7_35
// stands for -7 and 35.
constexpr SVdi4650Punkt kSole[] = {{W::Lz_pm0_35, 0.0f, 35.0f}};
constexpr SVdi4650Punkt kLuft[] = {
    {W::Lz_m7_35, -7.0f, 35.0f}, {W::Lz_p2_35, 2.0f, 35.0f}, {W::Lz_p10_35, 10.0f, 35.0f}};
constexpr SVdi4650Punkt kWasser[] = {{W::Lz_p10_35, 10.0f, 35.0f}};
constexpr SVdi4650Punkt kDirekt[] = {{W::Lz_m1_35, -1.0f, 35.0f}};
constexpr SVdi4650Punkt kAbluft[] = {{W::Lz_p15_50, 15.0f, 50.0f}};

QString zahl(float value, int decimals)
{
    // QString::number writes a decimal point whatever the locale, so 4.5 with three decimals is
    // "4.500"; a decimal comma would split the value in the SQL list.
    return QString::number(static_cast<double>(value), 'f', decimals);
}

} // namespace

std::span<const SVdi4650Punkt> Vdi4650Punkte(int art)
{
    switch (art) {
    case CWPumpe2::TYP_SOLE:
        return kSole;
    case CWPumpe2::TYP_LUFT:
        return kLuft;
    case CWPumpe2::TYP_WASSER:
        return kWasser;
    case CWPumpe2::TYP_DIREKT:
        return kDirekt;
    case CWPumpe2::TYP_ABLUFT:
        return kAbluft;
    default:
        return {};
    }
}

std::optional<SVdi4650WPumpe> Vdi4650WPumpe(CWPumpe2& wpumpe, const CTsmString& name)
{
    SVdi4650WPumpe w;
    w.name = name;
    // A type the table does not know is left out before anything of its rating point is asked.
    w.art = WertInt(wpumpe.getWert(DID_MedienTyp));
    const auto punkte = Vdi4650Punkte(w.art);
    if (punkte.empty())
        return std::nullopt;
    w.leistung = wpumpe.getTHL();
    w.tempDiffVerfluess = WertFloat(wpumpe.getWert(DID_TempDiffVerfluess));
    w.leistungSP = WertFloat(wpumpe.getWert(DID_LeistungSP));
    // Only the slots of this type's points are filled: TYP_LUFT sets three, TYP_SOLE one.
    for (const SVdi4650Punkt& p : punkte)
        wpumpe.GetTabellenCOP(p.quellTemp, p.vorlaufTemp, w.cop[p.spalte]);
    return w;
}

QString Vdi4650Anweisung(int index, const SVdi4650WPumpe& w)
{
    QString name = w.name;
    // A quote inside an SQL string is doubled, so A'1 becomes 'A''1' and does not end the string
    // early.
    name.replace(u'\'', QStringLiteral("''"));
    QStringList werte = {QStringLiteral("ident_start+%1").arg(index),
                         QStringLiteral("hersteller_id"),
                         u'\'' + name + u'\'',
                         QString::number(w.art + 1),
                         zahl(w.leistung, 2),
                         QStringLiteral("0")};
    // The slots must follow the order of the Lz_ columns below, since the values are matched to
    // them by position alone.
    for (float cop : w.cop)
        werte << zahl(cop, 3);
    werte << zahl(w.tempDiffVerfluess, 1) << QStringLiteral("0") << zahl(w.leistungSP, 0)
          << QStringLiteral("0");
    return QStringLiteral(
               "insert into wpumpen (WPID,FK_HID,WPname,FK_WPtyp,Leistung,GSiegel,Lz_m7_35,Lz_m1_35,"
               "Lz_pm0_35,Lz_p2_35,Lz_p10_35,Lz_p15_50,TdV_m,KLwawa,LdQiW,ZwkWT)\r\n"
               "  values (") +
           werte.join(u',') + QStringLiteral(");\r\n");
}

QByteArray Vdi4650Bytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Whole code points are taken, so a character outside the 16-bit range gives one question
    // mark, not two. U+00FC becomes the byte FC, U+20AC a question mark.
    for (const uint c : text.toUcs4())
        out.append(c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

void SchreibeVdi4650Skript(const QString& path, const QByteArray& bytes)
{
    // A pipe would block the export until somebody reads it.
    fw::requireFileOrNothing(path);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fw::FileException::fromErrno(errno, path);
    // Written by this run alone while it is written.
    ::flock(fd, LOCK_EX);
    qsizetype done = 0;
    int error = 0;
    while (done < bytes.size()) {
        // write may accept only part of the data: if 4096 of 10000 bytes go out, the next call
        // starts at 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so EIO stands in and the loop cannot spin forever.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += n;
    }
    // Closing can report a late write error, but an earlier error takes precedence. The exception
    // waits until the descriptor is closed.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw fw::FileException::fromErrno(error, path);
}
