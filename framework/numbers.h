#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Number conversions of files and controls. They always use the C locale's point, whatever
// the user's locale, and read with the C library's rules: leading blanks, a sign, digits, and
// reading stops at the first character that does not belong ("12abc" reads as 12, "abc" as 0).
namespace fw {

// "%f"-style text with the given number of decimals ("2.500000"). Non-finite values give
// "nan", "inf" or "-inf".
QString formatDouble(double value, int decimals = 6);
// Shortest text that reads back as the same float ("2.5", "0.1").
QString formatFloatShort(float value);

// Like wcstod: *consumed (when given) receives the number of characters read, 0 when there is no
// number. Out-of-range values give +-HUGE_VAL as the C library does.
double toDouble(QStringView text, qsizetype* consumed = nullptr);
// Like wcstol for a 32-bit long in base 10: out-of-range values are clamped.
int32_t toLong(QStringView text, qsizetype* consumed = nullptr);
// Like wcstoul for a 32-bit unsigned long in base 10: a minus sign negates modulo 2^32, as in C.
uint32_t toULong(QStringView text, qsizetype* consumed = nullptr);
// Like _wtoi64 / wcstoll.
int64_t toLongLong(QStringView text, qsizetype* consumed = nullptr);

} // namespace fw
