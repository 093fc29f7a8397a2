/*
 * Brings messages and errors to the user. Texts are looked up by id, joined with an optional
 * detail and passed down to MsgBoxTextCaption, through which every box here is shown. The
 * FehlerMsg functions return after the box, while the ThrowFehler functions then throw a user
 * exception, so whoever catches it need not show the text again.
 */
#include "fehler.h"

#include <framework/application.h>
#include <framework/guard.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <datalib/global.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

namespace {

// The language text of the id; the fallback formatted with the id when the text is empty.
CTsmString loadOr(unsigned int textId, const char16_t* fallback)
{
    CTsmString text;
    if (!text.LoadStringW(textId))
        text.Format(fallback, textId);
    return text;
}

QWidget* mainWindow()
{
    // Without a QApplication there are no widgets to search, as in a program with only a
    // QCoreApplication; the box then has no parent.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w))
            return w;
    }
    return nullptr;
}

CTsmString errorText(unsigned int textId)
{
    // Id 0 stands for an error without its own text and is not looked up.
    if (textId == 0)
        return CTsmString(u"Exception");
    return loadOr(textId, u"unbek. FehlerTextID: %u");
}

CTsmString secondText(unsigned int text2Id)
{
    // An empty detail makes withDetail leave out the brackets as well.
    if (text2Id == 0)
        return CTsmString();
    return loadOr(text2Id, u"unbek. FehlerText2ID: %u");
}

// "Fehler" with the detail "Warmwasser" becomes "Fehler" and, on a second line, "(Warmwasser)".
CTsmString withDetail(const CTsmString& text, const CTsmString& detail)
{
    CTsmString full = text;
    if (!detail.isEmpty()) {
        full += u"\n(";
        full += detail;
        full += u")";
    }
    return full;
}

[[noreturn]] void showAndThrow(const CTsmString& text, const CTsmString& detail, unsigned int captionId)
{
    // The box comes before the throw, and the exception carries the same full text, so a log of it
    // matches what the user saw.
    FehlerMsgText(text, detail, captionId);
    throw fw::UserException(withDetail(text, detail));
}

} // namespace

void FehlerMsg(unsigned int textId, const CTsmString& detail, unsigned int captionId)
{
    FehlerMsgText(errorText(textId), detail, captionId);
}

void FehlerMsg2(unsigned int textId, unsigned int text2Id, unsigned int captionId)
{
    FehlerMsg(textId, secondText(text2Id), captionId);
}

void FehlerMsgText(const CTsmString& text, const CTsmString& detail, unsigned int captionId)
{
    // Caption 0 means the product name here. MsgBox and MsgBoxText make no such replacement and
    // look up the id they are given.
    MsgBoxText(withDetail(text, detail), captionId == 0 ? txt::ProductName : captionId,
               fw::MB_OK | fw::MB_ICONEXCLAMATION, nullptr);
}

void ThrowFehler(unsigned int textId, const CTsmString& detail, unsigned int captionId)
{
    showAndThrow(errorText(textId), detail, captionId);
}

void ThrowFehler2(unsigned int textId, unsigned int text2Id, unsigned int captionId)
{
    showAndThrow(errorText(textId), secondText(text2Id), captionId);
}

void ThrowFehlerText(const CTsmString& text, const CTsmString& detail, unsigned int captionId)
{
    showAndThrow(text, detail, captionId);
}

void ThrowModulFehler(unsigned int textId, const CTsmString& detail)
{
    ThrowFehler(textId, detail, 0);
}

int MsgBox(unsigned int textId, unsigned int captionId, uint32_t type, QWidget* parent)
{
    return MsgBoxTextCaption(loadOr(textId, u"unbek. MsgTextID: %u"),
                             loadOr(captionId, u"unbek. MsgCaptionID: %u"), type, parent);
}

int MsgBoxText(const CTsmString& text, unsigned int captionId, uint32_t type, QWidget* parent)
{
    return MsgBoxTextCaption(text, loadOr(captionId, u"unbek. MsgCaptionID: %u"), type, parent);
}

int MsgBoxTextCaption(const CTsmString& text, const CTsmString& caption, uint32_t type, QWidget* parent)
{
    // A box without a given parent belongs to the main window, if there is one.
    return IGlobal::KvxMessageBox(text, caption, type, parent ? parent : mainWindow());
}

int MsgBoxCaption(unsigned int textId, const CTsmString& caption, uint32_t type, QWidget* parent)
{
    return MsgBoxTextCaption(loadOr(textId, u"unbek. MsgTextID: %u"), caption, type, parent);
}

void ShowUnhandledFehler(const QString& what, int eventType)
{
    // A box shown for a failed paint event would cause new painting, which could fail again and
    // open box after box.
    if (eventType == QEvent::Paint)
        return;
    // The exception's own text, if any, gets a first box; the second one names the number of the
    // event being handled.
    if (!what.isEmpty())
        MsgBoxText(what, txt::ProductName, fw::MB_OK, nullptr);
    CTsmString detail;
    detail.Format(txt::UnhandledMessage, static_cast<unsigned int>(eventType));
    FehlerMsg(txt::UnhandledError, detail, 0);
}

void InstallFehlerHandler()
{
    // The event type is read when the exception arrives, not when the handler is installed.
    fw::setUnhandledHandler(
        [](const QString& what) { ShowUnhandledFehler(what, fw::Application::currentEventType()); });
}
