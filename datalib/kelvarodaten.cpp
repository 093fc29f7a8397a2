/*
 * Defines the virtual destructor with the compiler's own member-wise clean-up.
 */
#include "kelvarodaten.h"

CKelvaroDaten::~CKelvaroDaten() = default;
