#pragma once

#include "tsmstring.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The main program has a name dialog of the same class name; the library's form lives in its own
// namespace so that the two never share a symbol, and is named CNameDlg at global scope here.
namespace tsmglob {

// The library's modal dialog that asks for a new object name (template 134). While the user
// types, leading white space is removed and ";" and "\" become "_"; OK is enabled only while the
// name is not empty. After DoModal returns IDOK the caller reads the name.
class CNameDlg : public QDialog {
    Q_OBJECT

public:
    enum { IDD = 134 };
    // Control ids of the template.
    enum : int {
        IDC_NAME = 1033,
        IDC_NAME_LABEL = 1034,
        IDC_PROMPT = 1651,
        IDC_OK = 1,
        IDC_CANCEL = 2,
    };
    // The longest name the edit takes.
    static constexpr int kMaxNameLength = 40;

    explicit CNameDlg(const CTsmString& prompt, QWidget* parent = nullptr);
    ~CNameDlg() override;

    // Initialises the dialog and runs it through the UI service; IDOK or IDCANCEL.
    int DoModal();
    // The name entered; empty at the start.
    const CTsmString& GetName() const { return m_strName; }

    // The texts from the language table, the name and prompt into their controls, OK enabled
    // only for a name that is not empty. Returns 1.
    virtual int OnInitDialog();

protected:
    // save: the edit's text into the name; otherwise the name and the prompt into the controls.
    virtual void DoDataExchange(bool save);
    // Every change of the name edit.
    void OnUpdateName();
    // OK: takes the name and closes with IDOK, unless the library file could not hold it.
    void OnOK();
    void reject() override;
    void accept() override { OnOK(); }

private:
    QLineEdit* m_editName = nullptr;
    QPushButton* m_btnOK = nullptr;
    CTsmString m_strName;
    CTsmString m_strPrompt;
    bool m_bInUpdate = false;
};

} // namespace tsmglob

using tsmglob::CNameDlg;
