#pragma once

#include <framework/label.h>

class QWidget;

// A hint label: dark blue text on light blue, with a margin.
fw::Label* NeuerHinweis(QWidget* parent, bool umbrechen);
