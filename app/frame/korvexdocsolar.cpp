// The project document's solar feed-in: each month's collector yield distributed along the
// destinations of the solar system's three outputs, and the evaluation's solar iteration.
#include "korvexdoc.h"

#include "solarregeln.h"

#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <app/services/solar.h>
#include <datalib/korvexdatenid.h>
#include <datalib/solaregewinne.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <cmath>

namespace {

// Negative values become 0, because the plain cast would turn -5 into a number above four billion.
unsigned int Ganz(const CTsmVariant& wert)
{
    const int32_t n = WertInt(wert);
    return n > 0 ? static_cast<unsigned int>(n) : 0u;
}

// A whole number of hours or degrees of a float; 0 for what is not a finite non-negative number.
unsigned int Abgeschnitten(float wert)
{
    // Converting a float outside the range of unsigned int is undefined, so the bound sits just
    // below 2^32. NaN fails both comparisons and gives 0; 743.9 gives 743.
    return wert >= 0.0f && wert < 4294967040.0f ? static_cast<unsigned int>(wert) : 0u;
}

} // namespace

void CKorvexDoc::SetSolarIteration(int an)
{
    m_auswertung.SetSolarIteration(an != 0);
}

int CKorvexDoc::GetSolarIterationStatus()
{
    return m_auswertung.IstSolarTempAngehoben() ? 1 : 0;
}

// The caller provides room for twelve floats; the array bound in the parameter isn't checked by
// the language.
void CKorvexDoc::GetSolarTemps(float out[12])
{
    m_auswertung.GetSolarTemps(out);
}

void CKorvexDoc::SetSolarWohin(const CUIntArray& ziele, uint16_t prioritaet, bool save)
{
    m_haus.SetSolarWohin(ziele, prioritaet, save ? 1 : 0);
}

// Works month by month: picks energy and temperature for each output from its destination, lets
// m_solarOpt compute the gains and stores them in the matching object. A project without a solar
// system returns true with the gain objects untouched. An error shows a message and returns false,
// but months stored before it remain stored.
bool CKorvexDoc::DoSolarEinspeisung(const CUIntArray& ziele1, const CUIntArray& ziele2,
                                    const CUIntArray& ziele3, CSolareGewinne* heizung,
                                    CSolareGewinne* warmwasser, CSolareGewinne* erdreich)
{
    try {
        const CTsmString name = m_projekt.getWert(DID_Solar).GetStringVal();
        if (!m_haus.IstSolarProjekt(name))
            return true;
        const CUIntArray* ziele[3] = {&ziele1, &ziele2, &ziele3};
        const char16_t* labels[3] = {u"CKorvexDoc::DoSolarEinspeisung(P1)",
                                     u"CKorvexDoc::DoSolarEinspeisung(P2)",
                                     u"CKorvexDoc::DoSolarEinspeisung(P3)"};
        // The month loop reads entries 0 to 11 of all three lists, so short ones are refused
        // before any gain is written. Longer lists are accepted and the rest is ignored.
        for (int k = 0; k < 3; ++k)
            if (ziele[k]->size() < 12)
                ThrowFehler(txt::DataMissingOrWrong, labels[k]);

        fw::WaitCursor warten;
        float wwBedarf[12];
        MonatlicherWWbedarf(wwBedarf);
        const float sperrStunden = GetSperrStunden();
        const int jedenTag = m_tarif.getWert(DID_SZWoEnde).GetBoolVal() ? 0 : 1;
        float solarVerhaeltnis = 1.0f;
        CTsmdatenProvider::get().getSolarDaten(m_haus.getWert(DID_Klimaort).GetStringVal(), solarVerhaeltnis);
        const bool wwDurchWP = WertGesetzt(m_haus.getWert(DID_WWmitWP));
        const unsigned int speicher = Ganz(m_haus.getWert(DID_WWSpeicherVolumen));
        const unsigned int tagesBedarf = m_haus.GetWWproTag();
        const unsigned int gewinnIntern = Ganz(m_haus.getWert(DID_GewinnIntern));
        const unsigned int deckungFB = Ganz(m_haus.getWert(DID_DeckungFB));
        const unsigned int wwSoll = Ganz(m_haus.getWert(DID_WWSollTemp));
        const float flaeche = WertFloat(ISolar::get(name, DID_KFlaeche));
        const unsigned int verlustHeiz = Ganz(ISolar::get(name, DID_SolTauschVerlustH));
        const unsigned int puffer = Ganz(ISolar::get(name, DID_PufferVolumen));
        const unsigned int pufferUe = Ganz(ISolar::get(name, DID_PufferUeTemp));
        // The exchanger's loss is added to the set temperature: 50 and 5 give a feed-in
        // temperature of 55.
        const unsigned int wwTemp = wwSoll + Ganz(ISolar::get(name, DID_SolTauschVerlust));

        CKorvexErgebnisse ergebnisse;
        CAuswertDaten jahr;
        float strom[12];
        // Has to run before the month loop, which takes the brine temperature of each month from
        // ergebnisse.
        BerechneAuswertung(ergebnisse, jahr, strom, 0, 0.0f);
        const bool parallel = m_kombiWQuelle.IstMonoBiParallel();

        for (uint16_t m = 0; m < 12; ++m) {
            float q = 0.0f;
            float qwp = 0.0f;
            m_rechnung.MomHeizbedarf(m, &q, false, 0.0f, nullptr);
            m_rechnung.MomHeizbedarf(m, &qwp, true, ergebnisse.SoleTemp[m], nullptr);
            // The heat pump's share of the heating demand; the hot water follows it.
            const float anteil = q > 0.0f ? qwp / q : 1.0f;
            // With q = 5 and qwp = 4 the share is 0.8. In parallel operation the whole demand
            // counts, 5 * 720 = 3600; otherwise the heat pump's part, 4 * 720 = 2880, and a hot
            // water need of 300 shrinks to 240. A month without heating demand takes a share of 1,
            // which avoids dividing by zero.
            const float heizEnergie = (parallel ? q : qwp) * 720.0f;
            float vorlauf = 0.0f;
            MomentaneVorlaufTemp(m, &vorlauf);
            const int heizTemp = SolarHeizTemperatur(vorlauf, verlustHeiz);
            const float wwEnergie = parallel ? wwBedarf[m] : wwBedarf[m] * anteil;
            const int erdTemp = ISolar::GetErdEinspeiseTemp(name, m);
            const float speicherFaktor = WwSpeicherFaktorSolar(speicher, tagesBedarf, flaeche, m, wwDurchWP);

            // The defaults describe an unused output: destination 0 keeps zero energy and no gain
            // object, so nothing is stored for it.
            struct Ausgang {
                uint16_t ziel = 0;
                float energie = 0.0f;
                unsigned int temp = 0;
                CSolareGewinne* gewinne = nullptr;
                float gewinn = 0.0f;
                int ok = 0;
            } aus[3];
            const char16_t* zielLabels[3] = {u"CKorvexDoc::DoSolarEinspeisung1",
                                             u"CKorvexDoc::DoSolarEinspeisung2",
                                             u"CKorvexDoc::DoSolarEinspeisung3"};
            for (int k = 0; k < 3; ++k) {
                const unsigned int ziel = ziele[k]->at(m);
                aus[k].ziel = static_cast<uint16_t>(ziel);
                // The switch tests the full value, not the shortened copy in aus[k].ziel: 65537
                // would be cut to 1 there, but is rejected here.
                switch (ziel) {
                case 0:
                    break;
                case 1:
                    aus[k].energie = wwEnergie;
                    aus[k].temp = wwTemp;
                    aus[k].gewinne = warmwasser;
                    break;
                case 2:
                    aus[k].energie = heizEnergie;
                    aus[k].temp = static_cast<unsigned int>(heizTemp);
                    aus[k].gewinne = heizung;
                    break;
                // The ground gets a temperature but no energy demand, so energie stays 0.
                case 3:
                    aus[k].temp = static_cast<unsigned int>(erdTemp);
                    aus[k].gewinne = erdreich;
                    break;
                default:
                    ThrowFehler(txt::SwitchWrong, zielLabels[k]);
                }
            }
            // Mind the argument order: the first output passes its energy before its temperature,
            // the other two the temperature first. Swapped numbers would still compile, since they
            // convert implicitly. The gains and ok flags come back through the last arguments
            // before the ratio.
            m_solarOpt.BerechneEinspeisung(
                aus[0].ziel, aus[1].ziel, aus[2].ziel, name, m, aus[0].energie, aus[0].temp, speicherFaktor,
                puffer, pufferUe, gewinnIntern, deckungFB, aus[1].temp, aus[1].energie, aus[2].temp,
                aus[2].energie, sperrStunden, jedenTag, Abgeschnitten(m_haus.GetSonnenMonatsStd(m)),
                aus[0].gewinn, aus[1].gewinn, aus[2].gewinn, aus[0].ok, aus[1].ok, aus[2].ok,
                solarVerhaeltnis);
            // Outputs that share a destination store into the same object one after the other, in
            // the order of the outputs.
            for (const Ausgang& a : aus) {
                if (a.gewinne && a.ok == 1)
                    a.gewinne->SetGewinn(m, static_cast<float>(static_cast<uint16_t>(a.temp)), a.gewinn, 1);
            }
        }
        return true;
    } catch (const fw::UserException&) {
        FehlerMsg(txt::NoResults, u"SolarEinspeisung");
        return false;
    }
}
