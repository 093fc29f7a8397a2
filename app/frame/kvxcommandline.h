#pragma once

#include <datalib/tsmstring.h>

#include <QStringList>

#include <cstdint>

// The values the command line gives; they hold for the whole run.
struct KvxCommandLineWerte {
    CTsmString datenPfad;           // "DD": the user database
    CTsmString biboPfad;            // "BD": the library file
    CTsmString namensZusatz;        // "BK": the suffix of program-database names
    uint32_t sprachePrimaer = 0;    // "PL"
    uint32_t spracheSub = 0;        // "SL"
    bool optionenBeimStart = false; // "conf"
    bool wartungsModus = false;
    bool exportModus = false;
    bool kollektorModus = false;
    bool decWP = false;
    bool encWP = false;
    bool decWD = true;
    bool encWD = true;
    bool decBT = true;
    bool encBT = true;
};

// The access words of the maintenance, export and collector modes: settings of the installation
// ("tesmar.cfg", section "access"), with the shipped words as defaults.
struct KvxZugangsWoerter {
    QString wartung = QStringLiteral("trevka");
    QString exportCode = QStringLiteral("604832");
    QString kollektor = QStringLiteral("389461");
};

// Reads the program's arguments. A switch starts with "-", or with "/" when no further "/"
// follows (so an absolute path is a value); every other argument is the value of the switch
// before it, or ignored.
class CKvxCommandLine {
public:
    explicit CKvxCommandLine(KvxZugangsWoerter woerter = {});

    // Every argument after the program's name.
    void Parse(const QStringList& arguments);
    // One argument: a switch (its marker removed) or a value.
    void ParseParam(const QString& param, bool flag, bool last);

    static bool IstSchalter(const QString& argument);

    const KvxCommandLineWerte& Werte() const { return m_werte; }

private:
    enum class Offen { Keiner, DD, BD, BK, PL, SL };

    KvxZugangsWoerter m_woerter;
    KvxCommandLineWerte m_werte;
    Offen m_offen = Offen::Keiner;
};
