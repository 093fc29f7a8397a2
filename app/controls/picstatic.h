#pragma once

#include <QFrame>
#include <QImage>
#include <QRect>

#include <memory>

// A static control that shows one picture (BMP, GIF, JPG, PNG or ICO) from a file or from a
// resource, centred and scaled down, never up, with its aspect ratio kept.
class CPicStatic : public QFrame {
    Q_OBJECT

public:
    // Picture formats by number: 1 BMP, 2 GIF, 3 JPG, 4 PNG, 5 ICO; 0 none.
    enum Format { FormatNone = 0, FormatBmp = 1, FormatGif = 2, FormatJpg = 3, FormatPng = 4, FormatIco = 5 };

    explicit CPicStatic(QWidget* parent = nullptr);
    ~CPicStatic() override;

    // type is "BMP", "GIF", "JPG", "PNG" or "ICO", exactly in upper case.
    bool LoadFromResource(unsigned int resourceId, const QString& type);
    bool LoadFromFile(const QString& path);
    void SetSmooth(bool smooth);
    void DrawImage();

    bool HasImage() const { return m_pImage != nullptr; }
    const QImage* Image() const { return m_pImage.get(); }

    // The format a path names: its lower-cased text searched for ".png", ".jpg", ".gif", ".bmp"
    // and ".ico" in this order, each found after the first character, a later find winning.
    static Format FormatFromPath(const QString& path);
    // Where the picture is drawn in a client area: centred, scaled down by
    // r = min(Hc/Hi, Wc/Wi) to trunc(size*r) - 1 when r < 1, else at its own size.
    static QRect TargetRect(const QSize& client, const QSize& image);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Decode(const QByteArray& bytes, Format format);
    bool DecodeFile(const QString& path, Format format);

    std::unique_ptr<QImage> m_pImage;
    bool m_bSmooth = false;
};
