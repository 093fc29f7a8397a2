#include "tsmsystem.h"

#include "anwendungsinfo.h"
#include "erdluft.h"
#include "globaldb.h"
#include "pv.h"
#include "report.h"
#include "solar.h"

#include <datalib/global.h>
#include <datalib/tsmvariant.h>
#include <framework/format.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

CTsmString versionText(const CTsmString& version)
{
    return CTsmString(fw::format(u"V %s", version));
}

IAnwendungsInfo& anwendung()
{
    return IAnwendungsInfo::get(u"CTsmSystem::GetValue");
}

// The locale's long time format without the time zone: hours, minutes and seconds.
QString zeitFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*")));
    return format.trimmed();
}

} // namespace

CTsmSystem& CTsmSystem::get()
{
    static CTsmSystem system;
    return system;
}

void CTsmSystem::GetValue(unsigned int id, CTsmVariant& out)
{
    switch (id) {
    case 2:
        out = versionText(IErdluft::GetVersion());
        break;
    case 11:
        out = versionText(ISolar::GetVersion());
        break;
    case 141:
        out = versionText(IGlobal::GetModulVersion());
        break;
    case 142:
        out = anwendung().GetDatenbankDatei();
        break;
    case 143:
        out = anwendung().GetBiboDateiStart();
        break;
    case 146: {
        CTsmString version;
        IGlobal::GetBiboVersion(version);
        out = versionText(version);
        break;
    }
    case 151:
        out = versionText(IReport::GetVersion());
        break;
    case 661: {
        const QLocale locale;
        out = CTsmString(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        break;
    }
    case 662: {
        const QLocale locale;
        out = CTsmString(locale.toString(QTime::currentTime(), zeitFormat(locale)));
        break;
    }
    case 663:
    case 673:
    case 674:
    case 675:
    case 676:
    case 677:
    case 678:
    case 679:
    case 680:
        out = CGlobalDB().GetBenutzerDaten(id).GetStringVal();
        break;
    case 664:
        out = versionText(anwendung().GetExeVersion());
        break;
    case 665:
        out = versionText(anwendung().GetResDllVersion());
        break;
    case 666:
        out = anwendung().GetResDllPfad();
        break;
    case 1224:
        out = versionText(anwendung().GetClientVersion());
        break;
    case 1396:
        out = versionText(IPv::GetVersion());
        break;
    default:
        break;
    }
}
