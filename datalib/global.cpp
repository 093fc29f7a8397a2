#include "global.h"

#include "globerror.h"

void IGlobal::ThrowGlobIfException(unsigned int textId, const CTsmString& detail) {
    ThrowGlobError(textId, detail);
}

void IGlobal::ThrowGlobIfException(unsigned int textId, unsigned int text2Id) {
    ThrowGlobError2(textId, text2Id);
}

int IGlobal::KvxMessageBox(const CTsmString& text, unsigned int captionId, uint32_t style, QWidget* parent) {
    return GlobalMessageBox(text, captionId, style, parent);
}

int IGlobal::KvxMessageBox(unsigned int textId, unsigned int captionId, uint32_t style, QWidget* parent) {
    return GlobalMessageBox(textId, captionId, style, parent);
}

int IGlobal::KvxMessageBox(const CTsmString& text, const CTsmString& caption, uint32_t style,
                           QWidget* parent) {
    return GlobalMessageBox(text, caption, style, parent);
}

int IGlobal::KvxMessageBox(unsigned int textId, const CTsmString& caption, uint32_t style, QWidget* parent) {
    return GlobalMessageBox(textId, caption, style, parent);
}
