#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <string>

namespace validation {

// How far the program may lie from a reference: an absolute amount or a share of the reference.
struct Toleranz {
    double betrag;
    bool relativ;
};
inline Toleranz absolut(double betrag)
{
    return {betrag, false};
}
inline Toleranz prozent(double p)
{
    return {p / 100.0, true};
}

// Five significant digits with a point, whatever the locale.
inline std::string zahl(double v)
{
    return QString::number(v, 'g', 5).toStdString();
}

// Holds one figure of the program against its reference. The message names the figure, the
// reference and its source, the program's value, the difference and the tolerance; every
// comparison is also recorded as a test property (the XML output lists them all).
inline ::testing::AssertionResult stimmt(const std::string& was, const std::string& quelle, double programm,
                                         double referenz, Toleranz t)
{
    const double diff = programm - referenz;
    const double erlaubt = t.relativ ? t.betrag * std::fabs(referenz) : t.betrag;
    std::string text = was + ": program " + zahl(programm) + ", reference " + zahl(referenz) + " (" + quelle +
                       "), difference " + (diff >= 0 ? "+" : "") + zahl(diff);
    if (t.relativ && referenz != 0)
        text += " (" + std::string(diff >= 0 ? "+" : "") + zahl(100.0 * diff / std::fabs(referenz)) + " %)";
    text += ", tolerance " + (t.relativ ? zahl(100.0 * t.betrag) + " %" : zahl(t.betrag));
    ::testing::Test::RecordProperty(was, text);
    if (std::isfinite(programm) && std::fabs(diff) <= erlaubt)
        return ::testing::AssertionSuccess() << text;
    return ::testing::AssertionFailure() << text;
}

// Holds a figure of the program inside a band of references (field measurements).
inline ::testing::AssertionResult imBand(const std::string& was, const std::string& quelle, double programm,
                                         double unten, double oben)
{
    const std::string text = was + ": program " + zahl(programm) + ", reference band " + zahl(unten) +
                             " to " + zahl(oben) + " (" + quelle + ")";
    ::testing::Test::RecordProperty(was, text);
    if (std::isfinite(programm) && programm >= unten && programm <= oben)
        return ::testing::AssertionSuccess() << text;
    return ::testing::AssertionFailure() << text;
}

// Holds a figure of the program at or above a published minimum.
inline ::testing::AssertionResult mindestens(const std::string& was, const std::string& quelle,
                                             double programm, double minimum)
{
    const std::string text =
        was + ": program " + zahl(programm) + ", reference minimum " + zahl(minimum) + " (" + quelle + ")";
    ::testing::Test::RecordProperty(was, text);
    if (std::isfinite(programm) && programm >= minimum)
        return ::testing::AssertionSuccess() << text;
    return ::testing::AssertionFailure() << text;
}

} // namespace validation
