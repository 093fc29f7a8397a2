#pragma once

// Registers the project's commands of the results, the cost comparison and the plant expenditure
// factor, and the result windows the project document opens.
void RegistriereErgebnisBefehle();
