#include "stammdialoge.h"

#include "dlgmodule.h"

#include <framework/dialog.h>

#include <memory>

void RegistriereStammdialoge()
{
    fw::DialogRegistry::add(CDlgModule::IDD,
                            [](QWidget* parent) { return std::make_unique<CDlgModule>(parent); });
}
