#pragma once

#include <QString>

// The framework's own texts (the data exchange's refusals, the document's save question, the file
// errors) and the language they are shown in. The program sets the language it loads its language
// table for.
namespace fw {

enum class Language { German, English, Italian };

// Also loads Qt's own translations of the language, so that standard buttons and Qt's dialogs
// speak it (nothing for English, or where the translations are not installed).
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
    FieldName,       // "Field “%1”:", the line before a refusal that names its field
    SaveChanges,     // "Save changes to %1?"
    ButtonOk,        // the buttons of property sheets and wizards
    ButtonCancel,
    ButtonApply,
    ButtonHelp,
    ButtonBack,
    ButtonNext,
    ButtonFinish,
    FileNotFound,     // "%1 was not found."
    FileBadPath,      // "%1 contains an invalid path."
    FileTooManyOpen,  // "%1 could not be opened because there are too many open files."
    FileAccessDenied, // "Access to %1 was denied."
    FileHardIO,       // "A hardware I/O error was reported while accessing %1."
    FileDiskFull,     // "Disk full while accessing %1."
    FileEndOfFile,    // "An attempt was made to access %1 past its end."
    FileGeneric,      // "An unexpected error occurred while accessing %1."
    FileIsFolder,     // "%1 is a folder, not a file."
    FileNotRegular,   // "%1 is not a file but a device, a pipe or a socket."
    FileReadOnly,     // "%1 cannot be written: the file or its drive is read-only."
};

// The text in the current language; "%1" and "%2" are to be replaced with QString::arg.
QString frameworkText(FrameworkText text);

} // namespace fw
