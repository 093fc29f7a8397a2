#include "gridtestutil.h"

#include <framework/userexception.h>
#include <support/testui.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr fw::ColorRef kTextBk = fw::rgb(250, 250, 250);
constexpr fw::ColorRef kFixedBk = fw::rgb(200, 210, 220);
constexpr fw::ColorRef kGridBk = fw::rgb(90, 90, 90);
constexpr fw::ColorRef kLine = fw::rgb(192, 192, 192);

// A grid of known colours and sizes: columns of 60 and rows of 20 pixels.
struct PaintedGrid : GridFixture {
    PaintedGrid() : GridFixture(8, 6, QSize(420, 200))
    {
        grid->m_crTextBkColour = kTextBk;
        grid->m_crFixedBkColour = kFixedBk;
        grid->m_crGridBkColour = kGridBk;
        grid->m_crTextColour = fw::rgb(255, 0, 0);
        for (int c = 0; c < 6; ++c)
            grid->SetColumnPixelWidth(c, 60);
        for (int r = 0; r < 8; ++r)
            grid->SetRowPixelHeight(r, 20);
        grid->UpdateScrollBars();
        QCoreApplication::processEvents();
    }
    QImage render() const
    {
        QImage image(grid->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter dc(&image);
        grid->PaintGrid(&dc);
        return image;
    }
    // Client x of a column's left edge, y of a row's top edge.
    int left(int col) const
    {
        QPoint p;
        grid->GetCellTopLeft(grid->GetFixedRowCount(), col, p);
        return p.x();
    }
    int top(int row) const
    {
        QPoint p;
        grid->GetCellTopLeft(row, grid->GetFixedColumnCount(), p);
        return p.y();
    }
};

QColor colour(fw::ColorRef c)
{
    return fw::toQColor(c);
}

// Whether any pixel of the rectangle is close to the colour (text is drawn anti-aliased).
bool hasPixelNear(const QImage& image, const QRect& rect, const QColor& c)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
                std::abs(p.blue() - c.blue()) < 40)
                return true;
        }
    return false;
}

} // namespace

TEST(GridPainting, BackgroundsLinesFocusAndSelection)
{
    PaintedGrid f;
    f.grid->SetColumnLineFlag(2, 1);
    f.grid->SetCellBackColor(3, 3, fw::rgb(255, 255, 200));
    f.grid->SetCellTextColor(4, 4, fw::rgb(0, 160, 0));
    f.grid->SetFocusCellChecked(4, 3);
    f.grid->SelectRange(5, 2, 6, 4);
    const QImage image = f.render();
    if (const QString out = qEnvironmentVariable("TSM_GRID_SHOT"); !out.isEmpty())
        f.dialog->grab().save(out);

    // Heading 120 x 40 at the top left (one heading column of 60, two heading rows of 20).
    EXPECT_EQ(f.left(1), 60);
    EXPECT_EQ(f.top(2), 40);
    EXPECT_EQ(image.pixelColor(30, 10), colour(kFixedBk));
    EXPECT_EQ(image.pixelColor(75, 45), colour(kTextBk)); // a plain normal cell
    EXPECT_EQ(image.pixelColor(f.left(3) + 10, f.top(3) + 5), QColor(255, 255, 200));
    // Thin lines on the last pixel of each normal column and row.
    EXPECT_EQ(image.pixelColor(f.left(2) - 1, 50), colour(kLine));
    EXPECT_EQ(image.pixelColor(f.left(2), 50), colour(kTextBk));
    EXPECT_EQ(image.pixelColor(75, f.top(3) - 1), colour(kLine));
    // The separator after column 2 is two pixels wide.
    EXPECT_EQ(image.pixelColor(f.left(3) - 1, 50), colour(kLine));
    EXPECT_EQ(image.pixelColor(f.left(3) - 2, 50), colour(kLine));
    EXPECT_EQ(image.pixelColor(f.left(3) - 3, 50), colour(kTextBk));
    EXPECT_EQ(image.pixelColor(f.left(3), 50), colour(kTextBk));
    // The focus cell has a black outline; selected cells the highlight colour.
    EXPECT_EQ(image.pixelColor(f.left(3), f.top(4)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(f.left(3) + 5, f.top(4) + 5), colour(kTextBk));
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(image.pixel(f.left(2) + 3, f.top(5) + 3), highlight.rgb());
    EXPECT_EQ(image.pixel(f.left(4) + 3, f.top(6) + 3), highlight.rgb());
    // The heading cells of the focus cell's row and column are drawn pressed (dark top left),
    // the others raised (light top left).
    const QColor dark = QApplication::palette().color(QPalette::Active, QPalette::Shadow);
    const QColor light = QApplication::palette().color(QPalette::Active, QPalette::Light);
    EXPECT_EQ(image.pixel(f.left(3) + 5, 0), dark.rgb());
    EXPECT_EQ(image.pixel(0, f.top(4) + 5), dark.rgb());
    EXPECT_EQ(image.pixel(f.left(2) + 5, 0), light.rgb());
    // Text in the grid's text colour unless the cell has its own.
    EXPECT_TRUE(hasPixelNear(image, QRect(f.left(1), f.top(2), 59, 19), QColor(255, 0, 0)));
    EXPECT_FALSE(hasPixelNear(image, QRect(f.left(4), f.top(4), 59, 19), QColor(255, 0, 0)));
    EXPECT_TRUE(hasPixelNear(image, QRect(f.left(4), f.top(4), 59, 19), QColor(0, 160, 0)));
    // Right of the last column and below the last row: the grid background.
    const int right = f.left(5) + 60;
    ASSERT_LT(right, image.width());
    EXPECT_EQ(image.pixelColor(right + 1, 50), colour(kGridBk));
    EXPECT_EQ(image.pixelColor(30, f.top(7) + 21), colour(kGridBk));
}

TEST(GridPainting, GridLineModes)
{
    struct Case {
        int mode;
        bool vertical, horizontal;
    };
    for (const Case c : {Case{GVL_NONE, false, false}, Case{GVL_HORZ, false, true},
                         Case{GVL_VERT, true, false}, Case{GVL_BOTH, true, true}}) {
        PaintedGrid f;
        f.grid->m_nGridLines = c.mode;
        const QImage image = f.render();
        EXPECT_EQ(image.pixelColor(f.left(2) - 1, 50) == colour(kLine), c.vertical) << c.mode;
        EXPECT_EQ(image.pixelColor(75, f.top(3) - 1) == colour(kLine), c.horizontal) << c.mode;
    }
}

TEST(GridPainting, EmptyGridPaintsOnlyTheBackground)
{
    GridFixture f(0, 0, QSize(100, 60));
    f.grid->m_crGridBkColour = kGridBk;
    QImage image(f.grid->viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter dc(&image);
    f.grid->PaintGrid(&dc);
    dc.end();
    for (const QPoint p : {QPoint(0, 0), QPoint(50, 30), QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(image.pixelColor(p), colour(kGridBk));
    // Redraw off: nothing but the background either.
    PaintedGrid g;
    g.grid->AllowRedraw(false);
    const QImage off = g.render();
    EXPECT_EQ(off.pixelColor(75, 45), colour(kTextBk));
    EXPECT_EQ(off.pixelColor(g.left(2) - 1, 50), colour(kLine)); // lines are drawn over the area
    g.grid->SetCellBackColor(2, 1, fw::rgb(0, 0, 255));
    EXPECT_NE(g.render().pixelColor(75, 45), QColor(0, 0, 255));
    g.grid->AllowRedraw(true);
    EXPECT_EQ(g.render().pixelColor(75, 45), QColor(0, 0, 255));
}

TEST(GridPicture, WrittenBmpShowsTheVisibleGrid)
{
    PaintedGrid f;
    for (int c = 0; c < 6; ++c)
        f.grid->SetColumnPixelWidth(c, 90);
    f.grid->UpdateScrollBars();
    QCoreApplication::processEvents();
    f.grid->SetCellBackColor(3, 1, fw::rgb(0, 0, 255));
    f.grid->SetCellBackColor(3, 2, fw::rgb(0, 200, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath("table.bmp");
    f.grid->CopyToFile(path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(54);
    ASSERT_EQ(head.size(), 54);
    EXPECT_EQ(head.left(2), QByteArray("BM"));
    EXPECT_EQ(uint8_t(head[10]), 54);
    EXPECT_EQ(uint8_t(head[14]), 40);
    EXPECT_EQ(uint8_t(head[28]), 24);
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), f.grid->viewport()->size());
    const int y = f.top(3) + 5;
    EXPECT_EQ(picture.pixelColor(95, y), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(30, 10), colour(kFixedBk));

    // Scrolled one column to the right, the picture shows column 2 after the heading column.
    f.grid->OnHScroll(SB_LINEDOWN);
    ASSERT_EQ(f.grid->GetTopLeftScrollCell().col, 2);
    f.grid->CopyToFile(path);
    const QImage scrolled(path);
    EXPECT_EQ(scrolled.pixelColor(95, y), QColor(0, 200, 0));
    EXPECT_EQ(scrolled.pixelColor(30, 10), colour(kFixedBk));
}

TEST(GridPicture, FailuresAreReportedNeverTakenForSuccess)
{
    PaintedGrid f;
    QTemporaryDir dir;
    struct Case {
        QString path;
        const char* detail;
    };
    const Case cases[] = {
        {QString(), "(CGridCtrl::CopyToFile)"},
        {dir.filePath("no/such/folder/table.bmp"), "(CGridCtrl::CopyToFile3)"},
    };
    for (const Case& c : cases) {
        testUi().expectBox(fw::IDOK, QString::fromLatin1(c.detail));
        EXPECT_THROW(f.grid->CopyToFile(c.path), fw::UserException) << c.detail;
        ASSERT_FALSE(testUi().boxes().isEmpty());
        EXPECT_EQ(testUi().boxes().back().style & (fw::MB_TYPEMASK | fw::MB_ICONMASK),
                  fw::MB_OK | fw::MB_ICONEXCLAMATION);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // A grid without a client area has no picture.
    GridFixture empty(2, 2, QSize(0, 0));
    testUi().expectBox(fw::IDOK, QStringLiteral("(CGridCtrl::CopyToFile2)"));
    EXPECT_THROW(empty.grid->CopyToFile(dir.filePath("empty.bmp")), fw::UserException);
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.bmp")));
}
