#pragma once

#include <datalib/tsmstring.h>

#include <cstdint>

namespace fw {
class Variant;
}

// The two yearly results the collector length is computed from [kWh]: the heat the heat pump
// supplies for heating and for hot water (of the evaluation results record).
struct TErdluftWaerme {
    float HeizWaermeWP = 0.0f;
    float WWWaermeWP = 0.0f;
};

// The proxy of the earth-air module "tsmerdluft.so" (the ground collector that preheats an air
// heat pump's intake air). Start-up does not load it; while it is not loaded every command
// raises the "Exception" box.
class IErdluft {
public:
    static constexpr const char16_t* kDateiName = u"tsmerdluft.so";

    // Loads the module as the other modules are loaded (version at least 4.7.0.0, ordinal 1);
    // it has no initialisation command.
    static void LoadModule();
    static bool IstGeladen();
    // "?" until the module is loaded.
    static const CTsmString& GetVersion();

    // Appends the value formatted with format ("%.0f", "%.1f"), then the separator.
    static void AddFloatParam(float value, CTsmString& args, const CTsmString& format);
    // The n-th field (from 1) of the answer as a number (text that is no number gives 0). A
    // missing field shows text 4315 with n and the rest of the answer, then throws the user
    // exception.
    static void GetFloatParam(CTsmString answer, int32_t n, float* value);
    static void GetULongParam(CTsmString answer, int32_t n, uint32_t* value);

    // The recommended collector length [m] for the heat the heat pump supplies in a year.
    static unsigned int GetErdluftLaenge(const TErdluftWaerme& results);
    // 4 laying depth [m], 5 pipe diameter [mm], 6 bypass from this outside temperature [°C];
    // any other id raises 3162.
    static void GetErdluftDaten(unsigned int id, uint32_t* value);
    // GetErdluftDaten as an unsigned 32-bit variant for 4, 5 and 6; other ids change nothing.
    static void GetErdluftWert(unsigned int id, fw::Variant* value);
    // The twelve monthly air temperatures after preheating; each is stored as soon as it is read.
    static void GetMonatsTemps(float value, const float first[12], const float second[12], float temps[12]);

private:
    IErdluft() = default;
};
