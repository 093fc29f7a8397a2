#include "childframe.h"

#include "korvexdoc.h"

#include <framework/connect.h>
#include <framework/guard.h>

#include <QCloseEvent>
#include <QMdiArea>
#include <QTimer>

CChildFrame::CChildFrame(CKorvexDoc* doc, QWidget* view)
    : QMdiSubWindow(nullptr, Qt::FramelessWindowHint), m_pDoc(doc)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setSystemMenu(nullptr);
    setWidget(view);
    fw::connect(doc, &fw::Document::closing, this, [this] {
        m_pDoc = nullptr;
        close();
    });
}

void CChildFrame::ActivateFrame()
{
    // Whatever the caller asks, a project window fills the area.
    showMaximized();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_pDoc) {
        event->accept();
        return;
    }
    // The project closes only when its document agrees; the document then closes this frame.
    event->ignore();
    CKorvexDoc* doc = m_pDoc;
    fw::guard([doc] {
        if (doc->SaveModified())
            doc->OnCloseDocument();
    });
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    // The area restores the window it leaves when it activates another one: only the window that
    // is active is maximised again, once the area is done, or the one left would take the
    // activation back.
    if (event->type() == QEvent::WindowStateChange && !isMaximized() && isVisible())
        QTimer::singleShot(0, this, [this] {
            fw::guard([this] {
                if (isVisible() && !isMaximized() && mdiArea() && mdiArea()->currentSubWindow() == this)
                    showMaximized();
            });
        });
}
