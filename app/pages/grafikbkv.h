#pragma once

#include <app/controls/hmxchart.h>

// The bar chart of the operating-cost comparison: one bar per compared heating system, each its
// yearly operating costs, in the chart order heat pump, oil, gas, user-named carrier, night
// storage, electric direct. Its dialog attaches it to a frame control and hands it the costs.
class CGrafikBKV : public CHMXChart {
    Q_OBJECT
public:
    explicit CGrafikBKV(QWidget* parent = nullptr);

    // Takes the place of the parent's control and sets the chart up; error 3284 without it.
    bool InitGrafik(int controlId, QWidget* parent);
    // Charts the costs of the systems whose flag is on (the others count as 0), then scales; a
    // cost of kKeinKostenwert keeps its category without a bar.
    bool SetKostenDaten(const float kosten[6], const bool flags[6], int anzahl);

    bool IstKompakt() const { return m_bKompakt; }

protected:
    void BerechneSkalierung();

private:
    float m_fKosten[6] = {};
    bool m_bFlags[6] = {};
    int m_nAnzahl = 0;
    bool m_bKompakt = false;
};
