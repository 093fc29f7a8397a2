/*
 * Gives the class's virtual destructor its single out-of-line definition.
 */
#include "grusholtdaten.h"

CGrusholtDaten::~CGrusholtDaten() = default;
