/*
 * Checks the picture control CPicStatic from choosing a format to the painted pixels. The static
 * helpers for format and target rectangle are tested on plain values; loading is tested with files
 * in a temporary folder and with resources in an in-memory module. The last test joins the parts
 * by loading a file, grabbing the control and probing single pixels. The images are filled with
 * one colour, so one pixel is enough to recognise them.
 */
#include "animatedgif.h"
#include "support/hookguard.h"

#include <app/controls/picstatic.h>
#include <framework/bmpwriter.h>
#include <framework/resourcemodule.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Encodes in memory, so resource bytes need no file. A failed save is reported but does not stop
// the test, and the bytes returned may then be unusable.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

QImage filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The extension is searched for in the whole path, not just at its end, and upper case is
// accepted. Where two are found, the format decides and not the position: ".bmp" in a folder name
// beats the ".png" of the file, and ".gif" beats a ".png" behind it.
TEST(PicStatic, FormatFromThePath)
{
    struct Case {
        const char* path;
        CPicStatic::Format format;
    } cases[] = {
        {"/home/u/logo.png", CPicStatic::FormatPng},
        {"C:/Logos/Firm.JPG", CPicStatic::FormatJpg},
        {"/x/icon.ico", CPicStatic::FormatIco},
        {"/logos.bmp/firm.png", CPicStatic::FormatBmp}, // a later find wins wherever it stands
        {"/a/b.gif.png", CPicStatic::FormatGif},
        {".png", CPicStatic::FormatNone}, // only after the first character
        {"/a/readme.txt", CPicStatic::FormatNone},
        {"", CPicStatic::FormatNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPicStatic::FormatFromPath(QString::fromUtf8(c.path)), c.format) << c.path;
}

// For 400x100 in 200x200 the factor is 0.5, giving 200x50, which is centred at top (200 - 50) / 2
// = 75. The scaled sides are then one pixel shorter, 199x49, whereas a picture that is not scaled
// keeps its full size.
TEST(PicStatic, TargetRectScalesDownOnly)
{
    struct Case {
        QSize client, image;
        QRect target;
    } cases[] = {
        {{200, 200}, {400, 100}, {0, 75, 199, 49}}, // r = 0.5
        {{200, 200}, {50, 40}, {75, 80, 50, 40}},   // smaller: own size, centred
        {{200, 200}, {200, 200}, {0, 0, 200, 200}},
        {{100, 50}, {300, 300}, {25, 0, 49, 49}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPicStatic::TargetRect(c.client, c.image), c.target)
            << c.image.width() << "x" << c.image.height();
}

TEST(PicStatic, LoadsFilesOfEachFormat)
{
    QTemporaryDir dir;
    const QImage red = filled(40, 30, Qt::red);
    struct Case {
        const char* name;
        const char* format;
    } cases[] = {{"a.png", "png"}, {"b.jpg", "jpg"}, {"c.ico", "ico"}, {"d.bmp", "bmp"}};
    // One control serves all the loads, so each success must also replace the picture before it.
    CPicStatic pic;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(red.save(path, c.format)) << c.name;
        ASSERT_TRUE(pic.LoadFromFile(path)) << c.name;
        EXPECT_EQ(pic.Image()->size(), QSize(40, 30)) << c.name;
    }
    // A PNG in a folder whose name holds ".bmp" still shows.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("logos.bmp")));
    // FormatFromPath takes this path for a BMP although the content is PNG, so loading must not
    // fail on the mismatch.
    const QString inFolder = dir.filePath(QStringLiteral("logos.bmp/firm.png"));
    ASSERT_TRUE(red.save(inFolder, "png"));
    EXPECT_TRUE(pic.LoadFromFile(inFolder));

    // A failed load leaves no picture.
    EXPECT_FALSE(pic.LoadFromFile(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(pic.HasImage());
    // A picture is loaded again first, so that the following failure has something to clear.
    ASSERT_TRUE(pic.LoadFromFile(dir.filePath(QStringLiteral("a.png"))));
    EXPECT_FALSE(pic.LoadFromFile(dir.filePath(QStringLiteral("noextension"))));
    EXPECT_FALSE(pic.HasImage());
    // The extension is known here but the content cannot be decoded, which fails at a later point
    // than a missing file.
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    broken.close();
    EXPECT_FALSE(pic.LoadFromFile(broken.fileName()));
}

TEST(PicStatic, LoadsResourcesByTypeName)
{
    auto module = std::make_shared<fw::MemoryResourceModule>();
    const QImage blue = filled(16, 8, Qt::blue);
    const QByteArray bmp = encoded(blue, "bmp");
    module->add("BITMAP", 5196, bmp);
    // Dropping the first 14 bytes removes the BMP file header, the form in which Windows stores
    // bitmap resources.
    module->add("BITMAP", 5197, bmp.mid(14)); // a bare device-independent bitmap
    module->add("BITMAP", 5198, encoded(blue, "png"));
    module->add("ICON", 5199, encoded(blue, "ico"));
    module->add("BITMAP", 5200, animatedGif());
    // Kept in a named variable so that it lives until the end of the test and covers the loads
    // below.
    const auto scope = hooks::resourceModule(module);

    const QRgb blueRgb = qRgb(0, 0, 255);
    const QRgb redRgb = qRgb(255, 0, 0);
    // The type name is case-sensitive, so "bmp" fails where "BMP" works. PNG and GIF data are
    // stored under "BITMAP" too, yet 5196 cannot be loaded as "ICO", and an unknown id fails. The
    // colour is not read for failing cases.
    struct Case {
        unsigned int id;
        const char* type;
        bool ok;
        QRgb colour;
    } cases[] = {
        {5196, "BMP", true, blueRgb}, {5197, "BMP", true, blueRgb}, {5198, "PNG", true, blueRgb},
        {5199, "ICO", true, blueRgb}, {5200, "GIF", true, redRgb},  {5196, "bmp", false, 0},
        {5196, "TIF", false, 0},      {4711, "BMP", false, 0},      {5196, "ICO", false, 0},
    };
    CPicStatic pic;
    for (const auto& c : cases) {
        EXPECT_EQ(pic.LoadFromResource(c.id, QString::fromLatin1(c.type)), c.ok) << c.id << " " << c.type;
        EXPECT_EQ(pic.HasImage(), c.ok);
        if (c.ok) {
            // The alpha bits are forced on because the expected colours from qRgb are opaque,
            // while the loaded image may not carry the same alpha.
            EXPECT_EQ(pic.Image()->pixel(0, 0) | 0xFF000000, c.colour) << c.id;
        }
    }
}

TEST(PicStatic, DrawsCentredAndScaledDown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.bmp"));
    ASSERT_TRUE(fw::writeBmp(filled(400, 100, Qt::red), path));
    CPicStatic pic;
    pic.resize(200, 200);
    ASSERT_TRUE(pic.LoadFromFile(path));
    pic.SetSmooth(true);
    const QImage shot = pic.grab().toImage();
    // The picture covers rows 75 to 123 and columns 0 to 198. The probes are the centre, a point
    // just inside the top left corner, and one row each above and below the picture.
    EXPECT_EQ(shot.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(1, 76), qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(100, 70), qRgb(255, 0, 0));
    EXPECT_NE(shot.pixel(100, 125), qRgb(255, 0, 0));
}

} // namespace
