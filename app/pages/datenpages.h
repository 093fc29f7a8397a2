#pragma once

// Registers how the data pages of the project's sheet, the master-data sheet and the design
// assistant are made, and the dialogs that are opened by their template.
void RegistriereDatenPages();
