#pragma once

#include <datalib/tsmstring.h>

// The application's default components for new heat sources.

// The default antifreeze: the first antifreeze of the program and user data whose name contains
// "Monoethylenglycol" (text 3812, with case), else the first one. False without any antifreeze.
bool GetStdFSMittel(CTsmString& name);
// The default absorber pipe material: the program database's PE material.
bool GetStdAbsMaterial(CTsmString& name);
