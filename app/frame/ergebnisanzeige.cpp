/*
 * Holds the one process-wide instance behind the interface; setInstance must run before the first
 * get.
 */
#include "ergebnisanzeige.h"

#include <app/services/fehler.h>

namespace {
std::unique_ptr<IErgebnisAnzeige>& current()
{
    static std::unique_ptr<IErgebnisAnzeige> anzeige;
    return anzeige;
}
} // namespace

void IErgebnisAnzeige::setInstance(std::unique_ptr<IErgebnisAnzeige> anzeige)
{
    // Destroys the previous instance, so references from an earlier get become invalid.
    current() = std::move(anzeige);
}

IErgebnisAnzeige& IErgebnisAnzeige::get()
{
    if (!current())
        ThrowFehler(txt::ObjectNotInitialized, u"IErgebnisAnzeige::get");
    return *current();
}
