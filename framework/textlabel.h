#pragma once

#include <QLabel>

namespace fw {

// The static text of dialogs and pages. It keeps room for the glyphs of its font that reach
// beyond the line (the dots over capitals), and a text that may wrap prefers one line as long as
// a line of forty average characters, wrapping only beyond that or where its layout gives it
// less room.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);
    explicit TextLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepGlyphRoom();
};

} // namespace fw
