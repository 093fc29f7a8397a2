#pragma once

#include "korvexlistid.h"
#include "tsmstring.h"
#include "tsmstringarray.h"

#include <cstdint>

class CTsmwert;
class QWidget;

// The library's static facade for the main program. Each member forwards to the plain exported
// function of the same service (globalexports.h); when that fails, the member raises error 4297
// (data folder and library file) or 3482 and throws fw::UserException.
class IGlobal {
public:
    virtual ~IGlobal() = default;

    // Tests the version of the library's own file (4.5.0.0 or newer), then initialises the
    // library with the program's current resource module. Errors are shown and give 0.
    static int InitInterface(int network, QWidget* mainWnd);
    // The library's version text, set by InitInterface.
    static const CTsmString& GetModulVersion() { return m_strVersion; }
    // The library's own file; tests point it at another one.
    static CTsmString GetModulDatei();
    static void SetModulDatei(const CTsmString& path);

    static int IstInitialisiert();
    static int IstBiboName(const CTsmString& name);
    static void SetDatenDir(const CTsmString& folder);
    static void GetDatenDir(CTsmString& folder);
    static void SetDatenDatei(const CTsmString& path);
    static void LoadDatenDatei(const CTsmString& path);
    static void SetBiboDatei(const CTsmString& path, int writeTarget);
    static void GetBiboDateiname(CTsmString& path);

    // The write target's entry, else the library's, else the default.
    static void ReadIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                              const CTsmString& def);
    // The library's entry, else the default.
    static void ReadIniStringBib(const CTsmString& section, const CTsmString& key, CTsmString& value,
                                 const CTsmString& def);
    // Numbers read with the C rules ("12abc" is 12); a missing or empty entry gives the default.
    static int ReadIniInt(const CTsmString& section, const CTsmString& key, int def);
    static int32_t ReadIniLong(const CTsmString& section, const CTsmString& key, int32_t def);
    static uint32_t ReadIniClr(const CTsmString& section, const CTsmString& key, uint32_t def);
    static float ReadIniFloat(const CTsmString& section, const CTsmString& key, float def);
    static double ReadIniDouble(const CTsmString& section, const CTsmString& key, double def);
    // Numbers written as "%i", "%li", "%lu" and "%f".
    static void WriteIniInt(const CTsmString& section, const CTsmString& key, int value, int flush);
    static void WriteIniLong(const CTsmString& section, const CTsmString& key, int32_t value, int flush);
    static void WriteIniClr(const CTsmString& section, const CTsmString& key, uint32_t value, int flush);
    static void WriteIniFloat(const CTsmString& section, const CTsmString& key, float value, int flush);
    static void WriteIniDouble(const CTsmString& section, const CTsmString& key, double value, int flush);

    // The found flag of the write target's search (CIniFile::ValueIsUsed).
    static int ValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int mode);
    static void DeleteSection(const CTsmString& section, int flush);
    static void DeleteKeyInSection(const CTsmString& key, const CTsmString& section, int flush);
    static void DeleteValueInSection(const CTsmString& value, const CTsmString& section, int flush);
    static void WriteIniString(const CTsmString& section, const CTsmString& key, const CTsmString& value,
                               int flush);
    // Writes the write target to its own file.
    static void WriteIniValues();
    // Writes the write target to the path (CIniFile::Flush).
    static void saveToDisk(const CTsmString& path, const CTsmStringArray* sectionFilter,
                           const CTsmStringArray* entryFilter, int newFile);
    static void AddValueToSection(const CTsmString& section, const CTsmString& keyPrefix,
                                  const CTsmString& value, int flush);
    static void GetBiboVersion(CTsmString& version);
    static void GetValuesFromSection(const CTsmString& section, CTsmStringArray& values, int bibo);
    static void GetStringListe(TKorvexListID kind, CTsmStringArray& values, int bibo);
    // The write target's list into the first array, the library's and user's into the second;
    // with a filter both keep only what it holds.
    static void GetStringListe(TKorvexListID kind, CTsmStringArray& zielListe, CTsmStringArray& bibListe,
                               const CTsmStringArray* filter);
    // major · 10000 + minor · 1000 + build · 10 + revision of the file's version; 0 when it has none.
    static uint32_t GetDateiVersionsInfo(const CTsmString& file);

    // The names of a list kind, each followed by "§#§", as the module libraries take them.
    static void GetSolarAnlagen(CTsmString& names, int bibo);
    static void GetPvAnlagen(CTsmString& names, int bibo);
    static void GetKollektoren(CTsmString& names, int bibo);
    static void GetKollektoren2(CTsmString& names, int bibo);
    static void GetKollektorenPv(CTsmString& names, int bibo);
    static void GetKuehlAnlagen(CTsmString& names, int bibo);
    static void GetAbluftAnlagen(CTsmString& names, int bibo);

    // A typed value in the file: floats "%f", unsigned, int and bool "%i", texts as they are.
    // readWert sets the current value and the original; a missing entry gives the default.
    static void readWert(const CTsmString& section, const CTsmString& key, CTsmwert& value);
    static void writeWert(const CTsmString& section, const CTsmString& key, const CTsmwert& value, int flush);

    // The index of the first short code whose form "(code)" occurs in the place name; -1 if none.
    static int getLandVonOrt(const CTsmString& place, const CTsmStringArray& shortCodes);

    static void ConnectToServer(const CTsmString& server, int port, const CTsmString& user);
    static void ShutDownConnection();
    static int GetIstPassendeWP(const CTsmString& wpName);
    static int GetIstPassendeWPListe(const CTsmStringArray& wpNames, CTsmStringArray& matching);

    // The library's error routine: error box, then fw::UserException. The second form takes its
    // detail from the language text of the second id.
    [[noreturn]] static void ThrowGlobIfException(unsigned int textId, const CTsmString& detail);
    [[noreturn]] static void ThrowGlobIfException(unsigned int textId, unsigned int text2Id);

    // The library's message boxes (GlobalMessageBox); the result is the button pressed.
    static int KvxMessageBox(const CTsmString& text, unsigned int captionId, uint32_t style,
                             QWidget* parent = nullptr);
    static int KvxMessageBox(unsigned int textId, unsigned int captionId, uint32_t style,
                             QWidget* parent = nullptr);
    static int KvxMessageBox(const CTsmString& text, const CTsmString& caption, uint32_t style,
                             QWidget* parent = nullptr);
    static int KvxMessageBox(unsigned int textId, const CTsmString& caption, uint32_t style,
                             QWidget* parent = nullptr);

private:
    IGlobal() = default;

    static CTsmString m_strVersion;
};
