#include "bmpwriter.h"

#include <QFile>
#include <QImage>

#include <cstdint>
#include <vector>

namespace fw {

namespace {

void putU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void putU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool writeBmp(const QImage& image, const QString& path, QString* error) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return fail(error, QStringLiteral("empty image"));
    if (path.isEmpty())
        return fail(error, QStringLiteral("empty file name"));

    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = static_cast<uint32_t>(rgb.width());
    const uint32_t height = static_cast<uint32_t>(rgb.height());
    const uint64_t rowSize = (uint64_t(width) * 3 + 3) / 4 * 4;
    const uint64_t pixelBytes = rowSize * height;
    constexpr uint32_t fileHeaderSize = 14;
    constexpr uint32_t infoHeaderSize = 40;
    constexpr uint32_t pixelOffset = fileHeaderSize + infoHeaderSize;
    if (pixelBytes + pixelOffset > 0xFFFFFFFFull)
        return fail(error, QStringLiteral("image too large"));

    std::vector<uint8_t> data(pixelOffset + pixelBytes, 0);
    // BITMAPFILEHEADER
    data[0] = 'B';
    data[1] = 'M';
    putU32(data, 2, static_cast<uint32_t>(data.size()));
    putU16(data, 6, 0);
    putU16(data, 8, 0);
    putU32(data, 10, pixelOffset);
    // BITMAPINFOHEADER
    putU32(data, 14, infoHeaderSize);
    putU32(data, 18, width);
    putU32(data, 22, height); // positive: bottom-up rows
    putU16(data, 26, 1);      // planes
    putU16(data, 28, 24);     // bits per pixel
    putU32(data, 30, 0);      // BI_RGB
    putU32(data, 34, static_cast<uint32_t>(pixelBytes));
    putU32(data, 38, 2835); // 72 dpi
    putU32(data, 42, 2835);
    putU32(data, 46, 0);
    putU32(data, 50, 0);

    for (uint32_t y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(height - 1 - y)));
        uint8_t* row = data.data() + pixelOffset + rowSize * y;
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 3] = static_cast<uint8_t>(qBlue(line[x]));
            row[x * 3 + 1] = static_cast<uint8_t>(qGreen(line[x]));
            row[x * 3 + 2] = static_cast<uint8_t>(qRed(line[x]));
        }
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(error, file.errorString());
    const qint64 written =
        file.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
    if (written != static_cast<qint64>(data.size()) || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        return fail(error, reason);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    return true;
}

} // namespace fw
