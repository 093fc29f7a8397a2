#pragma once

#include <framework/dialog.h>

// Asks, in the design assistant, which kind of source the user's own source temperatures are
// meant for; the choice (0 probe, 1 horizontal collector, 2 air, 3 water) becomes the source kind.
// Only OK ends it.
class CDlgQMedium : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 201;
    static constexpr int IDC_SONDE = 1486;
    static constexpr int IDC_KOLLEKTOR = 1487;
    static constexpr int IDC_LUFT = 1488;
    static constexpr int IDC_WASSER = 1489;

    explicit CDlgQMedium(QWidget* parent = nullptr);

    int m_nAuswahl = 0;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnCancel() override;
};
