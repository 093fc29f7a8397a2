/*
 * Shows a small window with a playing animation while other work runs. CreateModeless has the base
 * class create the window and then sizes and centres it; BuildControls supplies the label, and
 * OnInitDialog finds that label by its id and gives it the movie. A missing or unreadable
 * animation leaves the label empty, and the title and cancel text are set all the same.
 */
#include "dlgwait.h"

#include <datalib/textids.h>
#include <datalib/tsmstring.h>
#include <framework/controlid.h>
#include <framework/resourcemodule.h>

#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

bool CDlgWait::CreateModeless(bool keepFocus, QWidget* parent)
{
    if (!CreateWindow(218, keepFocus, parent))
        return false;
    QDialog* window = GetWindow();
    // The size is settled before the centring below, which works from the frame's width and
    // height.
    window->adjustSize();
    if (parent) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(parent->window()->frameGeometry().center());
        window->move(frame.topLeft());
    }
    window->setEnabled(true);
    return true;
}

void CDlgWait::BuildControls(QDialog* window, QVBoxLayout* layout)
{
    auto* animation = new QLabel(window);
    fw::setControlId(animation, IDC_ANIMATION);
    animation->setAlignment(Qt::AlignCenter);
    layout->addWidget(animation, 0, Qt::AlignHCenter);
}

bool CDlgWait::OnInitDialog()
{
    // The object is used for several runs, so a cancel of the previous one must not carry over.
    m_bCancelled = false;
    QDialog* window = GetWindow();
    // The animation plays by itself once opened.
    if (auto* animation = qobject_cast<QLabel*>(fw::controlById(window, IDC_ANIMATION))) {
        const auto module = fw::currentResourceModule();
        const auto bytes = module ? module->find("GIF", kAnimationId) : std::nullopt;
        if (bytes) {
            auto* movie = new QMovie(animation);
            // The label owns the movie and the movie owns the buffer, so the data lives as long as
            // it plays, and deleting the movie frees both.
            auto* buffer = new QBuffer(movie);
            buffer->setData(bytes->toByteArray());
            // The data is set before the buffer is opened, since QBuffer takes no new data while
            // open, and QMovie needs a readable device.
            buffer->open(QIODevice::ReadOnly);
            movie->setDevice(buffer);
            if (movie->isValid()) {
                animation->setMovie(movie);
                movie->start();
            } else {
                delete movie;
            }
        }
    }
    window->setWindowTitle(CTsmString::languageText(txt::WaitCaption)); // "Please wait..."
    CTsmString::setItemText(window, 2, txt::Cancel);                    // "Cancel"
    return true;
}
