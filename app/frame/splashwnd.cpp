#include "splashwnd.h"

#include "aboutdlg.h"

#include <datalib/resmanager.h>
#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/resourcemodule.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// Where the line stands in the picture: its left edge and its baseline in the lower band.
constexpr int kZeileLinks = 24;
constexpr int kZeileGrundlinie = 270;

} // namespace

CSplashWnd::CSplashWnd() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void CSplashWnd::SetBitmap(unsigned int id)
{
    m_nBitmapId = id & 0xFFFF;
}

bool CSplashWnd::LoadBitmap()
{
    const auto module = fw::currentResourceModule();
    if (!module)
        return false;
    const auto bytes = module->find("BITMAP", m_nBitmapId);
    if (!bytes)
        return false;
    QImage image;
    if (!image.loadFromData(bytes->toByteArray(), "BMP"))
        return false;
    m_picture = image;
    return true;
}

bool CSplashWnd::Create()
{
    // A missing picture gives a window of size 0.
    LoadBitmap();
    setFixedSize(m_picture.size());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
    if (!m_strZeile.isEmpty() && !m_picture.isNull()) {
        // Drawn as the picture's own texts are: white, without smoothing.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPoint(kZeileLinks, kZeileGrundlinie), m_strZeile);
    }
    if (!m_bGemalt) {
        m_bGemalt = true;
        emit gemalt();
    }
}

void CSplashWnd::mousePressEvent(QMouseEvent* event)
{
    if (!m_bDrag || event->button() != Qt::LeftButton)
        return;
    // Where the window system can, it moves the picture with the mouse, also between the turns
    // start-up gives the event loop; elsewhere the picture follows the mouse's moves.
    m_bSystemMove = windowHandle() && windowHandle()->startSystemMove();
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CSplashWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bDrag && !m_bSystemMove && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CSplashWnd::closeEvent(QCloseEvent* event)
{
    // Only the controller closes the picture.
    if (m_bClosing)
        event->accept();
    else
        event->ignore();
}

void CSplashWnd::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

CMySplashWnd::CMySplashWnd()
{
    SetBitmap(243);
    SetZeile(VersionsZeile());
}

QString CMySplashWnd::VersionsZeile()
{
    if (!CResManager::hasLang())
        return {};
    CTsmString zeile;
    zeile.Format(txt::VersionFormat, CAboutDlg::ProgrammVersion());
    return zeile;
}
