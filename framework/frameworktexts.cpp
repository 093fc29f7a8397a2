/*
 * Keeps the current language and box title as shared state and looks up the framework's messages
 * in a fixed table of three languages. setLanguage records the language and then exchanges Qt's
 * translator to match; frameworkText reads the language at each call, so a string fetched earlier
 * keeps its old language and must be fetched again. The shared state has no lock, so changes to it
 * belong on the same thread as its readers.
 */
#include "frameworktexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <memory>

namespace fw {

namespace {

// English applies until setLanguage is first called.
Language g_language = Language::English;
QString g_title;
// Qt's translation of the language, while one is installed.
QPointer<QTranslator> g_qtTranslator;

// The pointers refer to string literals, which live as long as the program; an entry owns nothing.
struct Entry {
    FrameworkText id;
    const char16_t* german;
    const char16_t* english;
    const char16_t* italian;
};

// Rows are found by id, so their order is free, but the count must match: too many rows don't
// compile, while too few would leave zeroed entries with null texts at the end. A new
// FrameworkText needs a row here with the same "%1" and "%2" in each language. In the button texts
// "&" marks the shortcut key.
constexpr std::array<Entry, 26> kTexts{{
    {FrameworkText::ParseInt, u"Bitte geben Sie eine ganze Zahl ein.", u"Please enter an integer.",
     u"Immettere un numero intero."},
    {FrameworkText::ParseUInt, u"Bitte geben Sie eine positive ganze Zahl ein.",
     u"Please enter a positive integer.", u"Immettere un numero intero positivo."},
    {FrameworkText::ParseReal, u"Bitte geben Sie eine Zahl ein.", u"Please enter a number.",
     u"Immettere un numero."},
    {FrameworkText::ParseIntRange, u"Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.",
     u"Please enter an integer between %1 and %2.", u"Immettere un numero intero compreso tra %1 e %2."},
    {FrameworkText::ParseRealRange, u"Bitte geben Sie eine Zahl zwischen %1 und %2 ein.",
     u"Please enter a number between %1 and %2.", u"Immettere un numero compreso tra %1 e %2."},
    {FrameworkText::ParseStringSize, u"Bitte geben Sie nicht mehr als %1 Zeichen ein.",
     u"Please enter no more than %1 characters.", u"Immettere al massimo %1 caratteri."},
    {FrameworkText::FieldName, u"Feld \u201E%1\u201C:", u"Field \u201C%1\u201D:", u"Campo \u00AB%1\u00BB:"},
    {FrameworkText::SaveChanges, u"Änderungen an %1 speichern?", u"Save changes to %1?",
     u"Salvare le modifiche a %1?"},
    {FrameworkText::ButtonOk, u"OK", u"OK", u"OK"},
    {FrameworkText::ButtonCancel, u"Abbrechen", u"Cancel", u"Annulla"},
    {FrameworkText::ButtonApply, u"Ü&bernehmen", u"&Apply", u"&Applica"},
    {FrameworkText::ButtonHelp, u"Hilfe", u"Help", u"Guida"},
    {FrameworkText::ButtonBack, u"< &Zurück", u"< &Back", u"< &Indietro"},
    {FrameworkText::ButtonNext, u"&Weiter >", u"&Next >", u"&Avanti >"},
    {FrameworkText::ButtonFinish, u"Fertig stellen", u"Finish", u"Fine"},
    {FrameworkText::FileNotFound, u"%1 wurde nicht gefunden.", u"%1 was not found.",
     u"%1 non è stato trovato."},
    {FrameworkText::FileBadPath, u"%1 enthält einen ungültigen Pfad.", u"%1 contains an invalid path.",
     u"%1 contiene un percorso non valido."},
    {FrameworkText::FileTooManyOpen, u"%1 konnte nicht geöffnet werden, weil zu viele Dateien geöffnet sind.",
     u"%1 could not be opened because there are too many open files.",
     u"Impossibile aprire %1: troppi file aperti."},
    {FrameworkText::FileAccessDenied, u"Der Zugriff auf %1 wurde verweigert.", u"Access to %1 was denied.",
     u"Accesso a %1 negato."},
    {FrameworkText::FileHardIO, u"Beim Zugriff auf %1 wurde ein E/A-Fehler der Hardware gemeldet.",
     u"A hardware I/O error was reported while accessing %1.",
     u"Errore hardware di I/O durante l'accesso a %1."},
    {FrameworkText::FileDiskFull, u"Der Datenträger ist voll (beim Zugriff auf %1).",
     u"Disk full while accessing %1.", u"Disco pieno durante l'accesso a %1."},
    {FrameworkText::FileEndOfFile, u"Es wurde versucht, über das Ende von %1 hinaus zuzugreifen.",
     u"An attempt was made to access %1 past its end.",
     u"Tentativo di accedere a %1 oltre la fine del file."},
    {FrameworkText::FileGeneric, u"Beim Zugriff auf %1 ist ein unerwarteter Fehler aufgetreten.",
     u"An unexpected error occurred while accessing %1.", u"Errore imprevisto durante l'accesso a %1."},
    {FrameworkText::FileIsFolder, u"%1 ist ein Ordner, keine Datei.", u"%1 is a folder, not a file.",
     u"%1 è una cartella, non un file."},
    {FrameworkText::FileNotRegular, u"%1 ist keine Datei, sondern ein Gerät, eine Pipe oder ein Socket.",
     u"%1 is not a file but a device, a pipe or a socket.",
     u"%1 non è un file, ma un dispositivo, una pipe o un socket."},
    {FrameworkText::FileReadOnly,
     u"%1 kann nicht geschrieben werden: Die Datei oder ihr Datenträger ist schreibgeschützt.",
     u"%1 cannot be written: the file or its drive is read-only.",
     u"Impossibile scrivere %1: il file o la sua unità è di sola lettura."},
}};

} // namespace

void setLanguage(Language language)
{
    // Stored before the application is looked up, so the framework's own texts follow the language
    // even without an application object. Qt's translation is not loaded in that case; that takes
    // another call once the application exists.
    g_language = language;
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // The old translator must go before a new one is installed, since Qt keeps a stack of them and
    // would still consult the old one for texts the new one lacks. Deleting it also clears the
    // QPointer, so after a switch to English or a failed load no translator is recorded.
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator.data();
    }
    // Qt's texts are English already.
    if (language == Language::English)
        return;
    // The unique_ptr deletes the translator if loading or installing fails. On success release
    // leaves it to its parent, the application; if that is destroyed first, the QPointer becomes
    // null rather than dangling.
    auto translator = std::make_unique<QTranslator>(app);
    // English has already returned, so whatever isn't German here is Italian.
    const QString name =
        language == Language::German ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_it");
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        g_qtTranslator = translator.release();
}

Language language()
{
    return g_language;
}

void setApplicationTitle(const QString& title)
{
    g_title = title;
}

QString applicationTitle()
{
    // Setting an empty title brings the application's name back.
    return g_title.isEmpty() ? QCoreApplication::applicationName() : g_title;
}

QString frameworkText(FrameworkText text)
{
    for (const Entry& e : kTexts) {
        if (e.id != text)
            continue;
        switch (g_language) {
        // English leaves the switch and takes the return below it, which would also serve a
        // language without a case of its own. Placeholders are returned unfilled.
        case Language::German:
            return QString::fromUtf16(e.german);
        case Language::Italian:
            return QString::fromUtf16(e.italian);
        case Language::English:
            break;
        }
        return QString::fromUtf16(e.english);
    }
    // An id without a row gives a null string rather than an error.
    return {};
}

} // namespace fw
