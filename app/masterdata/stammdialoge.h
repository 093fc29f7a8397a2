#pragma once

// Registers the master-data, options and maintenance dialogs that are opened by their template.
void RegistriereStammdialoge();
