#pragma once

// Fills the application core's registries with the pages, dialogs and commands of the libraries
// above it. Called before the application is made; calling it again registers everything anew.
void RegistriereBibliotheken();
