#pragma once

#include <datalib/tsmstring.h>

// One operating point of a heat pump's performance table: at one source temperature the heating
// output, electrical input and source output at 35 °C flow and at a second flow temperature, the
// highest flow temperature, the stage value of inverter heat pumps and the two COPs. Powers are
// those of one unit (kW), temperatures in °C.
class CWPLeistDaten {
public:
    CWPLeistDaten() = default;
    // Note: the stage value comes last, although it is stored before the COPs.
    CWPLeistDaten(float quellTemp, float heizLeist35, float heizLeist2, float elLeist35, float elLeist2,
                  float quellLeist35, float quellLeist2, float vorlaufTemp2, float maxVorlaufTemp,
                  float cop35, float cop2, float stufe);
    // Reads the stored text: twelve numbers, each followed by the separator, in the order
    // COP 35, COP 2, source temperature, heating, electrical and source output at 35 °C and at the
    // second flow temperature, second flow temperature, maximum flow temperature, stage value.
    // The older form of ten numbers without the COPs is read too; missing COPs are computed.
    explicit CWPLeistDaten(const CTsmString& text);
    virtual ~CWPLeistDaten() = default;

    // The stored text ("#" separators; "/" and scrambled when scrambling of rows is on).
    CTsmString ToString() const;

    // Every output, input, flow temperature and COP above 0.01 (and, for an inverter heat pump,
    // the stage value); the source temperature is not tested. type is the heat-pump type 0 to 4.
    bool IstGueltig(bool inverter, int type) const;
    // Computes missing outputs, inputs and COPs from the ones given; returns the validity after.
    bool Vervollstaendige(int type, bool inverter);
    // Runs the validity test; always true.
    bool Pruefe(int type, bool inverter) const;

    float GetCOP35() const { return m_fCOP35; }
    float GetCOP2() const { return m_fCOP2; }

    // The fields in their declared order.
    float m_fQuellTemp = 0;      // source temperature
    float m_fHeizLeist35 = 0;    // heating output at 35 °C
    float m_fHeizLeist2 = 0;     // heating output at the second flow temperature
    float m_fElLeist35 = 0;      // electrical input at 35 °C
    float m_fElLeist2 = 0;       // electrical input at the second flow temperature
    float m_fQuellLeist35 = 0;   // source output at 35 °C
    float m_fQuellLeist2 = 0;    // source output at the second flow temperature
    float m_fVorlaufTemp2 = 0;   // second flow temperature
    float m_fMaxVorlaufTemp = 0; // highest flow temperature at this source temperature
    float m_fStufe = 0;          // compressor stage or air volume flow of inverter heat pumps
    float m_fCOP35 = 0;
    float m_fCOP2 = 0;
};
