#pragma once

#include <datalib/tsmstring.h>

#include <framework/moduleabi.h>
#include <framework/modulelibrary.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CTsmVariant;

// What the module proxies share (framework/moduleabi.h): loading a module library from the
// program's folder with its version test and entry points, the "§#§" argument and result texts,
// and the call of a command. A proxy keeps one instance for the whole run; a failed load leaves
// every entry point null, and the module counts as missing.
class CModulSchnittstelle {
public:
    static constexpr int kMaxEinsprung = 4;

    // fileName: the module's bare file name; ordinals: how many entry points it has (1 to 4).
    CModulSchnittstelle(const char16_t* fileName, int ordinals);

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
    // Ordinal 1 with the command and the argument text; out receives the module's output text.
    // The module must be attached.
    bool Befehl(uint32_t command, const CTsmString& args, CTsmString& out) const;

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
    std::array<void*, kMaxEinsprung> m_einsprung{};
    CTsmString m_strVersion;
};
