/*
 * Adds up running, servicing and investment costs for six heating systems and works out which part
 * of the heat pump's total is due to a second carrier. Berechne fills the result members from the
 * input members, taking the running costs from the comparison object handed in and the other two
 * from static calculations. ZweiterZusatz and WPOhneZweiten only combine those results, so they
 * are meaningful once Berechne has run with the same inputs. Missing investment data leads to a
 * message at most; the sums are formed all the same.
 */
#include "wirtschaftvergleich.h"

#include "kostenvergleich.h"

#include <app/models/bkvergleichrechnung.h>
#include <app/models/wirtschaftrechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <framework/ui.h>

#include <QStringList>

namespace {

// Investment kinds by heating-system index, and of the second carrier by its kind.
constexpr int kInvestArt[6] = {0, 1, 2, 5, 3, 4};
// Read by m_nZweiterET, not by heating-system index: kind 0 gives investment kind 2 (gas), kind 4
// gives 5 (the user-named carrier).
constexpr int kZweiterArt[5] = {2, 1, 3, 4, 5};

} // namespace

int CWirtschaftVergleich::InvestArt(int index)
{
    if (index < 0 || index > 5)
        ThrowFehler(txt::SwitchWrong, u"CWirtschaftPage::GetInvestKosten");
    return kInvestArt[index];
}

void CWirtschaftVergleich::Berechne(CKostenVergleich& betrieb, bool meldungen)
{
    int64_t laufend[7] = {};
    // The selection has to be in betrieb before Durchschnitt runs. It stays there afterwards, so
    // the caller's own flags are overwritten.
    std::copy(m_bFlags, m_bFlags + 6, betrieb.m_bFlags);
    const bool gerechnet = betrieb.Durchschnitt(m_fSteigerung, m_nJahre, false, laufend);
    int32_t wartung[7] = {};
    CBKVergleichRechnung::GetZusatzKostenSummen(wartung[0], wartung[1], wartung[2], wartung[3], wartung[4],
                                                wartung[5], wartung[6], m_bFlags[0], m_nBetriebsweise,
                                                m_nZweiterET);
    m_nZweiterBetrieb = laufend[6];
    m_nZweiterWartung = wartung[6];

    CTsmString eigener;
    GetOptionsManager()->GetStringOption(OPT_NameZET, eigener);
    const bool bivalent = m_bFlags[0] && CWQuelle2::IstBiValent(m_nBetriebsweise);
    m_nZweiterInvest = 0;
    if (bivalent && m_nZweiterET >= 0 && m_nZweiterET <= 4) {
        m_nZweiterInvest = CWirtschaftRechnung::GetInvestKosten(m_paare, m_nJahre, m_fZins,
                                                                kZweiterArt[m_nZweiterET], false, false);
        if (m_nZweiterInvest == 0 && meldungen) {
            CTsmString text;
            text.Format(txt::SecondCarrierInvestmentMissing,
                        GetZweiterETNameImSatz(static_cast<unsigned int>(m_nZweiterET), eigener));
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
        }
    }

    QStringList fehlend;
    for (int i = 0; i < 6; ++i) {
        m_nBetrieb[i] = m_nWartung[i] = m_nInvest[i] = m_nSumme[i] = 0;
        m_bVerfuegbar[i] = m_bFlags[i] && gerechnet && betrieb.DurchschnittVerfuegbar()[i];
        if (!m_bFlags[i])
            continue;
        const int art = InvestArt(i);
        m_nBetrieb[i] = gerechnet ? laufend[i] : 0;
        m_nWartung[i] = wartung[i];
        m_nInvest[i] =
            CWirtschaftRechnung::GetInvestKosten(m_paare, m_nJahre, m_fZins, art, true, m_bSpeicher);
        // Servicing and investment of the second carrier are added to the heat pump here, its
        // running part is not. ZweiterZusatz takes all three off the total, so it relies on
        // laufend[0] already containing laufend[6].
        if (i == 0) {
            m_nWartung[0] += bivalent ? m_nZweiterWartung : 0;
            m_nInvest[0] += m_nZweiterInvest;
        }
        m_nSumme[i] = m_nBetrieb[i] + m_nWartung[i] + m_nInvest[i];
        if (!CWirtschaftRechnung::HatInvestKostenDaten(m_paare, art, m_nWPTyp))
            fehlend << GetHeizsystemName(static_cast<unsigned int>(art), eigener);
    }
    m_strFehlend = fehlend.join(QStringLiteral(", "));
    if (!m_strFehlend.isEmpty() && meldungen) {
        CTsmString text;
        text.Format(txt::InvestmentCostsMissing, m_strFehlend);
        MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION);
    }
}

int64_t CWirtschaftVergleich::ZweiterZusatz() const
{
    if (!m_bFlags[0] || !CWQuelle2::IstBiValent(m_nBetriebsweise))
        return 0;
    return static_cast<int64_t>(m_nZweiterInvest) + m_nZweiterBetrieb + m_nZweiterWartung;
}

int64_t CWirtschaftVergleich::WPOhneZweiten() const
{
    return m_nSumme[0] - ZweiterZusatz();
}
