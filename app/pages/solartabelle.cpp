/*
 * Creates a grid control in a placeholder widget, adds it to the placeholder's layout, making one
 * without margins if there is none, and returns it set up for display only.
 */
#include "solartabelle.h"

#include <app/controls/gridctrl.h>
#include <app/services/fehler.h>

#include <QLayout>
#include <QVBoxLayout>

CGridCtrl* NeueSolarTabelle(QWidget* platz, unsigned int id, int zeilen, int spalten, int kopfZeilen,
                            int kopfSpalten, fw::ColorRef hintergrund)
{
    auto* grid = new CGridCtrl(zeilen, spalten, kopfZeilen, kopfSpalten);
    // A null placeholder takes the same path as a failed creation: the grid is freed here, because
    // nothing owns it yet, before the error is raised.
    if (!platz || !grid->CreateGrid(platz->rect(), platz, id, kGridStyle)) {
        delete grid;
        ThrowFehler(txt::TableNotCreated);
    }
    if (!platz->layout()) {
        auto* layout = new QVBoxLayout(platz);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    platz->layout()->addWidget(grid);
    grid->AllowRedraw(false);
    grid->m_bEditable = false;
    grid->m_nGridLines = GVL_BOTH;
    grid->m_crGridLineColour = 0;
    grid->m_crDefaultCellBkColour = hintergrund;
    grid->m_bListMode = false;
    grid->m_bAllowRowResize = false;
    grid->m_bAllowColumnResize = false;
    grid->ResetSelection();
    grid->m_bEnableSelection = false;
    grid->SetAllCellsBackColor(hintergrund);
    return grid;
}
