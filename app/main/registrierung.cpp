/*
 * Runs the registration of each library in turn, the master-data dialogs first.
 */
#include "registrierung.h"

#include <app/masterdata/stammdialoge.h>
#include <app/pages/datenpages.h>
#include <app/pages/ergebnisbefehle.h>

void RegistriereBibliotheken()
{
    RegistriereStammdialoge();
    RegistriereDatenPages();
    RegistriereErgebnisBefehle();
}
