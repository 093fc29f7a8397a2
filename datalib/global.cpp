/*
 * Wraps the library's plain Global functions, many of which report failure by a zero result, in a
 * facade that raises an error instead. Typed reads and writes all pass through the string
 * functions, so numbers are stored as text, and readWert and writeWert pick the matching one by
 * the value's type. InitInterface checks the library file's version before it starts the global
 * module, and turns a user exception into a zero result. The shared state is the version text it
 * leaves behind and a module path guarded by a mutex.
 */
#include "global.h"

#include "globalexports.h"
#include "globerror.h"
#include "texthelpers.h"
#include "tsmwert.h"

#include <framework/numbers.h>
#include <framework/resourcemodule.h>
#include <framework/userexception.h>

#include <QFileInfo>

#include <cmath>
#include <dlfcn.h>
#include <limits>

#include <mutex>

CTsmString IGlobal::m_strVersion;

namespace {

// The oldest version of the library's file that the program works with: 4.5.0.0.
constexpr uint32_t kMinVersion = 45000;

// Guards s_moduleFile, which is read and written only under this lock.
std::mutex s_moduleFileLock;
// Empty means that no path was set; GetModulDatei then asks the loader.
CTsmString s_moduleFile;

// The library's own file, as the dynamic loader found it.
CTsmString ownFile()
{
    // The address of this very function lies inside the library, so the loader answers with the
    // library's file and not the main program's. The name it gives may be relative, hence the
    // absolute path.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownFile), &info) != 0 && info.dli_fname)
        return CTsmString(QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath());
    // The loader could not name the file; callers get an empty path.
    return {};
}

// A failed plain function becomes the facade's error without detail.
void check(int result, unsigned textId = txt::GlobalInterfaceError)
{
    // Zero is the only failure value; any other result counts as success.
    if (!result)
        ThrowGlobError(textId);
}

// The names of the list kind, each followed by "§#§".
void joinedNames(TKorvexListID kind, CTsmString& names, int bibo)
{
    // The list is fetched before the caller's text is cleared, so a failed fetch leaves that text
    // as it was. The names A and B give "A§#§B§#§", with a separator at the end too; an empty list
    // gives an empty text.
    CTsmStringArray values;
    IGlobal::GetStringListe(kind, values, bibo);
    names.clear();
    for (const CTsmString& v : values) {
        names += v;
        names += u"§#§";
    }
}

// Stops an access without a section or key name before the file is touched; the operation's name
// goes along as the error's detail.
void requireSectionAndKey(const CTsmString& section, const CTsmString& key, const char16_t* operation)
{
    if (section.isEmpty() || key.isEmpty())
        ThrowGlobError(txt::DataMissingOrWrong, operation);
}

} // namespace

CTsmString IGlobal::GetModulDatei()
{
    // The path is returned by value, so the caller's copy stays valid when another thread sets a
    // new one.
    std::lock_guard<std::mutex> lock(s_moduleFileLock);
    return s_moduleFile.isEmpty() ? ownFile() : s_moduleFile;
}

void IGlobal::SetModulDatei(const CTsmString& path)
{
    std::lock_guard<std::mutex> lock(s_moduleFileLock);
    // Setting an empty path brings back the loader's answer.
    s_moduleFile = path;
}

int IGlobal::InitInterface(int network, QWidget* mainWnd)
{
    // Only fw::UserException becomes the result 0; other exceptions pass on to the caller.
    try {
        const CTsmString file = GetModulDatei();
        const CTsmString fileName = QFileInfo(file).fileName();
        const uint32_t version = GetDateiVersionsInfo(file);
        // A version of all zeros gets its own error, before the comparison below would report it
        // as merely too old.
        if (version == 0)
            ThrowGlobError(txt::FileVersionError, fileName);
        if (version < kMinVersion) {
            CTsmString text;
            // The message needs two inserts, so it is formatted here and passed as finished text
            // with the id 0.
            text.Format(txt::VersionRequired, getVersionString(kMinVersion), fileName);
            ThrowGlobError(0, text);
        }
        // Set before the module starts, so the version text stays filled even when the start
        // fails.
        m_strVersion = getVersionString(version);
        if (!InitGlobalModul(fw::currentResourceModule(), mainWnd, network))
            ThrowGlobError(txt::GlobalModuleNotInitialized);
        // The module's own state is the answer, not just the fact that no step above failed.
        return IstInitialisiert();
    } catch (const fw::UserException&) {
        return 0;
    }
}

int IGlobal::IstInitialisiert()
{
    return GlobalIstInitialisiert();
}

int IGlobal::IstBiboName(const CTsmString& name)
{
    return GlobalIstBiboName(name);
}

void IGlobal::SetDatenDir(const CTsmString& folder)
{
    check(GlobalSetDatenDir(folder));
}

void IGlobal::GetDatenDir(CTsmString& folder)
{
    // Fails with the message that the database was not found, in place of check's general one.
    check(GlobalGetDatenDir(folder), txt::DatabaseNotFound);
}

void IGlobal::SetDatenDatei(const CTsmString& path)
{
    check(GlobalSetDatenDatei(path));
}

void IGlobal::LoadDatenDatei(const CTsmString& path)
{
    check(GlobalLoadDatenDatei(path));
}

void IGlobal::SetBiboDatei(const CTsmString& path, int writeTarget)
{
    check(GlobalSetBiboDatei(path, writeTarget), txt::DatabaseNotFound);
}

void IGlobal::GetBiboDateiname(CTsmString& path)
{
    check(GlobalGetBiboDateiname(path), txt::DatabaseNotFound);
}

void IGlobal::ReadIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                            const CTsmString& def)
{
    check(GlobalGetIniString(section, key, value, def));
}

void IGlobal::ReadIniStringBib(const CTsmString& section, const CTsmString& key, CTsmString& value,
                               const CTsmString& def)
{
    check(GlobalGetIniStringBib(section, key, value, def));
}

int IGlobal::ReadIniInt(const CTsmString& section, const CTsmString& key, int def)
{
    CTsmString text;
    // Asks with an empty default, so a missing entry and one stored empty look alike and both give
    // def. The other numeric readers do the same.
    ReadIniString(section, key, text, CTsmString());
    return text.isEmpty() ? def : fw::toLong(text);
}

int32_t IGlobal::ReadIniLong(const CTsmString& section, const CTsmString& key, int32_t def)
{
    CTsmString text;
    ReadIniString(section, key, text, CTsmString());
    return text.isEmpty() ? def : fw::toLong(text);
}

uint32_t IGlobal::ReadIniClr(const CTsmString& section, const CTsmString& key, uint32_t def)
{
    CTsmString text;
    ReadIniString(section, key, text, CTsmString());
    // The unsigned conversion matches the %lu that WriteIniClr stores.
    return text.isEmpty() ? def : fw::toULong(text);
}

float IGlobal::ReadIniFloat(const CTsmString& section, const CTsmString& key, float def)
{
    CTsmString text;
    ReadIniString(section, key, text, CTsmString());
    if (text.isEmpty())
        return def;
    // A stored "nan" or "inf", or a number past the float's range, is no value: the default.
    const double v = fw::toDouble(text);
    // The range is tested on the double, before the cast, because converting a number too large
    // for a float is undefined. A stored 1e39 is finite as a double but above the float's limit of
    // about 3.4e38, so it gives def; fabs covers -1e39 as well.
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v)
                                                                                 : def;
}

double IGlobal::ReadIniDouble(const CTsmString& section, const CTsmString& key, double def)
{
    CTsmString text;
    ReadIniString(section, key, text, CTsmString());
    if (text.isEmpty())
        return def;
    // Without a narrowing cast, only "nan" and infinite values have to be replaced by the default.
    const double v = fw::toDouble(text);
    return std::isfinite(v) ? v : def;
}

// The file's number formats are fixed C-locale formats, whatever the language table holds.
void IGlobal::WriteIniInt(const CTsmString& section, const CTsmString& key, int value, int flush)
{
    // Like the other typed writers, this only makes the text; WriteIniString handles the flush
    // argument and a failure.
    WriteIniString(section, key, fw::format(u"%i", value), flush);
}

void IGlobal::WriteIniLong(const CTsmString& section, const CTsmString& key, int32_t value, int flush)
{
    // The cast makes the argument fit %li, since int32_t need not be long.
    WriteIniString(section, key, fw::format(u"%li", static_cast<long>(value)), flush);
}

void IGlobal::WriteIniClr(const CTsmString& section, const CTsmString& key, uint32_t value, int flush)
{
    WriteIniString(section, key, fw::format(u"%lu", static_cast<unsigned long>(value)), flush);
}

void IGlobal::WriteIniFloat(const CTsmString& section, const CTsmString& key, float value, int flush)
{
    // %f keeps six decimals, so 0.0000001 is stored as 0.000000 and comes back as zero.
    WriteIniString(section, key, fw::format(u"%f", value), flush);
}

void IGlobal::WriteIniDouble(const CTsmString& section, const CTsmString& key, double value, int flush)
{
    WriteIniString(section, key, fw::format(u"%f", value), flush);
}

int IGlobal::ValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int mode)
{
    int found = 0;
    // The call's result tells only whether the search worked; whether something was found comes
    // back in found. Not finding the value is therefore no error.
    check(GlobalValueIsUsed(keyFilter, value, place, found, mode));
    return found;
}

void IGlobal::DeleteSection(const CTsmString& section, int flush)
{
    check(GlobalDeleteSection(section, flush));
}

void IGlobal::DeleteKeyInSection(const CTsmString& key, const CTsmString& section, int flush)
{
    check(GlobalDeleteKeyInSection(key, section, flush));
}

void IGlobal::DeleteValueInSection(const CTsmString& value, const CTsmString& section, int flush)
{
    check(GlobalDeleteValueInSection(value, section, flush));
}

void IGlobal::WriteIniString(const CTsmString& section, const CTsmString& key, const CTsmString& value,
                             int flush)
{
    check(GlobalWriteIniString(section, key, value, flush));
}

void IGlobal::WriteIniValues()
{
    // The same function as in saveToDisk, here with an empty path, no filters and newFile 0.
    check(GlobalWriteIniValues(CTsmString(), nullptr, nullptr, 0));
}

void IGlobal::saveToDisk(const CTsmString& path, const CTsmStringArray* sectionFilter,
                         const CTsmStringArray* entryFilter, int newFile)
{
    check(GlobalWriteIniValues(path, sectionFilter, entryFilter, newFile));
}

void IGlobal::AddValueToSection(const CTsmString& section, const CTsmString& keyPrefix,
                                const CTsmString& value, int flush)
{
    check(GlobalAddValueToSection(section, keyPrefix, value, flush));
}

void IGlobal::GetBiboVersion(CTsmString& version)
{
    check(GlobalGetBiboVersion(version));
}

void IGlobal::GetValuesFromSection(const CTsmString& section, CTsmStringArray& values, int bibo)
{
    check(GlobalGetValuesFromSection(section, values, bibo));
}

void IGlobal::GetStringListe(TKorvexListID kind, CTsmStringArray& values, int bibo)
{
    check(GlobalGetStringListe(kind, bibo, values));
}

void IGlobal::GetStringListe(TKorvexListID kind, CTsmStringArray& zielListe, CTsmStringArray& bibListe,
                             const CTsmStringArray* filter)
{
    // The flag 0 fills the first list and 1 the library's list. Each is then filtered on its own;
    // a null filter leaves both complete.
    GetStringListe(kind, zielListe, 0);
    GetStringListe(kind, bibListe, 1);
    if (filter) {
        FilterListe(kind, *filter, zielListe);
        FilterListe(kind, *filter, bibListe);
    }
}

uint32_t IGlobal::GetDateiVersionsInfo(const CTsmString& file)
{
    uint16_t major = 0, minor = 0, build = 0, revision = 0;
    check(GlobalGetVersionsInfo(file, major, minor, build, revision));
    return uint32_t(major) * 10000u + uint32_t(minor) * 1000u + uint32_t(build) * 10u + revision;
}

void IGlobal::GetSolarAnlagen(CTsmString& names, int bibo)
{
    // This getter and the ones below differ only in the list kind; joinedNames does the work.
    joinedNames(LIST_SOLARANLAGEN, names, bibo);
}

void IGlobal::GetPvAnlagen(CTsmString& names, int bibo)
{
    joinedNames(LIST_PVANLAGEN, names, bibo);
}

void IGlobal::GetKollektoren(CTsmString& names, int bibo)
{
    joinedNames(LIST_SOLARKOLLEKTOREN, names, bibo);
}

void IGlobal::GetKollektoren2(CTsmString& names, int bibo)
{
    // A different list kind from the one GetKollektoren uses, despite the similar names.
    joinedNames(LIST_KOLLEKTOREN_SOLAR, names, bibo);
}

void IGlobal::GetKollektorenPv(CTsmString& names, int bibo)
{
    joinedNames(LIST_KOLLEKTOREN_PV, names, bibo);
}

void IGlobal::GetKuehlAnlagen(CTsmString& names, int bibo)
{
    joinedNames(LIST_KUEHLANLAGEN, names, bibo);
}

void IGlobal::GetAbluftAnlagen(CTsmString& names, int bibo)
{
    joinedNames(LIST_ABLUFTANLAGEN, names, bibo);
}

// The value brings its type and default along: the type selects the reader, the default stands in
// for a missing entry, and init stores the result back in the value.
void IGlobal::readWert(const CTsmString& section, const CTsmString& key, CTsmwert& value)
{
    requireSectionAndKey(section, key, u"IGlobal::readWert");
    const CTsmVariant& def = value.getDefault();
    switch (value.GetTsmType()) {
    case TSM_FLOAT:
        value.init(CTsmVariant(ReadIniFloat(section, key, def.GetFloatVal())));
        break;
    case TSM_STRING: {
        CTsmString text;
        ReadIniString(section, key, text, def.GetStringVal());
        value.init(CTsmVariant(text));
        break;
    }
    case TSM_UINT:
        // Goes through the signed reader and back. 4294967295 is written by writeWert as -1, and
        // the cast here turns that into 4294967295 again.
        value.init(CTsmVariant(
            static_cast<unsigned int>(ReadIniInt(section, key, static_cast<int>(def.GetUIntVal())))));
        break;
    case TSM_INT:
        value.init(CTsmVariant(ReadIniInt(section, key, def.GetIntVal())));
        break;
    case TSM_BOOL:
        // Only a stored 1 is true; 0, 2 or -1 all read as false.
        value.init(CTsmVariant(ReadIniInt(section, key, def.GetBoolVal() ? 1 : 0) == 1));
        break;
    default:
        // Other types are refused before init, so the value keeps its content.
        ThrowGlobError(txt::SwitchWrong, u"IGlobal::readWert");
    }
}

void IGlobal::writeWert(const CTsmString& section, const CTsmString& key, const CTsmwert& value, int flush)
{
    requireSectionAndKey(section, key, u"IGlobal::writeWert");
    switch (value.GetTsmType()) {
    case TSM_FLOAT:
        WriteIniFloat(section, key, value.GetFloatVal(), flush);
        break;
    case TSM_STRING:
        WriteIniString(section, key, value.GetStringVal(), flush);
        break;
    case TSM_UINT:
        // Stored in signed form, which readWert reverses with its cast.
        WriteIniInt(section, key, static_cast<int>(value.GetUIntVal()), flush);
        break;
    case TSM_INT:
        WriteIniInt(section, key, value.GetIntVal(), flush);
        break;
    case TSM_BOOL:
        // Exactly 1 or 0, because readWert takes nothing but 1 as true.
        WriteIniInt(section, key, value.GetBoolVal() ? 1 : 0, flush);
        break;
    default:
        // Nothing has been written when the type is refused.
        ThrowGlobError(txt::SwitchWrong, u"IGlobal::writeWert");
    }
}

// Gives the index of the first code whose formatted country form occurs in the place text, or -1
// when none does. With several matches the order of shortCodes decides.
int IGlobal::getLandVonOrt(const CTsmString& place, const CTsmStringArray& shortCodes)
{
    for (qsizetype i = 0; i < shortCodes.size(); ++i) {
        CTsmString form;
        form.Format(txt::CountryForm, shortCodes[i]);
        if (place.contains(form))
            return static_cast<int>(i);
    }
    return -1;
}

void IGlobal::ConnectToServer(const CTsmString& server, int port, const CTsmString& user)
{
    check(GlobalConnectToServer(server, port, user));
}

void IGlobal::ShutDownConnection()
{
    check(GlobalShutDownConnection());
}

int IGlobal::GetIstPassendeWP(const CTsmString& wpName)
{
    // The result is an answer and not a success flag, so it is handed back without check; the list
    // version below does the same.
    return GlobalGetIstPassendeWP(wpName);
}

int IGlobal::GetIstPassendeWPListe(const CTsmStringArray& wpNames, CTsmStringArray& matching)
{
    return GlobalGetIstPassendeWPListe(wpNames, matching);
}

void IGlobal::ThrowGlobIfException(unsigned int textId, const CTsmString& detail)
{
    // There is no condition here in spite of the name: every call goes straight to the error.
    ThrowGlobError(textId, detail);
}

void IGlobal::ThrowGlobIfException(unsigned int textId, unsigned int text2Id)
{
    ThrowGlobError2(textId, text2Id);
}

// The four overloads cover text and caption given each as a string or as a resource id. The box's
// result is returned unchanged, so a zero does not raise an error.
int IGlobal::KvxMessageBox(const CTsmString& text, unsigned int captionId, uint32_t style, QWidget* parent)
{
    return GlobalMessageBox(text, captionId, style, parent);
}

int IGlobal::KvxMessageBox(unsigned int textId, unsigned int captionId, uint32_t style, QWidget* parent)
{
    return GlobalMessageBox(textId, captionId, style, parent);
}

int IGlobal::KvxMessageBox(const CTsmString& text, const CTsmString& caption, uint32_t style, QWidget* parent)
{
    return GlobalMessageBox(text, caption, style, parent);
}

int IGlobal::KvxMessageBox(unsigned int textId, const CTsmString& caption, uint32_t style, QWidget* parent)
{
    return GlobalMessageBox(textId, caption, style, parent);
}
