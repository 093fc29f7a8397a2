#pragma once

#include <QString>

class QImage;

namespace fw {

// Writes the image as an uncompressed 24-bit BMP file (14-byte file header, 40-byte information
// header, bottom-up rows padded to four bytes). An existing file is replaced; the file is written
// whole or not at all. Returns false with a reason in *error (when given) when the image is empty
// or the file cannot be written.
bool writeBmp(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace fw
