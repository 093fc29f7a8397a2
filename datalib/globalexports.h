#pragma once

#include "korvexlistid.h"
#include "tsmstring.h"
#include "tsmstringarray.h"

#include <cstdint>
#include <memory>

class QWidget;
namespace fw {
class ResourceModule;
}

// The library's plain exported functions. Each works on the library's state (CTsmglobApp) and
// returns 1 on success and 0 on failure; an error that reaches it is shown as error 3501 with
// the function's name (without "Global") as the detail. The message boxes (GlobalMessageBox)
// are in globerror.h.

int InitGlobalModul(std::shared_ptr<fw::ResourceModule> resources, QWidget* mainWnd, int network);
// The initialised flag.
int GlobalIstInitialisiert();
int GlobalSetDatenDir(const CTsmString& folder);
int GlobalGetDatenDir(CTsmString& folder);
int GlobalSetDatenDatei(const CTsmString& path);
int GlobalLoadDatenDatei(const CTsmString& path);
int GlobalSetBiboDatei(const CTsmString& path, int writeTarget);
int GlobalGetBiboDateiname(CTsmString& path);
// 1 when both the user data file and the library file have a name.
int GlobalDatenGeladen();
int GlobalGetStringListe(TKorvexListID kind, int bibo, CTsmStringArray& values);
int GlobalGetIniString(const CTsmString& section, const CTsmString& key, CTsmString& value,
                       const CTsmString& def);
int GlobalGetIniStringBib(const CTsmString& section, const CTsmString& key, CTsmString& value,
                          const CTsmString& def);

// The store operations on the write target.
int GlobalValueIsUsed(const CTsmString& keyFilter, CTsmString& value, CTsmString& place, int& found,
                      int mode);
int GlobalDeleteSection(const CTsmString& section, int flush);
int GlobalDeleteKeyInSection(const CTsmString& key, const CTsmString& section, int flush);
int GlobalDeleteValueInSection(const CTsmString& value, const CTsmString& section, int flush);
int GlobalWriteIniString(const CTsmString& section, const CTsmString& key, const CTsmString& value,
                         int flush);
int GlobalAddValueToSection(const CTsmString& section, const CTsmString& keyPrefix, const CTsmString& value,
                            int flush);
// Flush of the write target (CIniFile::Flush).
int GlobalWriteIniValues(const CTsmString& path, const CTsmStringArray* sectionFilter,
                         const CTsmStringArray* entryFilter, int newFile);
// The section's values from the library (bibo 1) or the write target.
int GlobalGetValuesFromSection(const CTsmString& section, CTsmStringArray& values, int bibo);
// The library's "Version" of "BiboInfo", "?.??" when missing.
int GlobalGetBiboVersion(CTsmString& version);
// The four 16-bit words of the file's version; all 0 when the file has none.
int GlobalGetVersionsInfo(const CTsmString& file, uint16_t& major, uint16_t& minor, uint16_t& build,
                          uint16_t& revision);
int GlobalIstBiboName(const CTsmString& name);

// Services this system does not offer: the network calls give 1, heat-pump matching 0.
int GlobalConnectToServer(const CTsmString& server, int port, const CTsmString& user);
int GlobalShutDownConnection();
int GlobalGetIstPassendeWP(const CTsmString& wpName);
int GlobalGetIstPassendeWPListe(const CTsmStringArray& wpNames, CTsmStringArray& matching);
