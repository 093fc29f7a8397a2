#include "pumpingdialog.h"

#include <framework/commandregistry.h>
#include <framework/connect.h>
#include <framework/controlid.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog window: Esc and the cancel button reach the owner's OnCancel and leave the window
// open; closing the window cancels too.
class CPumpingDialog::Window : public QDialog {
public:
    Window(CPumpingDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void reject() override
    {
        if (m_owner)
            m_owner->OnCancel();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Closing the window is a cancel. The window goes, so that it never holds up the
        // application, which closes its windows when it quits; the caller still closes the dialog.
        if (m_owner)
            m_owner->OnCancel();
        event->accept();
    }

private:
    QPointer<CPumpingDialog> m_owner;
};

CPumpingDialog::CPumpingDialog() = default;

CPumpingDialog::~CPumpingDialog()
{
    // A caller that leaves early (an exception in its work) still gets its window back. The
    // window is closed here without the overridable CloseDialog: a derived dialog is gone already.
    closeWindow();
}

QDialog* CPumpingDialog::GetWindow() const
{
    return m_pWindow.data();
}

QPushButton* CPumpingDialog::GetCancelButton() const
{
    return m_pCancel.data();
}

bool CPumpingDialog::CreateWindow(int templateId, bool keepFocus, QWidget* parent)
{
    m_pParent = parent;
    if (m_pWindow)
        return false;
    auto* window = new Window(this, parent);
    window->setObjectName(QStringLiteral("dialog%1").arg(templateId));
    window->setModal(false);
    auto* layout = new QVBoxLayout(window);
    BuildControls(window, layout);
    auto* cancel = new QPushButton(window);
    fw::setControlId(cancel, 2);
    cancel->setAutoDefault(false);
    fw::connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    m_pWindow = window;
    m_pCancel = cancel;
    m_bKeepFocus = keepFocus;

    // Nothing else acts while the work runs: no other window takes input (the dialog is modal to
    // the application), the owning window is disabled until the dialog closes, and no command
    // runs; a posted command waits. The dialog, a window of its own, stays enabled.
    window->setWindowModality(Qt::ApplicationModal);
    if (parent) {
        m_pDisabled = parent->window();
        m_bParentWasEnabled = m_pDisabled->isEnabled();
        m_pDisabled->setEnabled(false);
    }
    window->setEnabled(true);
    fw::CommandRegistry::instance().beginBusy();
    m_bBusy = true;
    OnInitDialog();
    window->show();
    return true;
}

void CPumpingDialog::OnCancel()
{
    m_bCancelled = true;
}

void CPumpingDialog::PumpMessages()
{
    if (m_pWindow && m_bKeepFocus && QApplication::focusWidget() != m_pCancel.data()) {
        m_pWindow->activateWindow();
        m_pWindow->setFocus(Qt::OtherFocusReason);
    }
    if (m_bCancelled)
        return;
    // Every event that waits is processed once; a left-button release over the cancel button is
    // seen on its way, whoever receives it. A quit request keeps its hold on the running event
    // loops, so the application still ends when the caller returns to them.
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
}

bool CPumpingDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_pCancel && m_pCancel->isVisible()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QRect button(m_pCancel->mapToGlobal(QPoint(0, 0)), m_pCancel->size());
            if (button.contains(mouse->globalPosition().toPoint()))
                m_bCancelled = true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CPumpingDialog::CloseDialog()
{
    closeWindow();
}

void CPumpingDialog::closeWindow()
{
    // The owning window gets back the state it had.
    if (m_pDisabled)
        m_pDisabled->setEnabled(m_bParentWasEnabled);
    m_pDisabled = nullptr;
    if (m_bBusy) {
        m_bBusy = false;
        fw::CommandRegistry::instance().endBusy();
    }
    if (QDialog* window = m_pWindow.data()) {
        m_pWindow = nullptr;
        m_pCancel = nullptr;
        window->hide();
        // Deleted once control is back in the event loop, never under a handler of its own.
        window->deleteLater();
    }
}
