/*
 * Runs every exported function's work as a lambda inside one wrapper, so that a C++ exception ends
 * here as a message box and a 0 instead of reaching the caller. Most functions hand their
 * arguments to the shared CTsmglobApp object and return its result. Edits and searches first fetch
 * the write target from that object, call the store's method on it and return 1 once it comes
 * back. The version query and the library name test go past the object.
 */
#include "globalexports.h"

#include "globerror.h"
#include "texthelpers.h"
#include "tsmglobapp.h"

#include <framework/resourcemodule.h>

namespace {

// Runs the body; whatever escapes it is shown as error 3501 with the function's name and gives 0.
// The library's resources are the process's current module, so no module state changes here.
template <class F> int exported(const char16_t* name, F&& body)
{
    // A 0 returned by the body passes through without a box; only an exception brings one up. An
    // error raised by ThrowGlobError has already shown its own box, so the user then sees a second
    // one naming the function.
    try {
        return body();
    } catch (...) {
        // Building the text or showing the box can throw as well. The inner handler drops that
        // second exception, otherwise it would leave the exported function.
        try {
            GlobErrorBox(txt::GlobalUnknownError, CTsmString(name));
        } catch (...) {
        }
        // For yes/no queries such as GlobalIstInitialisiert this 0 looks the same as a plain "no".
        return 0;
    }
}

// Called inside the lambdas, so a failure while getting the object is caught by the wrapper too.
CTsmglobApp& app()
{
    return CTsmglobApp::theApp();
}

} // namespace

// The lambda runs before this function returns, so it can capture by reference and move from the
// by-value parameter.
int InitGlobalModul(std::shared_ptr<fw::ResourceModule> resources, QWidget* mainWnd, int network)
{
    return exported(u"InitGlobalModul", [&] { return app().Init(std::move(resources), mainWnd, network); });
}

int GlobalIstInitialisiert()
{
    return exported(u"IstInitialisiert", [] { return app().IstInitialisiert(); });
}

int GlobalSetDatenDir(const CTsmString& folder)
{
    return exported(u"SetDatenDir", [&] { return app().SetDatenDir(folder); });
}

int GlobalGetDatenDir(CTsmString& folder)
{
    return exported(u"GetDatenDir", [&] { return app().GetDatenDir(folder); });
}

int GlobalSetDatenDatei(const CTsmString& path)
{
    return exported(u"SetDatenDatei", [&] { return app().SetDatenDatei(path); });
}

int GlobalLoadDatenDatei(const CTsmString& path)
{
    return exported(u"LoadDatenDatei", [&] { return app().LoadDatenDatei(path); });
}

int GlobalSetBiboDatei(const CTsmString& path, int writeTarget)
{
    return exported(u"SetBiboDatei", [&] { return app().SetBiboDatei(path, writeTarget); });
}

int GlobalGetBiboDateiname(CTsmString& path)
{
    return exported(u"GetBiboDateiname", [&] { return app().GetBiboDateiname(path); });
}

int GlobalDatenGeladen()
{
    return exported(u"DatenGeladen", [] { return app().DatenGeladen(); });
}

int GlobalGetStringListe(TKorvexListID kind, int bibo, CTsmStringArray& values)
{
    return exported(u"GetStringListe", [&] { return app().GetStringListe(kind, bibo, values); });
}

int GlobalGetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                       const CTsmString& def)
{
    return exported(u"GetIniString", [&] { return app().GetIniString(section, key, value, def); });
}

int GlobalGetIniStringBib(const CTsmString& section, const CTsmString& key, CTsmString& value,
                          const CTsmString& def)
{
    return exported(u"GetIniStringBib", [&] { return app().GetIniStringBib(section, key, value, def); });
}

// The return value only says that the search ran; the hit is reported in found. If an exception
// ends the search, found keeps the value the caller gave it.
int GlobalValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int& found, int mode)
{
    return exported(u"ValueIsUsed", [&] {
        found = app().GetZielDatei(u"ValueIsUsed").ValueIsUsed(keyFilter, value, place, mode);
        return 1;
    });
}

// Returns 1 whether or not the section existed. If fetching the write target throws, nothing is
// deleted and the result is 0.
int GlobalDeleteSection(const CTsmString& section, int flush)
{
    return exported(u"DeleteSection", [&] {
        app().GetZielDatei(u"DeleteSection").DeleteSection(section, flush);
        return 1;
    });
}

// The key comes before the section here, the reverse of GlobalWriteIniString. Both have the same
// type, so swapped arguments compile without a warning.
int GlobalDeleteKeyInSection(const CTsmString& key, const CTsmString& section, int flush)
{
    return exported(u"DeleteKeyInSection", [&] {
        app().GetZielDatei(u"DeleteKeyInSection").DeleteKeyInSection(key, section, flush);
        return 1;
    });
}

// Takes the value first and the section second, like the key deletion above.
int GlobalDeleteValueInSection(const CTsmString& value, const CTsmString& section, int flush)
{
    return exported(u"DeleteValueInSection", [&] {
        app().GetZielDatei(u"DeleteValueInSection").DeleteValueInSection(value, section, flush);
        return 1;
    });
}

int GlobalWriteIniString(const CTsmString& section, const CTsmString& key, const CTsmString& value, int flush)
{
    return exported(u"WriteIniString", [&] {
        app().GetZielDatei(u"WriteIniString").WriteIniString(section, key, value, flush);
        return 1;
    });
}

int GlobalAddValueToSection(const CTsmString& section, const CTsmString& keyPrefix, const CTsmString& value,
                            int flush)
{
    return exported(u"AddValueToSection", [&] {
        app().GetZielDatei(u"AddValueToSection").AddValueToSection(section, keyPrefix, value, flush);
        return 1;
    });
}

// Both filter pointers are passed on unchecked, so a null reaches Flush as null.
int GlobalWriteIniValues(const CTsmString& path, const CTsmStringArray* sectionFilter,
                         const CTsmStringArray* entryFilter, int newFile)
{
    return exported(u"WriteIniValues", [&] {
        app().GetZielDatei(u"WriteIniValues").Flush(path, sectionFilter, entryFilter, newFile);
        return 1;
    });
}

int GlobalGetValuesFromSection(const CTsmString& section, CTsmStringArray& values, int bibo)
{
    return exported(u"GetValuesFromSection", [&] {
        // Any nonzero bibo selects the library. Only the chosen store is fetched, so a failure to
        // get the other one can't disturb this read.
        CIniFile& store =
            bibo ? app().GetBiboDatei(u"GetValuesFromSection") : app().GetZielDatei(u"GetValuesFromSection");
        store.GetValuesFromSection(section, values);
        return 1;
    });
}

int GlobalGetBiboVersion(CTsmString& version)
{
    return exported(u"GetBiboVersion", [&] {
        app().GetBiboDatei(u"GetBiboVersion").GetBiboVersion(version);
        return 1;
    });
}

int GlobalGetVersionsInfo(const CTsmString& file, uint16_t& major, uint16_t& minor, uint16_t& build,
                          uint16_t& revision)
{
    return exported(u"GetVersionsInfo", [&] {
        // Cleared before the lookup, so the outputs are 0 both when the file has no version and
        // when the lookup throws. A file without a version still returns 1.
        major = minor = build = revision = 0;
        if (const auto version = fw::libraryFileVersion(file)) {
            // Each half packs two words, the higher-ranking one in the upper 16 bits: first
            // 0x00040005 gives major 4 and minor 5, second 0x00120003 gives build 18 and revision
            // 3.
            major = static_cast<uint16_t>(version->first >> 16);
            minor = static_cast<uint16_t>(version->first & 0xFFFF);
            build = static_cast<uint16_t>(version->second >> 16);
            revision = static_cast<uint16_t>(version->second & 0xFFFF);
        }
        return 1;
    });
}

int GlobalIstBiboName(const CTsmString& name)
{
    return exported(u"IstBiboName", [&] { return IstBiboName(name); });
}

int GlobalConnectToServer(const CTsmString& server, int port, const CTsmString& user)
{
    return exported(u"ConnectToServer", [&] { return app().ConnectToServer(server, port, user); });
}

int GlobalShutDownConnection()
{
    return exported(u"ShutDownConnection", [] { return app().ShutDownConnection(); });
}

// A 0 from the application object arrives silently, while a 0 after an exception follows a box.
int GlobalGetIstPassendeWP(const CTsmString& wpName)
{
    return exported(u"IstPassendeWP", [&] { return app().GetIstPassendeWP(wpName); });
}

int GlobalGetIstPassendeWPListe(const CTsmStringArray& wpNames, CTsmStringArray& matching)
{
    return exported(u"IstPassendeWPListe", [&] { return app().GetIstPassendeWPListe(wpNames, matching); });
}
