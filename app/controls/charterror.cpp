/*
 * Builds one error text, shows it in a message box and then throws a user exception with the same
 * text, so a handler up the stack gets what the user has read.
 */
#include "charterror.h"

#include <datalib/tsmstring.h>
#include <framework/format.h>
#include <framework/ui.h>
#include <framework/userexception.h>

void chartError(unsigned int textId, const QString& detail) {
    CTsmString text(QStringLiteral("Exception"));
    if (textId != 0) {
        text.LoadStringW(textId);
        // An id without a language text still gives a message, one that carries the number.
        if (text.isEmpty())
            text = fw::format(u"unbek. FehlerTextID: %u", textId);
    }
    if (!detail.isEmpty())
        text += QStringLiteral("\n(") + detail + QStringLiteral(")");
    const CTsmString caption = CTsmString::languageText(3168);
    fw::Ui::instance().messageBox(nullptr, text, caption, fw::MB_OK | fw::MB_ICONEXCLAMATION);
    throw fw::UserException(text);
}
