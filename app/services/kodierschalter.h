#pragma once

// Whether stored data are scrambled when written and unscrambled when read: heat-pump performance
// rows (WP), weather data (WD) and soil temperatures (BT). The command line sets them once at
// start-up; the readers and writers of the data ask here.
class CKodierSchalter {
public:
    static bool MitDecWP() { return s_decWP; }
    static bool MitEncWP() { return s_encWP; }
    static bool MitDecWD() { return s_decWD; }
    static bool MitEncWD() { return s_encWD; }
    static bool MitDecBT() { return s_decBT; }
    static bool MitEncBT() { return s_encBT; }

    static void SetDecWP(bool on) { s_decWP = on; }
    static void SetEncWP(bool on) { s_encWP = on; }
    static void SetDecWD(bool on) { s_decWD = on; }
    static void SetEncWD(bool on) { s_encWD = on; }
    static void SetDecBT(bool on) { s_decBT = on; }
    static void SetEncBT(bool on) { s_encBT = on; }

private:
    CKodierSchalter() = default;

    // Performance rows are stored in plain text unless asked; weather and soil data scrambled.
    static inline bool s_decWP = false;
    static inline bool s_encWP = false;
    static inline bool s_decWD = true;
    static inline bool s_encWD = true;
    static inline bool s_decBT = true;
    static inline bool s_encBT = true;
};
