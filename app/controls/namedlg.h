#pragma once

#include <datalib/tsmstring.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog in which the user names a new object. Characters a name cannot hold are replaced
// by '_' while the user types; OK is enabled only while the name is not empty, and refuses, with
// its reason, a name that trimmed is empty or that the library file cannot hold.
class CNameDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 134,
        IDC_NAME = 1033,
        IDC_PROMPT = 1034,
        IDC_HINT = 1651,
    };
    // Longest name the edit takes.
    static constexpr int kMaxName = 50;
    // Hint colours (0x00BBGGRR).
    static constexpr uint32_t kHintText = 0x633B15;
    static constexpr uint32_t kHintBack = 0xF4E9DF;

    // allowSlash is the caller's object kind: a '/' stays in the name only for kind 1.
    CNameDlg(const CTsmString& prompt, int allowSlash, QWidget* parent = nullptr);

    // IDOK when the user confirmed; the name is then in m_strName (untrimmed).
    int DoModal();

    CTsmString m_strPrompt;
    CTsmString m_strName;
    int m_nAllowSlash;

public slots:
    void accept() override;
    void reject() override;

protected:
    void OnInitDialog();
    void OnNameChange();

private:
    QLabel* m_prompt;
    QLineEdit* m_name;
    QLabel* m_hint;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
