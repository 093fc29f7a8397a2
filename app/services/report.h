#pragma once

#include <datalib/tsmstring.h>

#include <cstdint>
#include <functional>

class CTsmVariant;

// The proxy of the report module "tsmreport.so": commands through ordinal 1, values through
// ordinals 2 to 4. While DoReport runs, the module asks for values through the request handler
// given at loading; the handler answers each request with SetzeReportDaten before it returns.
class IReport {
public:
    // code: the data id asked for, or 0 when the module ends the report (status 0 or 10 for a
    // report made, below 100 an error code). The handler runs inside the program's guard.
    using RequestHandler = std::function<void(unsigned int code, int status)>;

    static constexpr const char16_t* kDateiName = u"tsmreport.so";

    // Loads the module (init command 151 with the resource host and the request line).
    static void LoadModule(RequestHandler handler);
    // All four entry points are there.
    static bool IstGeladen();
    // "?" until the module is loaded.
    static const CTsmString& GetVersion();

    static void InitReport(uint32_t a1, uint32_t a2, uint32_t a3, uint32_t a4, uint32_t a5);
    static void DoReport();
    static void ShowReport2(const CTsmString& s1, const CTsmString& s2);
    static void ShowReport1(const CTsmString& s, uint32_t n);
    static void SaveReport();

    static void SetDaten(unsigned int id, unsigned int value);
    static void SetDaten(unsigned int id, int value);
    static void SetDaten(unsigned int id, const CTsmString& value);
    static void GetDaten(unsigned int id, CTsmString& out);
    // The answer to a data request; a null value answers with an empty value.
    static void SetzeReportDaten(unsigned int id, const CTsmVariant* value);

    static void AddULongParam(uint32_t value, CTsmString& args);
    static void AddStringParam(const CTsmString& text, CTsmString& args);

private:
    IReport() = default;
};
