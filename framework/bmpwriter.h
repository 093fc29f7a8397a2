#pragma once

#include <QString>

class QImage;

namespace fw {

// Writes the image as an uncompressed 24-bit BMP file (rows bottom-up, each padded to four bytes),
// replacing a file that is there. False, with a reason in error when given, when the image is
// empty or the file cannot be written completely.
bool writeBmp(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace fw
