#pragma once

// Registers the master-data, options and maintenance dialogs with the application core: the
// dialogs opened by their template, the commands that open the editors and the maintenance
// dialogs, and the pages of the program options.
void RegistriereStammdialoge();
