/*
 * Keeps one pointer for the whole program: instance hands it out even when null, get throws
 * instead.
 */
#include "anwendungsinfo.h"

#include "fehler.h"

namespace {
// Returned by reference so that setInstance can replace the pointer itself.
IAnwendungsInfo*& current()
{
    static IAnwendungsInfo* info = nullptr;
    return info;
}
} // namespace

IAnwendungsInfo* IAnwendungsInfo::instance()
{
    return current();
}

void IAnwendungsInfo::setInstance(IAnwendungsInfo* info)
{
    current() = info;
}

IAnwendungsInfo& IAnwendungsInfo::get(const char16_t* label)
{
    if (!current())
        ThrowFehler(txt::ObjectNotInitialized, CTsmString(label), 0);
    return *current();
}
