#include "frameworktexts.h"

#include <QCoreApplication>

#include <array>

namespace fw {

namespace {

Language g_language = Language::English;
QString g_title;

struct Entry {
    FrameworkText id;
    const char16_t* german;
    const char16_t* english;
    const char16_t* italian;
};

constexpr std::array<Entry, 14> kTexts{{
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
    {FrameworkText::SaveChanges, u"Änderungen an %1 speichern?", u"Save changes to %1?",
     u"Salvare le modifiche a %1?"},
    {FrameworkText::ButtonOk, u"OK", u"OK", u"OK"},
    {FrameworkText::ButtonCancel, u"Abbrechen", u"Cancel", u"Annulla"},
    {FrameworkText::ButtonApply, u"Ü&bernehmen", u"&Apply", u"&Applica"},
    {FrameworkText::ButtonHelp, u"Hilfe", u"Help", u"Guida"},
    {FrameworkText::ButtonBack, u"< &Zurück", u"< &Back", u"< &Indietro"},
    {FrameworkText::ButtonNext, u"&Weiter >", u"&Next >", u"&Avanti >"},
    {FrameworkText::ButtonFinish, u"Fertig stellen", u"Finish", u"Fine"},
}};

} // namespace

void setLanguage(Language language)
{
    g_language = language;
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
    return g_title.isEmpty() ? QCoreApplication::applicationName() : g_title;
}

QString frameworkText(FrameworkText text)
{
    for (const Entry& e : kTexts) {
        if (e.id != text)
            continue;
        switch (g_language) {
        case Language::German:
            return QString::fromUtf16(e.german);
        case Language::Italian:
            return QString::fromUtf16(e.italian);
        case Language::English:
            break;
        }
        return QString::fromUtf16(e.english);
    }
    return {};
}

} // namespace fw
