#pragma once

#include "orteditdlg.h"

// The editor of weather locations: for every outside-temperature class from -50 °C to +12 °C the
// number of days of a year with that daily mean temperature. One class is shown at a time.
class CWetterDlg : public COrtEditDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 162,
        IDC_NEU = 1032,
        IDC_KOPIE = 1054,
        IDC_ANZEIGEN = 1733,
        IDC_KLASSE_LABEL = 2013,
        IDC_KLASSE = 1218,
        IDC_TAGE_LABEL = 2014,
        IDC_TAGE = 1219,
        IDC_TAGE_EINHEIT = 2015,
        IDC_VERBORGEN = 1332,
        IDC_NUR_LESEN = 1683,
    };
    static constexpr int kKlassen = 63;

    explicit CWetterDlg(QWidget* parent = nullptr);

    // Days per class, index 0 = -50 °C.
    float m_fWerte[kKlassen] = {};
    // The first class the temperature list offers is m_nOffset - 50 °C.
    int m_nOffset = 0;
    // The class shown (-1: no location loaded) and its days in the field.
    int m_nKlasse = -1;
    float m_fTage = 0.0f;

protected:
    void BaueWerte(QVBoxLayout* layout) override;
    void InitEditor() override;
    void SetzeTexte() override;
    QString HilfeThema() const override;
    void DoDataExchange(fw::DataExchange& dx) override;
    TKorvexListID ListenArt() const override { return LIST_WETTERORTE; }
    unsigned int ObjektArt(bool) const override { return 6; }
    TKorvexDatenID AnzeigeID() const override { return DID_WetterortAnzeigen; }
    void LadeOrt() override;
    bool SchreibeWerte(const CTsmString& name) override;
    void EnableControls() override;
    void NeueWerte() override;
    bool UebernehmeEingabe() override;

private:
    void OnSelchangeKlasse();
    // A weather location whose days are calculated from each project's climate location: shown
    // without days of its own, with a note that says so.
    bool IstBerechneterOrt() const;
};
