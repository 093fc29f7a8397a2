#pragma once

class CHaus2;
class CProjekt2;
class IWPDokument;

// What the models ask of the project document and the application: invalidating the evaluation
// of every open project, and the active project's heat-pump output. The program sets the
// instance once its application object exists; tests set a fake.
class IModellKontext {
public:
    virtual ~IModellKontext() = default;

    // Marks the evaluation of every open project out of date; the next request recomputes, and
    // the warnings shown once per evaluation may come again.
    virtual void SetAlleUngueltig() = 0;
    // The active project's heat pump without flow-temperature correction: kind 0 the source
    // output, 1 the heating output, 2 the electrical input (kW) at the source and flow
    // temperature (°C).
    virtual float WPLeistungOhneKorr(int art, float quellTemp, float vorlaufTemp) = 0;
    // Whether the active project document runs the design assistant (its design mode).
    virtual bool IstDimModus() = 0;
    // The active project's house model; null when no project is open.
    virtual CHaus2* AktivesHaus() = 0;
    // The active project document as the heat-pump model asks it; null when none is open.
    virtual IWPDokument* AktivesDokument() = 0;
    // Runs the active project's calculation in its quiet form (no design tests, no boxes of its
    // own); the probe-temperature follow-up of the evaluation needs its results.
    virtual void BerechneProjektStill() = 0;
    // The active project's record; null when no project is open. The document overrides it.
    virtual CProjekt2* AktivesProjekt() { return nullptr; }

    // The instance in use; null until one is set.
    static IModellKontext* instance();
    static void setInstance(IModellKontext* kontext);
    // The instance; error 3101 ("Object not initialized") with the label when there is none.
    static IModellKontext& get(const char16_t* label);
};
