/*
 * Defines the class's virtual destructor out of line, in one place.
 */
#include "dascordaten.h"

CDascorDaten::~CDascorDaten() = default;
