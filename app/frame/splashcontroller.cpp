#include "splashcontroller.h"

#include "splashwnd.h"

#include <QCoreApplication>
#include <QWidget>

CSplashController::CSplashController() = default;

CSplashController::~CSplashController()
{
    Hide(nullptr);
}

bool CSplashController::Show()
{
    if (m_pWnd)
        return true;
    auto wnd = std::make_unique<CMySplashWnd>();
    if (!wnd->Create())
        return false;
    m_pWnd = std::move(wnd);
    Aktualisiere();
    return true;
}

void CSplashController::SetVisible(bool show)
{
    if (!m_pWnd)
        return;
    m_pWnd->setVisible(show);
    Aktualisiere();
}

bool CSplashController::Hide(QWidget* activate)
{
    if (!m_pWnd)
        return false;
    m_pWnd->m_bClosing = true;
    m_pWnd->close();
    m_pWnd.reset();
    if (activate) {
        activate->raise();
        activate->activateWindow();
    }
    return true;
}

void CSplashController::Aktualisiere()
{
    if (m_pWnd && m_pWnd->isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool CSplashController::IstSichtbar() const
{
    return m_pWnd && m_pWnd->isVisible();
}
