#pragma once

#include <app/services/modellkontext.h>

#include <QStringList>

#include <functional>

namespace modeltest {

// The project document and application as the models see them: counts the invalidations and
// answers the heat pump's outputs from a function; every output request is logged.
class FakeModellKontext : public IModellKontext {
public:
    FakeModellKontext() { IModellKontext::setInstance(this); }
    ~FakeModellKontext() override { IModellKontext::setInstance(nullptr); }

    void SetAlleUngueltig() override
    {
        ++ungueltig;
        if (beimUngueltig)
            beimUngueltig();
    }
    float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp) override
    {
        log << QString("%1 %2 %3").arg(art).arg(quellTemp).arg(vorlaufTemp);
        return leistung ? leistung(art, quellTemp, vorlaufTemp) : 0.0f;
    }
    bool IstDimModus() override { return dimModus; }
    CHaus2* AktivesHaus() override { return haus; }
    IWPDokument* AktivesDokument() override { return dokument; }
    void BerechneProjektStill() override
    {
        ++projektRechnungen;
        if (beimProjekt)
            beimProjekt();
    }
    CProjekt2* AktivesProjekt() override { return projekt; }

    int ungueltig = 0;
    std::function<void()> beimUngueltig;
    std::function<float(int, float, float)> leistung;
    QStringList log;
    bool dimModus = false;
    CHaus2* haus = nullptr;
    IWPDokument* dokument = nullptr;
    int projektRechnungen = 0;
    std::function<void()> beimProjekt;
    CProjekt2* projekt = nullptr;
};

} // namespace modeltest
