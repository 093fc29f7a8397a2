#pragma once

#include <app/controls/hmxchart.h>

// The bar chart of the economic comparison: per compared heating system its total yearly costs
// (running, investment and service costs) as one bar, in the chart order of the operating-cost
// chart. Its dialog attaches it to a frame control and hands it the systems.
class CGrafikWIV : public CHMXChart {
    Q_OBJECT
public:
    explicit CGrafikWIV(QWidget* parent = nullptr);

    // Takes the place of the parent's control and sets the chart up with the title; error 3284
    // without the control.
    bool InitGrafik(int controlId, unsigned int titelId, QWidget* parent);
    // One category per system whose flag is on, its total the one series. A value of
    // kKeinKostenwert keeps its category without a bar. Gives the number of categories.
    int SetSystemWerte(const float werte[6], const bool flags[6], int anzahl);

    bool IstKompakt() const { return m_bKompakt; }

private:
    float m_fWerte[6] = {};
    bool m_bFlags[6] = {};
    int m_nAnzahl = 0;
    unsigned int m_nTitelID = 0;
    bool m_bKompakt = false;
};
