#pragma once

#include "dataexchange.h"
#include "form.h"
#include "ui.h"

#include <QDialog>

class QHBoxLayout;

#include <functional>
#include <memory>

namespace fw {

// Command ids of the standard buttons (besides IDOK and IDCANCEL of ui.h).
enum : int { IDHELP = 9, ID_HELP = 57670 };

// The base of every dialog: a form (controls by id, data exchange, help) in a dialog window. The
// window's controls are built when it is first created, by DoModal or Create. Enter and Escape
// work as on the platform: Enter presses the default button (OK when there is none), Escape and
// the window's close box cancel; F1 shows the help.
class Dialog : public QDialog, public Form {
    Q_OBJECT
public:
    explicit Dialog(int templateId, QWidget* parent = nullptr);

    // Creates the window and runs it modally through the UI service; the code it ended with
    // (IDCANCEL when the window could not be created).
    int DoModal();
    // Creates the window for modeless use, not yet shown; false when the initialisation failed.
    bool Create(QWidget* parent = nullptr);
    // Ends the modal run (or hides a modeless window) with the code.
    void EndDialog(int result);

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    // Default: the controls are stored in the members; the dialog ends with IDOK unless the
    // exchange refused a field.
    virtual void OnOK();
    // Default: the dialog ends with IDCANCEL.
    virtual void OnCancel();
    // Buttons IDOK, IDCANCEL and help reach OnOK, OnCancel and ShowHelp.
    void OnCommand(int id) override;
    // The row that ends most dialogs, in BuildControls: OK (the default button), Cancel and Help
    // at the right.
    QHBoxLayout* addStandardButtons();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_ending = false;
};

// The factories of the dialogs that are opened by template id ("template N").
class DialogRegistry {
public:
    using Factory = std::function<std::unique_ptr<Dialog>(QWidget* parent)>;
    static void add(int templateId, Factory factory);
    // A new dialog of the template, or null when none is registered.
    static std::unique_ptr<Dialog> create(int templateId, QWidget* parent = nullptr);
};

} // namespace fw
