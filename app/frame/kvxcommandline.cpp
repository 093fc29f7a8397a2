/*
 * Turns the argument list into the settings of the run in one pass from left to right. Parse tells
 * switches from values and hands both to ParseParam, which writes into m_werte. A switch that
 * needs a value leaves itself pending in m_offen, and the next plain argument goes where m_offen
 * points, so the order of the arguments matters.
 */
#include "kvxcommandline.h"

#include <framework/numbers.h>

CKvxCommandLine::CKvxCommandLine(KvxZugangsWoerter woerter) : m_woerter(std::move(woerter)) {}

bool CKvxCommandLine::IstSchalter(const QString& argument)
{
    if (argument.startsWith(u'-'))
        return true;
    // The search starts behind the first slash: "/DD" has no second one and is a switch,
    // "/data/user" has one at 5 and is a value.
    return argument.startsWith(u'/') && argument.indexOf(u'/', 1) < 0;
}

void CKvxCommandLine::Parse(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool flag = IstSchalter(a);
        ParseParam(flag ? a.mid(1) : a, flag, i + 1 == arguments.size());
    }
}

void CKvxCommandLine::ParseParam(const QString& param, bool flag, bool)
{
    if (!flag) {
        switch (m_offen) {
        case Offen::DD:
            m_werte.datenPfad = param;
            break;
        case Offen::BD:
            m_werte.biboPfad = param;
            break;
        case Offen::BK:
            m_werte.namensZusatz = param;
            break;
        case Offen::PL:
            m_werte.sprachePrimaer = fw::toULong(param);
            break;
        case Offen::SL:
            m_werte.spracheSub = fw::toULong(param);
            break;
        case Offen::Keiner:
            break;
        }
        // A switch takes one value; a second plain argument finds Keiner and is dropped.
        m_offen = Offen::Keiner;
        return;
    }
    // Whole-word comparison with case; a word that is none of these leaves a pending value.
    if (!m_woerter.wartung.isEmpty() && param == m_woerter.wartung) {
        m_werte.wartungsModus = true;
    } else if (!m_woerter.exportCode.isEmpty() && param == m_woerter.exportCode) {
        // Counts only when the maintenance word came earlier on the line.
        if (m_werte.wartungsModus)
            m_werte.exportModus = true;
    } else if (!m_woerter.kollektor.isEmpty() && param == m_woerter.kollektor) {
        m_werte.kollektorModus = true;
    } else if (param == u"decwp") {
        m_werte.decWP = true;
    } else if (param == u"encwp") {
        m_werte.encWP = true;
    } else if (param == u"ndecwd") {
        m_werte.decWD = false;
    } else if (param == u"nencwd") {
        m_werte.encWD = false;
    } else if (param == u"ndecbt") {
        m_werte.decBT = false;
    } else if (param == u"nencbt") {
        m_werte.encBT = false;
    } else if (param == u"DD") {
        m_offen = Offen::DD;
        return;
    } else if (param == u"BD") {
        m_offen = Offen::BD;
        return;
    } else if (param == u"BK") {
        m_offen = Offen::BK;
        return;
    } else if (param == u"PL") {
        m_offen = Offen::PL;
        return;
    } else if (param == u"SL") {
        m_offen = Offen::SL;
        return;
    } else if (param == u"conf") {
        m_werte.optionenBeimStart = true;
    } else {
        return;
    }
    // A known switch without a value cancels a pending one: in "-DD -conf x" the x is ignored.
    m_offen = Offen::Keiner;
}
