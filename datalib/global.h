#pragma once

#include "tsmstring.h"

#include <cstdint>

class QWidget;

// The library's static facade for the main program.
class IGlobal {
public:
    virtual ~IGlobal() = default;

    // The library's error routine: error box, then fw::UserException. The second form takes its
    // detail from the language text of the second id.
    [[noreturn]] static void ThrowGlobIfException(unsigned int textId, const CTsmString& detail);
    [[noreturn]] static void ThrowGlobIfException(unsigned int textId, unsigned int text2Id);

    // The library's message boxes (GlobalMessageBox); the result is the button pressed.
    static int KvxMessageBox(const CTsmString& text, unsigned int captionId, uint32_t style,
                             QWidget* parent = nullptr);
    static int KvxMessageBox(unsigned int textId, unsigned int captionId, uint32_t style,
                             QWidget* parent = nullptr);
    static int KvxMessageBox(const CTsmString& text, const CTsmString& caption, uint32_t style,
                             QWidget* parent = nullptr);
    static int KvxMessageBox(unsigned int textId, const CTsmString& caption, uint32_t style,
                             QWidget* parent = nullptr);

private:
    IGlobal() = default;
};
