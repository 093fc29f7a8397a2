#include "datenpages.h"

#include <app/frame/datenpagefabrik.h>
#include <app/frame/kvxdatenpage.h>

void RegistriereDatenPages() {}
