/*
 * Holds the one shared context pointer, which setInstance must fill before get can succeed.
 */
#include "modellkontext.h"

#include "fehler.h"

namespace {
// Returning a reference lets setInstance replace the stored pointer; nothing here deletes the old
// context.
IModellKontext*& current()
{
    static IModellKontext* kontext = nullptr;
    return kontext;
}
} // namespace

IModellKontext* IModellKontext::instance()
{
    return current();
}

void IModellKontext::setInstance(IModellKontext* kontext)
{
    current() = kontext;
}

IModellKontext& IModellKontext::get(const char16_t* label)
{
    if (!current())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label), 0);
    return *current();
}
