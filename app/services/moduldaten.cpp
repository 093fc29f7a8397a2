/*
 * Keeps one process-wide pointer to the record access, which it does not own; get() raises an
 * error instead of dereferencing null.
 */
#include "moduldaten.h"

#include "fehler.h"

namespace {
IModulDaten*& current()
{
    static IModulDaten* daten = nullptr;
    return daten;
}
} // namespace

IModulDaten* IModulDaten::instance()
{
    return current();
}

void IModulDaten::setInstance(IModulDaten* daten)
{
    current() = daten;
}

IModulDaten& IModulDaten::get(const char16_t* label)
{
    if (!current())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label), 0);
    return *current();
}
