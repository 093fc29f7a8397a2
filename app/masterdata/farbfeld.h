#pragma once

#include <framework/colors.h>

#include <QAbstractButton>

// A small sunken field filled with a colour; a click on it is reported as a button's click. A
// field without a colour shows only its frame.
class CFarbFeld : public QAbstractButton {
    Q_OBJECT
public:
    explicit CFarbFeld(QWidget* parent = nullptr);

    void SetFarbe(fw::ColorRef farbe);
    // No colour: the field is empty.
    void LoescheFarbe();
    bool HatFarbe() const { return m_bHatFarbe; }
    fw::ColorRef Farbe() const { return m_farbe; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    fw::ColorRef m_farbe = 0;
    bool m_bHatFarbe = false;
};
