#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The common working of the progress and the wait dialog: a modeless window with a cancel button
// (id 2) that keeps the program responsive while a long piece of work runs on the user-interface
// thread. The caller creates it, calls PumpMessages between two steps of its work, reads the
// cancelled flag after each call and closes it at the end. It runs no event loop of its own.
class CPumpingDialog : public QObject {
    Q_OBJECT

public:
    CPumpingDialog();
    ~CPumpingDialog() override;

    // Set by the cancel button, by Esc and by a left-button release over the cancel button that
    // a pump sees; read by the caller after each pump.
    bool m_bCancelled = false;

    // Processes the events that are waiting, then returns: the work goes on.
    void PumpMessages();
    // Gives the parent window back the enabled state it had (when one was given and still exists)
    // and destroys the dialog window.
    virtual void CloseDialog();
    // Esc or the cancel button: only sets cancelled; the dialog stays open.
    virtual void OnCancel();

    // The dialog window while it exists, else null.
    QDialog* GetWindow() const;
    QPushButton* GetCancelButton() const;

protected:
    // Creates the window of the dialog template: the controls (BuildControls), the parent's window
    // disabled and the dialog enabled, OnInitDialog, shown. False when it exists already.
    bool CreateWindow(int templateId, bool keepFocus, QWidget* parent);
    virtual void BuildControls(QDialog* window, QVBoxLayout* layout) = 0;
    virtual bool OnInitDialog() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> m_pParent;
    bool m_bKeepFocus = false;

private:
    class Window;
    void closeWindow();

    QPointer<QWidget> m_pDisabled;
    bool m_bParentWasEnabled = true;
    bool m_bBusy = false;
    QPointer<QDialog> m_pWindow;
    QPointer<QPushButton> m_pCancel;
};
