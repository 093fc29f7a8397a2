#pragma once

#include <datalib/korvexdatenid.h>
#include <datalib/tsmstring.h>

#include <framework/moduleabi.h>
#include <framework/modulelibrary.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CTsmVariant;
class CTsmwert;

// What the module proxies share (framework/moduleabi.h): loading a module library from the
// program's folder with its version test and entry points, the "§#§" argument and result texts,
// the call of a command with its errors, and the records of the module's components. A proxy
// keeps one instance for the whole run; a failed load leaves every entry point null, and the
// module counts as missing.
class CModulSchnittstelle {
public:
    static constexpr int kMaxEinsprung = 4;

    // fileName: the module's bare file name; ordinals: how many entry points it has (1 to 4);
    // missingTextId: the error of an operation while the module is missing (0: the bare
    // "Exception" box); errorTextId: the error of a command the module refuses.
    CModulSchnittstelle(const char16_t* fileName, int ordinals, unsigned int missingTextId = 0,
                        unsigned int errorTextId = 0);

    // Loads the module: a missing file ends quietly. A file version that is missing (3308) or
    // below 4.7.0.0 (3272), a missing entry point ("Exception"), or a failure of init (the
    // module's own initialisation) shows its box and leaves the module off; any other exception
    // of init shows "Exception" with its description. Every entry point is null first, so a
    // second call starts afresh. Returns whether the module is attached.
    bool Load(const std::function<void()>& init = {});

    // All entry points are there.
    bool IstGeladen() const;
    // The module's version text, "?" until a module was loaded.
    const CTsmString& GetVersion() const { return m_strVersion; }
    const CTsmString& GetDateiName() const { return m_strDatei; }
    // The entry point of ordinal n (1 based), null while the module is off.
    void* Einsprung(int n) const;

    // Raises missingTextId with the label when the module is not attached.
    void Pruefe(unsigned int missingTextId, const char16_t* label) const;
    // The same with the module's own missing-module text.
    void Pruefe(const char16_t* label) const;
    // Ordinal 1 with the command and the argument text; out receives the module's output text.
    // The module must be attached.
    bool Befehl(uint32_t command, const CTsmString& args, CTsmString& out) const;
    // A command of a proxy operation: the module must be attached (Pruefe with the label), and
    // a command the module refuses raises the interface-error text with the module's own text.
    // Returns the module's answer.
    CTsmString Kommando(uint32_t command, const CTsmString& args, const char16_t* label) const;
    // The initialisation command at loading; a refusal raises the interface-error text alone.
    void Initialisiere(uint32_t command, const CTsmString& args) const;

    // The records of the module's components (IModulDaten), each under the operation's label:
    // the value, saving the whole record and writing the file, and every value back to the one
    // it was read with. The module must be attached.
    CTsmwert& Wert(const CTsmString& name, TKorvexDatenID id, bool quiet, const char16_t* label) const;
    void SpeichereDaten(const CTsmString& name, const char16_t* label) const;
    void SetzeDatenZurueck(const CTsmString& name, const char16_t* label) const;

    // Argument texts: the value, then the separator.
    static void AddULongParam(uint32_t value, CTsmString& args);
    static void AddStringParam(const CTsmString& text, CTsmString& args);
    static void AddFloatParam(float value, CTsmString& args, const CTsmString& format);
    // An address handed to the module at initialisation, as a decimal number.
    static void AddAdresseParam(const void* address, CTsmString& args);
    // Takes the text up to the first separator off rest into field; false when rest holds no
    // separator (a last field without one is not read).
    static bool NextParam(CTsmString& rest, CTsmString& field);
    // The n-th field (from 1) of answer. False, with rest the text left after the fields found,
    // when n is below 1 or the answer has fewer than n separators.
    static bool Feld(const CTsmString& answer, int32_t n, CTsmString& field, CTsmString& rest);
    // The n-th field of an answer that must hold it: a missing one shows paramTextId filled with
    // n and the rest of the answer under the program's name, then throws the user exception.
    static CTsmString ParamFeld(const CTsmString& answer, int32_t n, unsigned int paramTextId);

    // A field as a float (C rules: text that is no number gives 0); a number that is not finite
    // as a float gives 0 as well.
    static float ToFloat(const CTsmString& field);

    // The typed value as a module value (a value without payload goes as empty).
    static void ToModulWert(const CTsmVariant& value, fw::ModuleValue& out);

    static const CTsmString& Separator();

private:
    void Reset();

    CTsmString m_strDatei;
    std::unique_ptr<fw::ModuleLibrary> m_bibliothek;
    int m_iAnzahl;
    unsigned int m_nFehltText;
    unsigned int m_nFehlerText;
    std::array<void*, kMaxEinsprung> m_einsprung{};
    CTsmString m_strVersion;
};
