#pragma once

#include <QImage>
#include <QWidget>

// A picture in a borderless window: centred on the screen, moved by dragging, never closed by
// the user (only by its controller). Painted on the program's one thread: start-up keeps it
// current by letting it paint between its steps.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    CSplashWnd();

    // The picture: a bitmap resource of the current resource library.
    void SetBitmap(unsigned int id);
    virtual bool LoadBitmap();
    virtual bool Create();

    // Set by the controller just before it closes the window.
    bool m_bClosing = false;
    bool m_bDrag = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    unsigned int m_nBitmapId = 0;
    QImage m_picture;
    QPoint m_dragOffset;
};

// The program's splash window: bitmap 243.
class CMySplashWnd : public CSplashWnd {
    Q_OBJECT
public:
    CMySplashWnd() { SetBitmap(243); }
};
