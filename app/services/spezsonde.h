#pragma once

#include <datalib/tsmstring.h>

#include <cstdint>

// The proxy of the module of the EWTS ground collector "tsmSpezSonde.so". Each function sends
// its command with its parameters and returns the first number of the answer. Start-up does not
// load the module; while it is not loaded every function raises the "Exception" box.
class ISpezSonde {
public:
    static constexpr const char16_t* kDateiName = u"tsmSpezSonde.so";

    // Loads the module as the other modules are loaded (version at least 4.7.0.0, ordinal 1);
    // it has no initialisation command.
    static void LoadModule();
    static bool IstGeladen();
    static const CTsmString& GetVersion();

    static void AddFloatParam(float value, CTsmString& args, const CTsmString& format);
    static void AddULongParam(uint32_t value, CTsmString& args);
    // The n-th field (from 1) of the answer as a float; a missing field shows text 5928 with n
    // and the rest of the answer, then throws the user exception.
    static void GetFloatParam(CTsmString answer, int32_t n, float* value);

    static float Funktion1367(float a, float b);
    static float Funktion1371(float a);
    static float Funktion1372(float a, float b);
    static float Funktion1373(float a, float b, float c, float d);
    static float Funktion1374(float a, float b, float c);
    static float Funktion1375(float a, float b, float c, float d);
    static float Funktion1376(float a, float b, float c);
    static float Funktion1377(float a, float b, float c, float d, float e, float f);
    static float Funktion1378(float a);
    static float Funktion1379(float a, uint32_t b);
    static float Funktion1380(float a, float b);
    static float Funktion1381(uint32_t a, float b);
    static float Funktion1382(float a, float b, float c, float d, float e, float f, float g, float h, float i,
                              float j);

private:
    ISpezSonde() = default;
};
