#include <framework/bmpwriter.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

uint32_t read32(const QByteArray& b, int at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

uint16_t read16(const QByteArray& b, int at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

} // namespace

TEST(BmpWriter, HeadersAndBottomUpPaddedPixels)
{
    struct Case {
        int width, height, stride;
    };
    for (const Case c : {Case{5, 3, 16}, Case{4, 2, 12}, Case{2, 1, 8}}) {
        QImage image(c.width, c.height, QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30));
        image.setPixelColor(0, 0, QColor(255, 0, 0));                      // top-left red
        image.setPixelColor(c.width - 1, c.height - 1, QColor(0, 0, 255)); // bottom-right blue
        QTemporaryDir dir;
        const QString path = dir.filePath("out.bmp");
        QString error;
        ASSERT_TRUE(fw::writeBmp(image, path, &error)) << error.toStdString();

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        const int size = 54 + c.stride * c.height;
        ASSERT_EQ(b.size(), size);
        EXPECT_EQ(read16(b, 0), 0x4D42);
        EXPECT_EQ(read32(b, 2), uint32_t(size));
        EXPECT_EQ(read32(b, 10), 54u);
        EXPECT_EQ(read32(b, 14), 40u);
        EXPECT_EQ(read32(b, 18), uint32_t(c.width));
        EXPECT_EQ(read32(b, 22), uint32_t(c.height));
        EXPECT_EQ(read16(b, 28), 24);
        EXPECT_EQ(read32(b, 30), 0u);
        // The last row of the file is the top row of the image; pixels are blue, green, red.
        const int top = 54 + (c.height - 1) * c.stride;
        EXPECT_EQ(uint8_t(b[top]), 0);
        EXPECT_EQ(uint8_t(b[top + 2]), 255);
        const int bottomRight = 54 + (c.width - 1) * 3;
        EXPECT_EQ(uint8_t(b[bottomRight]), 255);
        EXPECT_EQ(uint8_t(b[bottomRight + 2]), 0);

        QImage back(path);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.pixelColor(0, 0), QColor(255, 0, 0));
        EXPECT_EQ(back.pixelColor(c.width - 1, c.height - 1), QColor(0, 0, 255));
        if (c.height > 1) {
            EXPECT_EQ(back.pixelColor(0, 1), QColor(10, 20, 30));
        }
    }
}

TEST(BmpWriter, FailuresAreReportedAndLeaveNoFile)
{
    QTemporaryDir dir;
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QString error;
    EXPECT_FALSE(fw::writeBmp(image, dir.filePath("missing/sub/out.bmp"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(fw::writeBmp(QImage(), dir.filePath("empty.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.bmp")));
    EXPECT_FALSE(fw::writeBmp(image, QString()));

    // An existing file is replaced whole.
    const QString path = dir.filePath("again.bmp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));
    f.close();
    ASSERT_TRUE(fw::writeBmp(image, path));
    EXPECT_EQ(QFileInfo(path).size(), 54 + 12 * 3);
}
