#pragma once

#include "textids.h"
#include "tsmstring.h"

#include <cstdint>

class QWidget;

// The library's error routine and message boxes. Every error of the library shows its box and
// then throws fw::UserException; the boxes go through fw::Ui.

// The error box: the language text of the id ("unbek. FehlerTextID: <id>" when that is empty),
// with a non-empty detail on a new line in parentheses; with id 0 the text is "Exception", or the
// detail alone when one is given.
void GlobErrorBox(unsigned int textId, const CTsmString& detail = {});
// The error box, then fw::UserException.
[[noreturn]] void ThrowGlobError(unsigned int textId, const CTsmString& detail = {});
// As ThrowGlobError; the detail is the language text of the second id (none for id 0).
[[noreturn]] void ThrowGlobError2(unsigned int textId, unsigned int text2Id);
void XAssertOrThrow(bool condition, unsigned int textId, const CTsmString& detail);
// A failed condition shows the box "Exception" and throws.
void XAssert(bool condition);

// Message boxes whose text and caption come from the language table or are given. Without a
// parent the box stays on top and is modal for the whole system. Returns the button pressed.
int GlobalMessageBox(const CTsmString& text, unsigned int captionId, uint32_t style, QWidget* parent);
int GlobalMessageBox(unsigned int textId, unsigned int captionId, uint32_t style, QWidget* parent);
int GlobalMessageBox(const CTsmString& text, const CTsmString& caption, uint32_t style, QWidget* parent);
int GlobalMessageBox(unsigned int textId, const CTsmString& caption, uint32_t style, QWidget* parent);
