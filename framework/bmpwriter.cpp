/*
 * Assembles a complete BMP file in memory, headers first and then the pixel rows, and writes it in
 * one go through QSaveFile. put16 and put32 append numbers with the low byte first, as the format
 * demands. Every failure leaves through fail(), which passes on the reason if the caller asked for
 * one.
 */
#include "bmpwriter.h"

#include <QImage>
#include <QSaveFile>

#include <cstdint>

namespace fw {

namespace {

void put16(QByteArray& out, uint16_t v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void put32(QByteArray& out, uint32_t v)
{
    // The value 0x12345678 is appended as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool writeBmp(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return fail(error, QStringLiteral("empty image"));
    if (path.isEmpty())
        return fail(error, QStringLiteral("no file name"));

    // Whatever the source format, each pixel now takes three bytes in the order red, green, blue;
    // transparency is dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return fail(error, QStringLiteral("image cannot be converted"));

    const uint64_t width = static_cast<uint64_t>(rgb.width());
    const uint64_t height = static_cast<uint64_t>(rgb.height());
    // Rounds the row up to a multiple of four: a width of 5 needs 15 bytes and gets 16, a width of
    // 4 needs 12 and stays at 12. The 64-bit arithmetic keeps the product below from overflowing
    // before it is checked.
    const uint64_t stride = (width * 3 + 3) & ~uint64_t(3);
    const uint64_t imageSize = stride * height;
    constexpr uint32_t kHeaders = 14 + 40;
    // The headers store sizes in 32 bits, so a larger file could not be described.
    if (imageSize + kHeaders > 0xFFFFFFFFu)
        return fail(error, QStringLiteral("image too large for a BMP file"));

    QByteArray out;
    out.reserve(static_cast<qsizetype>(kHeaders + imageSize));
    // File header: "BM", file size, two reserved words, offset of the pixel bits.
    put16(out, 0x4D42);
    put32(out, static_cast<uint32_t>(kHeaders + imageSize));
    put16(out, 0);
    put16(out, 0);
    put32(out, kHeaders);
    // Information header (BITMAPINFOHEADER), bottom-up, no compression, no colour table.
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, static_cast<uint32_t>(imageSize));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);

    const QByteArray padding(static_cast<qsizetype>(stride - width * 3), '\0');
    // A positive height in the header means that the bottom row comes first, hence the countdown.
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        for (uint64_t x = 0; x < width; ++x) {
            const uchar* px = line + 3 * x;
            // BMP stores blue, green, red, the reverse of the converted image.
            out.append(static_cast<char>(px[2]));
            out.append(static_cast<char>(px[1]));
            out.append(static_cast<char>(px[0]));
        }
        out.append(padding);
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (file.write(out) != out.size()) {
        // The reason is fetched before cancelling, which might change it. After cancelWriting() an
        // existing file at the path stays untouched.
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}

} // namespace fw
