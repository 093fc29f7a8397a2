/*
 * Puts a grid with predictable contents into a shown widget, records what the grid signals and
 * sends mouse input to it. A test builds the fixture first, then hands its grid pointer to the
 * recorder and the helpers. Mouse positions come from the grid's own cell bounds and go to its
 * viewport, so the helpers work in viewport coordinates.
 */
#pragma once

#include <app/controls/gridctrl.h>

#include <framework/textformat.h>

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <memory>

// A dialog with a grid as the performance table of a heat pump: two heading rows and one
// heading column, filled with numbers.
struct GridFixture {
    static constexpr int IDC_GRID = 1100; // the grid's control id in its dialog

    explicit GridFixture(int rows = 8, int cols = 6, QSize size = QSize(420, 200))
    {
        dialog = std::make_unique<QWidget>();
        dialog->resize(size + QSize(20, 20));
        grid = new CGridCtrl();
        grid->m_crDefaultCellBkColour = CLR_DEFAULT;
        grid->CreateGrid(QRect(QPoint(10, 10), size), dialog.get(), IDC_GRID);
        grid->SetTotalRows(rows);
        grid->SetTotalColumns(cols);
        // The heading counts are capped by the grid's size, so a 0 x 0 grid gets no heading
        // instead of more heading rows than rows.
        grid->SetHeaderRows(std::min(2, rows));
        grid->SetHeaderColumns(std::min(1, cols));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                grid->SetCellFormat(r, c, fw::DT_RIGHT | fw::DT_VCENTER | fw::DT_SINGLELINE);
                // Column 2 is headed "W35" (25 + 5 * 2), row 4 "B0" (-10 + 5 * 2), and cell (3, 2)
                // holds "8.2". The two cells above the row headings stay without text.
                if (r == 0 && c > 0)
                    grid->SetCellText(r, c, QString::fromLatin1("W%1").arg(25 + 5 * c));
                else if (r == 1 && c > 0)
                    grid->SetCellText(r, c, QStringLiteral("kW"));
                else if (c == 0 && r > 1)
                    grid->SetCellText(r, c, QString::fromLatin1("B%1").arg(-10 + 5 * (r - 2)));
                else if (r > 1)
                    grid->SetCellText(r, c, QString::fromLatin1("%1.%2").arg(5 + r).arg(c));
            }
        // Showing the dialog and running the events delivers pending resizes before a test
        // measures cells.
        dialog->show();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> dialog;
    CGridCtrl* grid = nullptr;
};

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <vector>

// Records the owner notifications and commands of a grid.
struct GridRecorder {
    explicit GridRecorder(CGridCtrl* grid)
    {
        QObject::connect(grid, &CGridCtrl::gridNotify, &context, [this](int code, int row, int col) {
            notes.push_back({code, row, col});
        });
        QObject::connect(grid, &CGridCtrl::command, &context, [this](int id, int code) {
            commands.push_back({id, code});
        });
    }
    struct Note {
        int code, row, col;
        bool operator==(const Note& o) const { return code == o.code && row == o.row && col == o.col; }
    };
    // Both vectors are declared before context and so destroyed after it: the connections end
    // while the lambdas' targets still exist.
    std::vector<Note> notes;
    std::vector<std::pair<int, int>> commands;
    // Ends the connections with the recorder.
    QObject context;
};

inline QPoint cellCentre(CGridCtrl* grid, int row, int col)
{
    QRect rect;
    grid->GetCellBounds(row, col, rect);
    return rect.center();
}

inline void clickCell(CGridCtrl* grid, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, cellCentre(grid, row, col));
}

inline void sendMouse(CGridCtrl* grid, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    // button is the one that changed, buttons those held down. sendEvent delivers at once, so the
    // event can live on the stack and its effect can be checked on return.
    QMouseEvent event(type, pos, grid->viewport()->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &event);
}
