/*
 * Turns language ids or ready texts into message boxes and, for errors, into exceptions. The
 * assertions and ThrowGlobError2 end in ThrowGlobError, which shows the box and throws;
 * GlobErrorBox only shows it. All boxes pass through showBox.
 */
#include "globerror.h"

#include <framework/ui.h>
#include <framework/userexception.h>

namespace {

// The fallback needs exactly one %u, which receives the id: a missing text 9999 becomes "unbek.
// FehlerTextID: 9999".
CTsmString textOrFallback(unsigned int textId, const char16_t* fallback)
{
    CTsmString text;
    if (!text.LoadStringW(textId))
        text.Format(fallback, textId);
    return text;
}

int showBox(const CTsmString& text, const CTsmString& caption, uint32_t style, QWidget* parent)
{
    // The flags are added to the caller's style, so its buttons and icon stay.
    if (!parent)
        style |= fw::MB_TOPMOST | fw::MB_SYSTEMMODAL;
    return fw::Ui::instance().messageBox(parent, text, caption, style);
}

CTsmString errorText(unsigned int textId, const CTsmString& detail)
{
    // Id 0 means "no language text" and is never looked up.
    if (textId == 0)
        return detail.isEmpty() ? CTsmString(QStringLiteral("Exception")) : detail;
    CTsmString text = textOrFallback(textId, u"unbek. FehlerTextID: %u");
    if (!detail.isEmpty())
        text += QStringLiteral("\n(") + detail + QChar(u')');
    return text;
}

} // namespace

void GlobErrorBox(unsigned int textId, const CTsmString& detail)
{
    GlobalMessageBox(errorText(textId, detail), txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION,
                     nullptr);
}

void ThrowGlobError(unsigned int textId, const CTsmString& detail)
{
    // Built once, so the box and the exception carry the same words.
    const CTsmString text = errorText(textId, detail);
    GlobalMessageBox(text, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION, nullptr);
    throw fw::UserException(text);
}

void ThrowGlobError2(unsigned int textId, unsigned int text2Id)
{
    // Stays empty for id 0, so errorText adds no parentheses.
    CTsmString detail;
    if (text2Id != 0)
        detail = textOrFallback(text2Id, u"unbek. FehlerText2ID: %u");
    ThrowGlobError(textId, detail);
}

// Callers build the detail even when the condition holds.
void XAssertOrThrow(bool condition, unsigned int textId, const CTsmString& detail)
{
    if (!condition)
        ThrowGlobError(textId, detail);
}

void XAssert(bool condition)
{
    if (!condition)
        ThrowGlobError(0);
}

int GlobalMessageBox(const CTsmString& text, unsigned int captionId, uint32_t style, QWidget* parent)
{
    return showBox(text, textOrFallback(captionId, u"MsgCaptionID: %u"), style, parent);
}

int GlobalMessageBox(unsigned int textId, unsigned int captionId, uint32_t style, QWidget* parent)
{
    return GlobalMessageBox(textOrFallback(textId, u"MsgTextID: %u"), captionId, style, parent);
}

int GlobalMessageBox(const CTsmString& text, const CTsmString& caption, uint32_t style, QWidget* parent)
{
    return showBox(text, caption, style, parent);
}

// Its fallback begins with "unbek.", unlike the overload that takes two ids.
int GlobalMessageBox(unsigned int textId, const CTsmString& caption, uint32_t style, QWidget* parent)
{
    return showBox(textOrFallback(textId, u"unbek. MsgTextID: %u"), caption, style, parent);
}
