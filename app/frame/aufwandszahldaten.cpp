/*
 * Runs the yearly evaluation twice and collects the figures in SAufwandszahlDaten. The first run
 * takes the project as it stands and gives the performance factors and energies. The second runs
 * with four house values replaced for the moment and gives the reference heat and solar gain. The
 * house is shared with the rest of the project, so its values must be restored before the method
 * is left, by return or by exception.
 */
#include "aufwandszahldaten.h"

#include "jahresrechnung.h"
#include "projektrechnung.h"

#include <app/models/auswertdaten.h>
#include <app/models/auswertmanager.h>
#include <app/models/auswertrechnung.h>
#include <app/models/haus2.h>
#include <app/models/kombiwquelle2.h>
#include <app/models/korvexergebnisse.h>
#include <app/models/projekt2.h>
#include <app/models/wquelle2.h>
#include <datalib/korvexdatenid.h>
#include <datalib/textids.h>
#include <datalib/tsmvariant.h>

#include <memory>
#include <vector>

namespace {

// Sets a number in the value's own type, so that it is stored as it was.
void SetzeZahl(CTsmwert& wert, int zahl)
{
    // Types other than float, int and long are stored as unsigned int.
    switch (wert.GetTsmType()) {
    case TSM_FLOAT:
        wert = static_cast<float>(zahl);
        break;
    case TSM_INT:
        wert = zahl;
        break;
    case TSM_LONG:
        wert = static_cast<long>(zahl);
        break;
    default:
        wert = static_cast<unsigned int>(zahl);
        break;
    }
}

} // namespace

CAufwandszahlDaten::CAufwandszahlDaten(const SProjektModelle& m, CProjektRechnung& rechnung,
                                       CJahresRechnung& jahr)
    : m_projekt(m.projekt), m_haus(m.haus), m_kombiWQuelle(m.kombiWQuelle), m_auswertung(m.auswertung),
      m_rechnung(rechnung), m_jahr(jahr)
{
}

bool CAufwandszahlDaten::BerechneAufwandszahlDaten(SAufwandszahlDaten& d)
{
    // Leaves before anything is written, so the caller's figures stay as they were.
    if (m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.IstBiValent())
        return false;
    CKorvexErgebnisse e;
    CAuswertDaten jahr;
    float strom[12];
    m_jahr.BerechneAuswertung(e, jahr, strom, 0, 0.0f);
    bool solarHeizung = false, solarWW = false, solarErde = false;
    if (m_haus.MitSolar()) {
        solarHeizung = m_haus.HatSolarWohin(2);
        solarWW = m_haus.HatSolarWohin(1);
        solarErde = m_haus.HatSolarWohin(3);
    }
    CWQuelle2* erste = m_rechnung.QuelleOderNull(true);
    // Without a first source the calculation goes on with mode 1.
    const int mode = erste ? erste->getWert(DID_BetrWeiseIdx).GetIntVal() : 1;
    const unsigned int solarPumpe = m_projekt.getWert(DID_SolarPumpe).GetUIntVal();
    const int wwModus = m_haus.getWert(DID_WWmitWP).GetIntVal();
    d.wwModus = static_cast<float>(wwModus);
    CTsmString liste;
    // This call and the next differ only in the flags near the end: true, false asks for the
    // heating factor, false, true for the hot water one.
    d.jazHeizung = CAuswertRechnung::BerechneJahresarbeitszahl(jahr, 1, 1, mode, solarHeizung, solarWW,
                                                               solarErde, 0, 0.0f, wwModus, solarPumpe, liste,
                                                               d.wpArt, 0.0f, true, false, false);
    d.jazWarmwasser = CAuswertRechnung::BerechneJahresarbeitszahl(jahr, 1, 1, mode, solarHeizung, solarWW,
                                                                  solarErde, 0, 0.0f, wwModus, solarPumpe,
                                                                  liste, d.wpArt, 0.0f, false, true, false);
    d.wert621 = 0.0f;
    d.wert9 = -1.0f;
    d.wwVerluste = m_haus.GetMonatsWWVerluste() * 12.0f;
    d.zahl17 = jahr.Zahl17;
    d.stromHeizungspumpe = jahr.StromHeizungspumpe;
    d.heizEnergie = jahr.Zahl16 + jahr.Zahl15 + jahr.Zahl13 + jahr.StromQuellenpumpe +
                    jahr.HeizElEnergieJahr + jahr.StromHeizungspumpe + jahr.Zahl17;
    d.wwEnergie = jahr.WWElEnergieJahr;
    // These modes add the ZE heat to both sums. The even modes from 2 to 8 add only the hot water
    // part, and only with wwModus 2; mode 4 with wwModus 1 adds nothing.
    if (mode == 0 || mode == 1 || mode == 3 || mode == 5 || mode == 7) {
        d.heizEnergie += jahr.HeizWaermeZE;
        d.wwEnergie += jahr.WWWaermeZE;
    } else if ((mode == 2 || mode == 4 || mode == 6 || mode == 8) && wwModus == 2) {
        d.wwEnergie += jahr.WWWaermeZE;
    }
    // An internal gain of 44 gives v = 2 and a hot water need of 25. If the losses are then below
    // 0.1 and wwModus is not 2, they are set to a tenth of the need, 2.5.
    const float v = static_cast<float>(m_haus.getWert(DID_GewinnIntern).GetUIntVal()) / 22.0f;
    d.intern = v;
    d.wwBedarf = v * 12.5f;
    if (wwModus != 2 && d.wwVerluste < 0.1f)
        d.wwVerluste = d.wwBedarf * 0.1f;

    // The reference run at the reference place, with the house's four values restored on every way,
    // in memory only: the stored house changes when the user saves it, never here.
    struct Gesichert {
        TKorvexDatenID id;
        std::shared_ptr<CTsmwert> wert;
        CTsmVariant inhalt;
    };
    std::vector<Gesichert> gesichert;
    // Only the CTsmVariant part of each value is copied, and the same part is assigned back, so
    // the value object in the house stays the same one.
    for (TKorvexDatenID wertId : {DID_Klimaort, DID_WWSollTemp, DID_HeizGrenzTemp, DID_MittlRaumTemp}) {
        const auto& w = m_haus.getWert(wertId);
        gesichert.push_back({wertId, nullptr, static_cast<const CTsmVariant&>(w)});
    }
    const auto wiederherstellen = [&]() {
        for (const Gesichert& g : gesichert)
            static_cast<CTsmVariant&>(m_haus.getWert(g.id)) = g.inhalt;
        // The evaluation must not keep results that belong to the reference values.
        m_auswertung.SetUngueltig();
    };
    try {
        CTsmString ort = CTsmString::languageText(txt::ReferenceClimatePlace);
        // A text that is missing from the language table comes back empty or starting with "Msg:
        // "; a fixed place name then takes its part. The library marker is appended in either
        // case.
        if (ort.startsWith(QStringLiteral("Msg: ")) || ort.isEmpty())
            ort = CTsmString(u"Potsdam 14xxx (D)");
        ort += QStringLiteral(" ") + CTsmString::languageText(txt::LibraryMarker);
        m_haus.getWert(DID_Klimaort) = ort;
        SetzeZahl(m_haus.getWert(DID_WWSollTemp), 50);
        SetzeZahl(m_haus.getWert(DID_HeizGrenzTemp), 10);
        SetzeZahl(m_haus.getWert(DID_MittlRaumTemp), 19);
        // Has to follow the four changes and precede the run, so that the evaluation is worked out
        // from the new values.
        m_auswertung.SetUngueltig();
        // Spreads the year's need and losses over 360 days: 25 + 2.5 gives about 0.076. The first
        // run passed 0 here.
        const float ww = wwModus != 0 ? (d.wwBedarf + d.wwVerluste) / 360.0f : 0.0f;
        CKorvexErgebnisse re;
        CAuswertDaten rj;
        m_jahr.BerechneAuswertung(re, rj, strom, 0, ww);
        // The results are in rj by now, so the house can be restored before they are read.
        wiederherstellen();
        d.referenzHeizwaerme = rj.HeizWaermeWP + rj.HeizWaermeZE;
        d.referenzSolar = rj.SolarWWJahr + rj.SolarHeizJahr;
    } catch (...) {
        // Restores the house, then lets the error go on to the caller; the figures of the first
        // run are already in d.
        wiederherstellen();
        throw;
    }
    return true;
}
