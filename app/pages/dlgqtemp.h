#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <cstdint>

// The twelve monthly source temperatures that the user gives for the project's first (mode 3) or
// second (mode 4) heat source, stored in that source's record.
class CDlgQTemp : public fw::Dialog {
    Q_OBJECT
public:
    static constexpr int IDD = 5015;
    // The month edits and their labels, January to December.
    static constexpr int kMonatIds[12] = {1157, 1022, 1023, 1024, 1025, 1026,
                                          1021, 1027, 1028, 1029, 1030, 1031};

    CDlgQTemp(uint16_t modus, QWidget* parent = nullptr);

    // The heat source's record name; a name that is no location ("<without location>" or empty)
    // shows the error box and gives false.
    bool SetQuellenName(const CTsmString& name);
    void FillMonatsTemps();
    // Stores changed months after asking. False when a month is out of range: nothing is stored.
    bool SaveMonatsTemps();

    const CTsmString& GetQuellenName() const { return m_strName; }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void ShowHelp() override;

private:
    uint16_t m_nModus;
    CTsmString m_strName;
    float m_fMonat[12] = {};
    bool m_bGeaendert = false;
};
