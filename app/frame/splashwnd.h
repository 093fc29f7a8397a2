#pragma once

#include <QImage>
#include <QWidget>

// A picture in a borderless window: centred on the screen, moved by dragging, never closed by
// the user (only by its controller). Painted on the program's one thread: start-up keeps it
// current by giving the event loop a turn between its steps.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    CSplashWnd();

    // The picture: a bitmap resource of the current resource library.
    void SetBitmap(unsigned int id);
    // A line written into the picture's lower band; empty: none.
    void SetZeile(const QString& zeile) { m_strZeile = zeile; }
    const QString& Zeile() const { return m_strZeile; }
    virtual bool LoadBitmap();
    virtual bool Create();

    // Whether the picture is on the screen (a window without a picture has nothing to paint).
    bool IstGemalt() const { return m_bGemalt || m_picture.isNull(); }

    // Set by the controller just before it closes the window.
    bool m_bClosing = false;
    bool m_bDrag = true;

signals:
    // The picture was painted for the first time.
    void gemalt();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    unsigned int m_nBitmapId = 0;
    QImage m_picture;
    QString m_strZeile;
    QPoint m_dragOffset;
    bool m_bGemalt = false;
    // The window system moves the window itself.
    bool m_bSystemMove = false;
};

// The program's splash window: bitmap 243 of the language's resource library, with the program's
// version written as the about box writes it, once the language table is loaded.
class CMySplashWnd : public CSplashWnd {
    Q_OBJECT
public:
    CMySplashWnd();

    static QString VersionsZeile();
};
