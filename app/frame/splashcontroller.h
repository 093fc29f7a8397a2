#pragma once

#include <memory>

class CSplashWnd;
class QWidget;

// Start-up's splash picture: shown while the program loads its tables, library and data, hidden
// before a fatal box, gone before the main window takes over.
class CSplashController {
public:
    CSplashController();
    ~CSplashController();
    CSplashController(const CSplashController&) = delete;
    CSplashController& operator=(const CSplashController&) = delete;

    // Shows the program's splash window; false when it cannot be created.
    bool Show();
    // Shows or hides the window while it exists.
    void SetVisible(bool show);
    // Ends the splash and gives activate (or nothing) the focus; false when none runs.
    bool Hide(QWidget* activate);
    // Lets the picture paint while start-up works.
    void Aktualisiere();
    bool IstSichtbar() const;

private:
    std::unique_ptr<CSplashWnd> m_pWnd;
};
