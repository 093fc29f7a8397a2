#pragma once

#include <framework/dialog.h>

#include <QString>

#include <cstdint>

class CKorvexDoc;

// Finds the design point (bivalence temperature) at which the heat pump gives a share of the
// year's heat that the user states, as kWh or as a percentage: below the design point the second
// heat generator supplies the rest. "Assume" ends the dialog with the result; it stores nothing.
class CDlgCalcDPT : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 205;
    static constexpr int IDC_JAHRESWAERME = 1511;
    static constexpr int IDC_MENGE = 1508;
    static constexpr int IDC_KWH = 1509;
    static constexpr int IDC_PROZENT_WAHL = 1510;
    static constexpr int IDC_PROZENT = 1512;
    static constexpr int IDC_NEU = 1513;
    static constexpr int IDC_ERGEBNIS = 1514;
    static constexpr int IDC_HINWEIS = 1515;
    // Takes the result over; the dialog ends with this code.
    static constexpr int IDC_UEBERNEHMEN = 2198;

    // The number of heat pumps and their kind are kept for the caller; the search needs neither.
    CDlgCalcDPT(CKorvexDoc* doc, int minDimPunkt, bool parallel, bool alternativ, unsigned int anzahl,
                int wpArt, QWidget* parent = nullptr);

    // The design point found (°C); the minimum design point until a search ran.
    int Ergebnis() const { return m_nErgebnis; }
    // The year's heating heat H and hot-water heat W (kWh) the dialog works with.
    unsigned int Heizwaerme() const { return m_nHeizung; }
    unsigned int Warmwasserwaerme() const { return m_nWarmwasser; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void ShowHelp() override;

private:
    void OnNeuBerechnen();
    void OnEingabeArt(int art);
    void OnEingabeGeaendert();
    // Moves the members to the controls; the edits' changes made so are no input of the user.
    void Zeige();

    CKorvexDoc* m_pDoc;
    int m_nMinDimPunkt;
    bool m_bParallel;
    bool m_bAlternativ;
    unsigned int m_nAnzahl;
    int m_nWPArt;
    unsigned int m_nHeizung = 0;
    unsigned int m_nWarmwasser = 0;
    uint32_t m_nMenge = 0;
    uint32_t m_nProzent = 0;
    int m_nEingabe = -1;
    int m_nErgebnis;
    QString m_strErgebnis;
    QString m_strJahreswaerme;
    int m_nAnzeige = 0;
};
