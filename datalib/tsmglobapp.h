#pragma once

#include "inifile.h"
#include "korvexlistid.h"
#include "tsmstring.h"
#include "tsmstringarray.h"

#include <memory>

class QWidget;
namespace fw {
class ResourceModule;
}

// The library's process-wide state: whether it is initialised, the data folder, the stores of
// the user data file and of the library file, and which of the two receives writes. Reads come
// from the write target first and then from the library; the library answers library reads.
// Each operation returns 1 on success and 0 on failure, after the failure's box was shown.
class CTsmglobApp {
public:
    CTsmglobApp();
    // Unloading the library ends the firm library modes.
    virtual ~CTsmglobApp();
    CTsmglobApp(const CTsmglobApp&) = delete;
    CTsmglobApp& operator=(const CTsmglobApp&) = delete;

    // The one instance of the process.
    static CTsmglobApp& theApp();
    // Puts a new state in place of the current one and returns the old one (tests start afresh).
    static std::unique_ptr<CTsmglobApp> install(std::unique_ptr<CTsmglobApp> app);

    // Once: makes the module the library's resource module. A network flag other than 0 fails
    // (3501), a null module fails (3502). The main window is not used.
    int Init(std::shared_ptr<fw::ResourceModule> resources, QWidget* mainWnd, int network);
    int IstInitialisiert() const { return m_iInitialisiert; }
    int SetDatenDir(const CTsmString& folder);
    int GetDatenDir(CTsmString& folder);
    // Names and loads the user data file; a missing file gives an empty store.
    int SetDatenDatei(const CTsmString& path);
    // Loads the file into the user data store (it must exist) and writes the store back.
    int LoadDatenDatei(const CTsmString& path);
    // Names and loads the library file (it must exist); writeTarget 1 makes it the target of
    // every write.
    int SetBiboDatei(const CTsmString& path, int writeTarget);
    // The library file's name; empty before one was set.
    int GetBiboDateiname(CTsmString& path);
    // 1 when both files have a name.
    int DatenGeladen() const;
    // The names of the kind's list: with bibo the library's, followed by the user data file's
    // unless the library is the write target; without bibo the write target's.
    int GetStringListe(TKorvexListID kind, int bibo, CTsmStringArray& values);
    // The entry from the write target, else from the library, else the default; an entry present
    // but empty gives an empty text.
    int GetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                     const CTsmString& def);
    // As GetIniString with the library only.
    int GetIniStringBib(const CTsmString& section, const CTsmString& key, CTsmString& value,
                        const CTsmString& def);

    // Heat-pump matching is not offered: 0, no output.
    int GetIstPassendeWP(const CTsmString& wpName) const { return 0; }
    int GetIstPassendeWPListe(const CTsmStringArray& wpNames, CTsmStringArray& matching) const { return 0; }
    // Network services are not offered: 1, no effect.
    int ConnectToServer(const CTsmString& server, int port, const CTsmString& user) const { return 1; }
    int ShutDownConnection() const { return 1; }

    // The store that receives writes, the library's and the user data file's. Before Init they
    // raise error 3504 with "CTsmglobApp::" and the operation as the detail.
    CIniFile& GetZielDatei(const char16_t* operation);
    CIniFile& GetBiboDatei(const char16_t* operation);
    CIniFile& GetDatenDatei(const char16_t* operation);
    bool IstBiboZiel() const { return m_iBiboZiel == 1; }

private:
    void requireInit(const char16_t* operation) const;

    int m_iInitialisiert = 0;
    int m_iBiboZiel = 0;
    CTsmString m_strDatenDir;
    CIniFile m_DatenDatei{0};
    CIniFile m_BiboDatei{1};
};
