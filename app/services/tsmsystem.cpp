/*
 * Answers requests for system values by id: module and program versions, file paths, date, time
 * and user data. GetValue looks up the source at the moment of the call and writes the result to
 * out as text; nothing is cached here, so date and time are current. Version numbers pass through
 * versionText, while paths and user data go out unchanged.
 */
#include "tsmsystem.h"

#include "anwendungsinfo.h"
#include "erdluft.h"
#include "globaldb.h"
#include "pv.h"
#include "report.h"
#include "solar.h"

#include <datalib/global.h>
#include <datalib/korvexdatenid.h>
#include <datalib/tsmvariant.h>
#include <framework/format.h>

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

CTsmString versionText(const CTsmString& version)
{
    // Gives versions one common form: "1.2" becomes "V 1.2".
    return CTsmString(fw::format(u"V %s", version));
}

IAnwendungsInfo& anwendung()
{
    return IAnwendungsInfo::get(u"CTsmSystem::GetValue");
}

// The locale's long time format without the time zone: hours, minutes and seconds.
QString zeitFormat(const QLocale& locale)
{
    // In Qt time formats, t stands for the time zone. The pattern removes it with the blanks
    // around it, so "HH:mm:ss t" becomes "HH:mm:ss".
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
    case DID_VersionErdluft:
        out = versionText(IErdluft::GetVersion());
        break;
    case DID_VersionSolar:
        out = versionText(ISolar::GetVersion());
        break;
    case DID_VersionGlobal:
        out = versionText(IGlobal::GetModulVersion());
        break;
    case DID_DatenbankDatei:
        out = anwendung().GetDatenbankDatei();
        break;
    case DID_BiboDateiStart:
        out = anwendung().GetBiboDateiStart();
        break;
    case DID_VersionBibo: {
        // This version arrives through an output parameter, hence the local variable and the
        // braces that a declaration inside a case needs.
        CTsmString version;
        IGlobal::GetBiboVersion(version);
        out = versionText(version);
        break;
    }
    case DID_VersionReport:
        out = versionText(IReport::GetVersion());
        break;
    case DID_Datum: {
        // A default-constructed QLocale follows the application's default locale, which decides
        // the order and separators of the date.
        const QLocale locale;
        out = CTsmString(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
        break;
    }
    case DID_Uhrzeit: {
        const QLocale locale;
        out = CTsmString(locale.toString(QTime::currentTime(), zeitFormat(locale)));
        break;
    }
    case DID_Firma:
    case DID_BenStrasse:
    case DID_BenOrt:
    case DID_BenTel:
    case DID_BenFax:
    case DID_BenEmail:
    case DID_BenInternet:
    case DID_BenLogo:
    case DID_BenBearbeiter:
        // The nine user fields share one branch because the requested id is also the key of the
        // lookup.
        out = CGlobalDB().GetBenutzerDaten(id).GetStringVal();
        break;
    case DID_VersionExe:
        out = versionText(anwendung().GetExeVersion());
        break;
    case DID_VersionResDll:
        out = versionText(anwendung().GetResDllVersion());
        break;
    case DID_ResDllPfad:
        out = anwendung().GetResDllPfad();
        break;
    case DID_VersionClient:
        out = versionText(anwendung().GetClientVersion());
        break;
    case DID_VersionPv:
        out = versionText(IPv::GetVersion());
        break;
    // An unknown id raises no error and leaves out as the caller passed it.
    default:
        break;
    }
}
