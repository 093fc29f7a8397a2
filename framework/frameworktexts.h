#pragma once

#include <QString>

// The framework's own texts (the data exchange's refusals, the document's save question) and the
// language they are shown in. The program sets the language it loads its language table for.
namespace fw {

enum class Language { German, English, Italian };

void setLanguage(Language language);
Language language();

// The caption of the framework's own boxes: the program's name.
void setApplicationTitle(const QString& title);
QString applicationTitle();

enum class FrameworkText {
    ParseInt,        // "Please enter an integer."
    ParseUInt,       // "Please enter a positive integer."
    ParseReal,       // "Please enter a number."
    ParseIntRange,   // "Please enter an integer between %1 and %2."
    ParseRealRange,  // "Please enter a number between %1 and %2."
    ParseStringSize, // "Please enter no more than %1 characters."
    SaveChanges,     // "Save changes to %1?"
    ButtonOk,        // the buttons of property sheets and wizards
    ButtonCancel,
    ButtonApply,
    ButtonHelp,
    ButtonBack,
    ButtonNext,
    ButtonFinish,
};

// The text in the current language; "%1" and "%2" are to be replaced with QString::arg.
QString frameworkText(FrameworkText text);

} // namespace fw
