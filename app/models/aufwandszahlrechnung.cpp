/*
 * Adds up the yearly electricity for heating, hot water, losses and auxiliaries, weights it with a
 * primary-energy option and divides it by the useful heat. Heat amounts become electricity through
 * the seasonal performance factors, in double until the last step. Nothing is stored between
 * calls; besides its arguments the calculation reads one float option. Input that leaves nothing
 * to relate gives 0, not an error.
 */
#include "aufwandszahlrechnung.h"

#include <app/services/optionsmanager.h>

#include <cmath>
#include <limits>

float CAufwandszahlRechnung::BerechneAufwandszahl(unsigned int optionId, float qh, float jazHeizung, float qw,
                                                  float jazWarmwasser, float qv, float eHilf, float vorlauf,
                                                  float ruecklauf, int wwArt, int aufstellung, int wwModus,
                                                  int regelung, float flaeche, float bereitschaftsverlust)
{
    const bool wwOhneWP = wwModus == 2;
    const double heizStrom = jazHeizung > 0.1f ? static_cast<double>(qh) / jazHeizung : 0.0;
    // Without the heat pump, hot water counts as electricity one to one. A performance factor of
    // 0.1 or less counts as missing and drops the share.
    const double wwStrom =
        wwOhneWP ? qw : (jazWarmwasser > 0.1f ? static_cast<double>(qw) / jazWarmwasser : 0.0);

    double verlustStrom = 0.0;
    if (wwOhneWP) {
        // An electric storage without stated losses loses a tenth of the demand.
        if (wwArt == 0)
            verlustStrom = qv < 0.1f ? 0.1 * qw : qv;
        else if (wwArt == 1)
            verlustStrom = qv;
    } else if (jazWarmwasser > 0.1f) {
        verlustStrom = static_cast<double>(qv) / jazWarmwasser;
    }
    // eHilf is electricity already, so no performance factor applies to it.
    verlustStrom += eHilf;

    // Losses of emission, distribution and buffer storage on the heating side.
    double heizVerlust = 0.0;
    if (qh > 0.1f) {
        // Heating heat without a performance factor cannot be related to electricity.
        if (!(jazHeizung > 0.1f))
            return 0.0f;
        const double a = flaeche;
        const double tf = vorlauf;
        const bool aussen = aufstellung == 0;
        static const double kUebergabe[] = {3.3, 1.1, 0.7, 0.4};
        // A control kind outside 0 to 3 counts like kind 0; the check also keeps the index inside
        // the table.
        const double uebergabe = (regelung >= 0 && regelung <= 3 ? kUebergabe[regelung] : 3.3) * a;
        const double leitung =
            aussen ? (a * 0.05 + 28.5) * (tf - 13.0) * 0.225 : (a * 0.025 + 27.5) * (tf - 13.0) * 0.03375;
        // With 100 m² outside and 35 °C flow, leitung is 33.5 * 22 * 0.225 = 165.8; with 6.6 added
        // and times 4.44 this gives about 765.
        const double verteilung = (leitung + (tf - 20.0) * a * 0.0043875) * 4440.0 * 0.001;
        const double umgebung = aussen ? 5.0 : 20.0;
        const double faktor = aussen ? 1.0 : 0.15;
        const double speicher =
            ((tf + ruecklauf) * 0.5 - umgebung) * faktor * bereitschaftsverlust * 4.9333334;
        heizVerlust = (uebergabe + verteilung + speicher) / jazHeizung;
    }

    const double strom = heizVerlust + verlustStrom + wwStrom + heizStrom;
    if (strom < 0.1)
        return 0.0f;
    const double nutzen = wwModus == 0 ? qh : static_cast<double>(qh) + qw;
    if (nutzen < 0.1)
        return 0.0f;
    const double zahl = GetOptionsManager()->GetFloatOption(static_cast<uint16_t>(optionId)) * strom / nutzen;
    // The range is tested in double, because converting a value beyond the float range is
    // undefined.
    return std::isfinite(zahl) && std::fabs(zahl) < std::numeric_limits<float>::max()
               ? static_cast<float>(zahl)
               : 0.0f;
}
