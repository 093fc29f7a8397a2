#pragma once

#include "orteditdlg.h"

// The editor of sunshine locations: the hours of bright sunshine of each month, in whole hours.
class CSonnenDlg : public COrtEditDlg {
    Q_OBJECT
public:
    enum : int {
        IDD = 209,
        IDC_NEU = 1988,
        IDC_KOPIE = 1995,
        IDC_ANZEIGEN = 1990,
        IDC_NUR_LESEN = 1991,
        IDC_MONATE = 1992,
        IDC_VERBORGEN = 1994,
    };

    explicit CSonnenDlg(QWidget* parent = nullptr);

    // The twelve monthly hours shown (January to December) and those last loaded or stored.
    float m_fWerte[12] = {};
    float m_fGespeichert[12] = {};

protected:
    void BaueWerte(QVBoxLayout* layout) override;
    void InitEditor() override;
    void SetzeTexte() override;
    QString HilfeThema() const override;
    void DoDataExchange(fw::DataExchange& dx) override;
    TKorvexListID ListenArt() const override { return LIST_SONNENORTE; }
    unsigned int ObjektArt(bool) const override { return 11; }
    TKorvexDatenID AnzeigeID() const override { return DID_SonnenortAnzeigen; }
    void LadeOrt() override;
    bool SchreibeWerte(const CTsmString& name) override;
    void EnableControls() override;
    void NeueWerte() override;
    void ZeigeGespeicherteWerte() override;
};
