#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

class CPicStatic;

// The user's company data that reports print: company, employee, address, telephone, fax, e-mail,
// internet address and the path of the company logo, kept in section "Allgemein" of the database
// file. OK writes all nine; Cancel writes nothing.
class CDlgBenutzer : public fw::Dialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 5013,
        IDC_FIRMA = 5378,
        IDC_BEARBEITER = 1225,
        IDC_STRASSE = 5382,
        IDC_ORT = 5383,
        IDC_TEL = 5384,
        IDC_FAX = 5385,
        IDC_EMAIL = 5386,
        IDC_INTERNET = 5387,
        IDC_LOGO = 5389,
        IDC_LOGO_WAHL = 5379,
        IDC_HINWEIS = 5388,
        IDC_ADRESSE = 1770,
        IDC_LOGO_RAHMEN = 1779,
        // The picture shown while no logo file is set.
        IDB_KEIN_LOGO = 5196,
    };

    explicit CDlgBenutzer(QWidget* parent = nullptr);

    CTsmString m_strFirma;
    CTsmString m_strBearbeiter;
    CTsmString m_strStrasse;
    CTsmString m_strOrt;
    CTsmString m_strTel;
    CTsmString m_strFax;
    CTsmString m_strEmail;
    CTsmString m_strInternet;
    CTsmString m_strLogo;

    CPicStatic* Logo() const;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void DoDataExchange(fw::DataExchange& dx) override;
    void OnOK() override;

private:
    void OnLogoWahl();
    // The logo file when it exists, else bitmap 5196.
    void ZeigeLogo();
};
