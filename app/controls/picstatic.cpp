/*
 * Loads a picture from a file or a resource, keeps it decoded and paints it centred in the
 * control. Both load methods drop the old picture, settle the format and decode, trying the named
 * format first and the content second. On success the new image goes into m_pImage; painting
 * happens later in paintEvent, which gets the place and scale from TargetRect.
 */
#include "picstatic.h"

#include <framework/resourcemodule.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const char* qtFormat(CPicStatic::Format format)
{
    switch (format) {
    case CPicStatic::FormatBmp:
        return "bmp";
    case CPicStatic::FormatGif:
        return "gif";
    case CPicStatic::FormatJpg:
        return "jpg";
    case CPicStatic::FormatPng:
        return "png";
    case CPicStatic::FormatIco:
        return "ico";
    default:
        return "";
    }
}

// A bitmap resource may hold a bare device-independent bitmap (no file header): give it one.
QByteArray withBmpFileHeader(const QByteArray& bytes)
{
    // The length test also covers the fixed reads below, which reach up to byte 35.
    if (bytes.startsWith("BM") || bytes.size() < 40)
        return bytes;
    const auto u32 = [&](int at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    const uint32_t headerSize = u32(0);
    // Data whose first number is no plausible header size is passed on unchanged.
    if (headerSize < 12 || headerSize > 124)
        return bytes;
    uint32_t colours = 0;
    if (headerSize >= 40) {
        const uint16_t bits = uint16_t(uint8_t(bytes[14])) | uint16_t(uint8_t(bytes[15])) << 8;
        colours = u32(32);
        // A zero count means the full palette for the depth: 8 bits give 256 entries, 4 bits give
        // 16.
        if (colours == 0 && bits <= 8)
            colours = 1u << bits;
        if (u32(16) == 3 && headerSize == 40) // BI_BITFIELDS masks follow the header
            colours += 3;
    }
    // The pixels follow the 14-byte file header, the info header and the 4-byte colour entries. A
    // 40-byte header with 256 colours gives 14 + 40 + 1024 = 1078; with 24 bits and no palette it
    // gives 54.
    const uint32_t offset = 14 + headerSize + colours * 4;
    const uint32_t fileSize = 14 + static_cast<uint32_t>(bytes.size());
    QByteArray out;
    out.reserve(static_cast<qsizetype>(fileSize));
    out.append("BM");
    // File size, a reserved zero and the pixel offset, each as four bytes with the lowest first;
    // with "BM" they make up the 14 bytes.
    for (uint32_t v : {fileSize, 0u, offset})
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    out.append(bytes);
    return out;
}

} // namespace

CPicStatic::CPicStatic(QWidget* parent) : QFrame(parent) {}

CPicStatic::~CPicStatic() = default;

CPicStatic::Format CPicStatic::FormatFromPath(const QString& path)
{
    static const struct {
        const char* ext;
        Format format;
    } kinds[] = {{".png", FormatPng},
                 {".jpg", FormatJpg},
                 {".gif", FormatGif},
                 {".bmp", FormatBmp},
                 {".ico", FormatIco}};
    const QString lower = path.toLower();
    Format format = FormatNone;
    // There is no break, so "pics.gif/a.png" yields FormatGif: ".gif" is tested after ".png".
    // DecodeFile then falls back on the content.
    for (const auto& k : kinds)
        if (lower.indexOf(QLatin1String(k.ext)) > 0)
            format = k.format;
    return format;
}

QRect CPicStatic::TargetRect(const QSize& client, const QSize& image)
{
    const int wc = client.width();
    const int hc = client.height();
    const int wi = image.width();
    const int hi = image.height();
    // An image without area would cause a division by zero below.
    if (wi <= 0 || hi <= 0)
        return QRect();
    const double r = std::min(static_cast<double>(hc) / hi, static_cast<double>(wc) / wi);
    int w = wi;
    int h = hi;
    // A 200 x 200 image in a 100 x 50 client gives r = 0.25, so w and h are 49, left is 25 and top
    // is 0.
    if (r < 1.0) {
        w = static_cast<int>(wi * r) - 1;
        h = static_cast<int>(hi * r) - 1;
    }
    const int left = (wc - w) / 2;
    const int top = (hc - h) / 2;
    // In a tiny or empty client the scaled size can come out as -1, which is raised to 0.
    return QRect(left, top, std::max(w, 0), std::max(h, 0));
}

bool CPicStatic::Decode(const QByteArray& bytes, Format format)
{
    QByteArray data = format == FormatBmp ? withBmpFileHeader(bytes) : bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The named format is tried first; the content decides when it does not fit.
    QImageReader reader(&buffer, qtFormat(format));
    auto image = std::make_unique<QImage>(reader.read());
    if (image->isNull()) {
        // The first reader may have consumed part of the buffer, so the second has to start from
        // the beginning.
        buffer.seek(0);
        QImageReader byContent(&buffer);
        byContent.setDecideFormatFromContent(true);
        *image = byContent.read();
    }
    if (image->isNull())
        return false;
    // m_pImage is replaced only after a successful decode; a failed one returns before this.
    m_pImage = std::move(image);
    return true;
}

bool CPicStatic::DecodeFile(const QString& path, Format format)
{
    QImageReader reader(path, qtFormat(format));
    auto image = std::make_unique<QImage>(reader.read());
    if (image->isNull()) {
        // The format comes from the whole path, folders included: a picture whose content is of
        // another format still shows.
        QImageReader byContent(path);
        byContent.setDecideFormatFromContent(true);
        *image = byContent.read();
    }
    if (image->isNull())
        return false;
    m_pImage = std::move(image);
    return true;
}

bool CPicStatic::LoadFromResource(unsigned int resourceId, const QString& type)
{
    // The old picture goes first, so after a failed load HasImage() is false; the update() on each
    // failing path clears it from the screen.
    m_pImage.reset();
    Format format = FormatNone;
    if (type == QLatin1String("BMP"))
        format = FormatBmp;
    else if (type == QLatin1String("GIF"))
        format = FormatGif;
    else if (type == QLatin1String("JPG"))
        format = FormatJpg;
    else if (type == QLatin1String("PNG"))
        format = FormatPng;
    else if (type == QLatin1String("ICO"))
        format = FormatIco;
    if (format == FormatNone) {
        update();
        return false;
    }
    const auto module = fw::currentResourceModule();
    // Only icons are looked up as "ICON"; GIF, JPG and PNG are looked up under "BITMAP" just like
    // BMP.
    const auto bytes =
        module ? module->find(format == FormatIco ? "ICON" : "BITMAP", resourceId) : std::nullopt;
    if (!bytes || !Decode(bytes->toByteArray(), format)) {
        update();
        return false;
    }
    DrawImage();
    return true;
}

bool CPicStatic::LoadFromFile(const QString& path)
{
    m_pImage.reset();
    const Format format = FormatFromPath(path);
    if (format == FormatNone || !DecodeFile(path, format)) {
        update();
        return false;
    }
    DrawImage();
    return true;
}

void CPicStatic::SetSmooth(bool smooth)
{
    m_bSmooth = smooth;
    DrawImage();
}

void CPicStatic::DrawImage()
{
    // This only schedules a repaint, so it may be called at any time in the GUI thread, with or
    // without a picture.
    update();
}

void CPicStatic::paintEvent(QPaintEvent*)
{
    if (!m_pImage)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_bSmooth);
    // TargetRect works from a corner at (0, 0), so its result is moved to where the area inside
    // the frame begins.
    painter.drawImage(
        TargetRect(contentsRect().size(), m_pImage->size()).translated(contentsRect().topLeft()), *m_pImage);
}
