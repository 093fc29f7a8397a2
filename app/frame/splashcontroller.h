#pragma once

#include <memory>

class CSplashWnd;
class QWidget;

namespace fw {
class BeforePrompt;
}

// Start-up's splash picture. Widgets live on the program's one thread only, so the picture paints
// and follows the mouse while start-up gives the event loop a turn (Aktualisiere) between its
// steps. It hides before anything waits for the user (every box, every modal dialog) and is gone
// before the main window shows.
class CSplashController {
public:
    CSplashController();
    ~CSplashController();
    CSplashController(const CSplashController&) = delete;
    CSplashController& operator=(const CSplashController&) = delete;

    // Shows the program's splash window and waits until it is painted, at most 5000 ms; false
    // when it cannot be created.
    bool Show();
    // Shows or hides the window while it exists.
    void SetVisible(bool show);
    // Ends the splash and gives activate (or nothing) the focus; false when none runs.
    bool Hide(QWidget* activate);
    // A turn of the event loop: the picture paints and can be dragged. Input meant for any other
    // window of the program is dropped, so that no command runs while start-up works.
    void Aktualisiere();
    bool IstSichtbar() const;

private:
    std::unique_ptr<CSplashWnd> m_pWnd;
    std::unique_ptr<fw::BeforePrompt> m_pVorAnfragen;
};
