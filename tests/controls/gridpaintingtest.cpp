#include "gridtestutil.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

TEST(GridPainting, Screenshot) {
    GridFixture f;
    f.grid->SetColumnLineFlag(2, 1);
    f.grid->SetCellBackColor(3, 3, fw::rgb(255, 255, 200));
    f.grid->SetCellTextColor(4, 2, fw::rgb(200, 0, 0));
    f.grid->SetFocusCellChecked(4, 3);
    f.grid->SelectRange(5, 2, 6, 4);
    const QString out = qEnvironmentVariable("TSM_GRID_SHOT");
    if (!out.isEmpty())
        f.dialog->grab().save(out);
}
