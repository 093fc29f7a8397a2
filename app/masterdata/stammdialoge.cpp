#include "stammdialoge.h"

#include <framework/dialog.h>

void RegistriereStammdialoge() {}
