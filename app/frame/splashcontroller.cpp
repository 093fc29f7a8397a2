/*
 * Runs the splash picture during start-up on the one GUI thread. Show creates the window, arranges
 * for it to vanish before prompts and turns a local event loop until it is painted; Aktualisiere
 * gives later turns, and Hide ends it all. Whenever the loop turns here, a short-lived filter
 * keeps user input away from the other windows.
 */
#include "splashcontroller.h"

#include "splashwnd.h"

#include <framework/connect.h>
#include <framework/ui.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

// How long start-up waits for the picture to be painted.
constexpr std::chrono::milliseconds kWarten{5000};

// Only these types are ever dropped; paint, timer and other events pass, or the picture could not
// be drawn.
bool IstEingabe(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// While start-up turns the event loop, the user's input reaches the picture only.
class NurBildEingabe : public QObject {
public:
    explicit NurBildEingabe(QWidget* bild) : m_bild(bild)
    {
        // Installed on the application object, so it sees the events of every object on the main
        // thread for as long as the filter lives.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~NurBildEingabe() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IstEingabe(event->type()))
            return false;
        // Returning true drops the event. A widget is judged by its top-level window, so children
        // of the picture would still receive input.
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() != m_bild;
        // Qt delivers input to the native window before the widget, so the picture's own window
        // handle must pass as well.
        if (auto* window = qobject_cast<QWindow*>(watched))
            return !m_bild || window != m_bild->windowHandle();
        return true;
    }

private:
    // Becomes null if the picture is destroyed during the loop; all filtered input is then
    // dropped.
    QPointer<QWidget> m_bild;
};

} // namespace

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
    // The window becomes a member only once created, so a failure leaves the controller without a
    // splash.
    if (!wnd->Create())
        return false;
    m_pWnd = std::move(wnd);
    // A box or dialog that waits for the user is never covered by the picture.
    m_pVorAnfragen = std::make_unique<fw::BeforePrompt>([this] {
        if (m_pWnd)
            m_pWnd->hide();
    });
    // Painted at once: start-up goes on when the picture is on the screen, or after the wait.
    if (!m_pWnd->IstGemalt()) {
        // Filter, loop and timer are local, so input flows normally again once the wait ends.
        // Whichever comes first, the first painting or the timeout, quits the loop.
        NurBildEingabe filter(m_pWnd.get());
        QEventLoop warten;
        QTimer genug;
        genug.setSingleShot(true);
        fw::connect(&genug, &QTimer::timeout, &warten, [&warten] { warten.quit(); });
        fw::connect(m_pWnd.get(), &CSplashWnd::gemalt, &warten, [&warten] { warten.quit(); });
        genug.start(kWarten);
        warten.exec();
    }
    return true;
}

void CSplashController::SetVisible(bool show)
{
    if (!m_pWnd)
        return;
    m_pWnd->setVisible(show);
    if (show)
        Aktualisiere();
}

bool CSplashController::Hide(QWidget* activate)
{
    // The prompt hook captures this controller, so it goes before the window does, and also when
    // there is no window.
    m_pVorAnfragen.reset();
    if (!m_pWnd)
        return false;
    // The window ignores every close request until this flag is set.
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
    // A hidden picture gets no turn of the event loop, so pending events stay queued.
    if (!m_pWnd || !m_pWnd->isVisible())
        return;
    NurBildEingabe filter(m_pWnd.get());
    QCoreApplication::processEvents();
}

bool CSplashController::IstSichtbar() const
{
    return m_pWnd && m_pWnd->isVisible();
}
