#pragma once

#include <functional>

class CAuswertManager;
class CHaus2;
class CKombiWQuelle2;
class CProjekt2;
class CTarif2;
class CWPumpe2;

// The models of one open project that its calculations read and write, and the two states of its
// document that they ask for. The document owns them all; a calculation holds the references.
struct SProjektModelle {
    CProjekt2& projekt;
    CHaus2& haus;
    CWPumpe2& wpumpe;
    CKombiWQuelle2& kombiWQuelle;
    CTarif2& tarif;
    CAuswertManager& auswertung;
    // The design mode: set while the design assistant runs.
    const bool& dimModus;
    // Whether the wait dialog shows (a calculation or a report is under way): warnings are then
    // held back.
    std::function<bool()> warteDialogSichtbar;
};
