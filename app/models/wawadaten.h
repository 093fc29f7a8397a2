#pragma once

// One month's hot water: what the house and the heat pump set before the calculation, and the
// energies and running time it yields (per month).
class CWawaDaten {
public:
    CWawaDaten() = default;
    virtual ~CWawaDaten() = default;

    // The five results back to 0.
    void Reset();

    // Source temperature at which the heat pump makes the hot water (set by the caller).
    float m_fQuellTemp = 0.0f;
    // The heat pump's maximum flow temperature (°C).
    int m_iMaxVorlaufTemp = 0;
    // Hot-water storage type 0 to 5.
    int m_iSpeicherTyp = -1;
    int m_iKaltWTemp = 0;
    int m_iEintrittsTemp = 0;
    int m_iLiterProTag = 0;
    int m_iSollTemp = 0;
    // Temperature losses of the store (K).
    int m_iTempVerluste = 0;
    // Hot water by the heat pump (1 = yes).
    int m_iWWmitWP = 0;
    // Not used by the calculations.
    float m_fFaktor = 1.0f;

    // kWh per month.
    float m_fElEnergie = 0.0f;
    float m_fZEEnergie = 0.0f;
    float m_fQuellEnergie = 0.0f;
    // Hours per month.
    float m_fLaufzeit = 0.0f;
    // kWh per month.
    float m_fWWEnergie = 0.0f;
};
