#pragma once

#include <datalib/textids.h>
#include <datalib/tsmstring.h>

#include <cstdint>

class QWidget;

// The program's error routine and message boxes.
//
// The error contract: code that meets a failure it cannot handle raises it with ThrowFehler
// (its text id and its own log label, such as "CHaus2::init(1)"). A level that guards a larger
// operation catches fw::UserException and raises its own error with its own text and label, so
// the user sees one box per level, innermost first. A level that must go on catches it and shows
// FehlerMsg instead. What nobody catches ends in the last catcher (InstallFehlerHandler).

// Error box: the language text of textId ("Exception" for id 0, "unbek. FehlerTextID: <id>" when
// the text is empty), a non-empty detail in parentheses on a new line, caption captionId (0 gives
// 3168), OK and the exclamation icon.
void FehlerMsg(unsigned int textId, const CTsmString& detail = {}, unsigned int captionId = 0);
// As FehlerMsg; the detail is the language text of text2Id (none for id 0).
void FehlerMsg2(unsigned int textId, unsigned int text2Id, unsigned int captionId = 0);
// As FehlerMsg with a ready text.
void FehlerMsgText(const CTsmString& text, const CTsmString& detail = {}, unsigned int captionId = 0);

// The error box, then fw::UserException carrying the text shown.
[[noreturn]] void ThrowFehler(unsigned int textId, const CTsmString& detail = {}, unsigned int captionId = 0);
[[noreturn]] void ThrowFehler2(unsigned int textId, unsigned int text2Id, unsigned int captionId = 0);
[[noreturn]] void ThrowFehlerText(const CTsmString& text, const CTsmString& detail = {},
                                  unsigned int captionId = 0);
// The error of a module interface: ThrowFehler with the product caption.
[[noreturn]] void ThrowModulFehler(unsigned int textId, const CTsmString& detail = {});

// Message boxes; type combines fw::MB_* values. Texts and captions given by id are loaded from
// the language table ("unbek. MsgTextID: <id>" / "unbek. MsgCaptionID: <id>" when empty). Without
// a parent the box belongs to the main window. Returns the button pressed (fw::IDOK, ...).
int MsgBox(unsigned int textId, unsigned int captionId, uint32_t type, QWidget* parent = nullptr);
int MsgBoxText(const CTsmString& text, unsigned int captionId, uint32_t type, QWidget* parent = nullptr);
int MsgBoxTextCaption(const CTsmString& text, const CTsmString& caption, uint32_t type,
                      QWidget* parent = nullptr);
int MsgBoxCaption(unsigned int textId, const CTsmString& caption, uint32_t type, QWidget* parent = nullptr);

// The last catcher: an exception that escaped an event handler reports itself (its description
// in an OK box), then error 3155 is shown with the detail 3156 "Message: %u" filled with the type
// of the event in dispatch; the program goes on. A paint event shows nothing, so a failing paint
// does not raise a box on every repaint. A user exception never gets here: its box was shown.
void ShowUnhandledFehler(const QString& what, int eventType);
// Makes ShowUnhandledFehler the framework's last catcher (fw::guard and the application's
// event dispatch).
void InstallFehlerHandler();
