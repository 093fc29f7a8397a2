#pragma once

#include "projektmodelle.h"

class CAuslegungsRechnung;
class CHaus2;
class CKombiWQuelle2;
class CProjektRechnung;
class CTsmVariant;
class CWPumpe2;
class CWQuelle2;

// The seven figures of the heat source's design test.
struct SAuslegungsTest {
    bool ohneSolar = false; // test passed without solar
    float mse = 0.0f;       // momentary specific extraction
    float mseGrenze = 0.0f; // its limit
    float eje = 0.0f;       // yearly extraction energy
    float ejeGrenze = 0.0f; // its limit
    bool mitSolar = false;  // test passed with solar
    float ejeSolar = 0.0f;  // yearly extraction energy with solar
};

// The design test of a ground source: the cooling output and yearly extraction it must bear at the
// design point, without and with the solar feed-in, against the limits of its soil and laying.
class CAuslegungsTest {
public:
    CAuslegungsTest(const SProjektModelle& modelle, CProjektRechnung& rechnung,
                    CAuslegungsRechnung& auslegung);

    // Whether the medium can be tested (probes and collectors); a box says why not, unless quiet.
    bool PruefeTestMedium(int medium, bool quiet);
    // The length and area the test takes: every probe's length for probes, with the ground's
    // temperature at one probe's depth.
    void TestMasse(int medium, float laenge, unsigned int kreise, float flaeche, float* testLaenge,
                   float* testFlaeche, float* sondenTemp);
    // The figures of the stored source; false (with a box unless quiet) when it cannot be tested.
    bool getAuslegungsTestwerte(CWQuelle2* quelle, bool quiet, SAuslegungsTest& werte);
    bool calcAuslegungsTestwerte(CWQuelle2* quelle, int medium, int lage, int richtung, float laenge,
                                 float flaeche, unsigned int kreise, float leitfaehigkeit, float sondenTemp,
                                 int mode, int t, float rohr, int sondenart, bool quiet,
                                 SAuslegungsTest& werte);

    // A number of any stored type.
    static float ZahlVon(const CTsmVariant& v);
    // The operating mode (value 283) runs parallel, or alternative, to a second heat generator.
    static bool Parallel(int mode);
    static bool Alternativ(int mode);

private:
    CHaus2& m_haus;
    CWPumpe2& m_wpumpe;
    CKombiWQuelle2& m_kombiWQuelle;
    CProjektRechnung& m_rechnung;
    CAuslegungsRechnung& m_auslegung;
};
