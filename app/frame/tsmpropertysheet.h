#pragma once

#include <framework/propertysheet.h>

// A property sheet without behaviour of its own (the heating-cost comparison holds its pages in
// one).
class CTsmPropertySheet : public fw::PropertySheet {
    Q_OBJECT
public:
    CTsmPropertySheet() = default;
    CTsmPropertySheet(const QString& caption, QWidget* parent, unsigned int firstPage)
        : fw::PropertySheet(caption, parent, static_cast<int>(firstPage))
    {
    }
};
