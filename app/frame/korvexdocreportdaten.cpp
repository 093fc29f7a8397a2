// The project document's answers to the report module: which collector answers a data id, when
// a value applies to the project, and the values of the house, heat pump, heat sources, tariff,
// project, solar system, earth-air module, system, months, report values, options and
// photovoltaic system.
#include "korvexdoc.h"

#include "ergebnisanzeige.h"
#include "korvexapp.h"

#include <app/models/wirtschaftrechnung.h>
#include <app/models/wquelle2.h>
#include <app/services/erdluft.h>
#include <app/services/fehler.h>
#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <app/services/pv.h>
#include <app/services/report.h>
#include <app/services/solar.h>
#include <app/services/tsmsystem.h>
#include <datalib/solaregewinne.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmvariant.h>
#include <framework/userexception.h>
#include <framework/variant.h>

#include <cmath>

namespace {

// Both bounds belong to the range. The values are unsigned, so a negative int cast for this call
// becomes a huge number and falls outside, which ReportAuslegungsTest relies on for its operating
// mode.
bool In(unsigned int wert, unsigned int von, unsigned int bis)
{
    return wert >= von && wert <= bis;
}

// Brine sources: probes, collectors and the two special probe kinds.
bool IstSole(int medium)
{
    return medium == 1 || medium == 0 || medium == 4 || medium == 6;
}

// The heating system whose investment figures an id of 1021 to 1065 shows; -1 for none.
int InvestSystem(unsigned int datenId)
{
    // The row is the heating system and the three columns are ids that show its figures. For
    // example, 1041 stands in row 2 and returns 2, while 1022 stands in no row and returns -1.
    static const unsigned int kIds[6][3] = {{1021, 1036, 1051}, {1024, 1039, 1054}, {1026, 1041, 1056},
                                            {1027, 1042, 1057}, {1028, 1043, 1058}, {1029, 1044, 1059}};
    for (int art = 0; art < 6; ++art)
        for (unsigned int n : kIds[art])
            if (n == datenId)
                return art;
    return -1;
}

} // namespace

// Picks the member function that CollectReportData calls for a section. A null result ends the
// request without any answer to the module, whereas ReportDatenLeer makes it send an empty value.
CKorvexDoc::ReportSammler CKorvexDoc::GetReportSammler(unsigned int section)
{
    switch (section) {
    case 0:
    case 12:
    case 15:
    case 17:
        return &CKorvexDoc::ReportDatenLeer;
    case 1:
        return &CKorvexDoc::ReportDatenHaus;
    case 2:
        return &CKorvexDoc::ReportDatenWPumpe;
    case 3:
        return &CKorvexDoc::ReportDatenWQuelle1;
    case 4:
        return &CKorvexDoc::ReportDatenWQuelle2;
    case 5:
        return &CKorvexDoc::ReportDatenTarif;
    case 6:
        return &CKorvexDoc::ReportDatenProjekt;
    case 7:
        return &CKorvexDoc::ReportDatenSolar;
    case 8:
        return &CKorvexDoc::ReportDatenJahr;
    case 9:
        return &CKorvexDoc::ReportDatenErdluft;
    case 10:
        return &CKorvexDoc::ReportDatenSystem;
    case 11:
        return &CKorvexDoc::ReportDatenMonate;
    case 14:
        return &CKorvexDoc::ReportDatenWerte;
    case 16:
        return &CKorvexDoc::ReportDatenOptionen;
    case 20:
        return &CKorvexDoc::ReportDatenPv;
    default:
        // The exhaust-air values are not answered.
        return nullptr;
    }
}

// Decides whether an id applies to this project; the collectors put the "no value" text in its
// place when it does not. The name is that of the system the id belongs to, such as the solar or
// photovoltaic one. The first matching condition decides, and an id that matches none counts as
// available.
bool CKorvexDoc::IstReportWertVerfuegbar(unsigned int n, const CTsmString& name)
{
    const bool haus = m_haus.istInitialisiert();
    // The house is tested first, so the later questions about where the solar heat goes are put
    // only to an initialised house.
    const auto solar = [&] { return haus && m_haus.IstSolarProjekt(name); };
    // The argument of HatSolarWohin is the target of the solar heat: 2 for months 711 to 722, 1
    // for 723 to 734 and 3 for 735 to 746. ReportDatenMonate asks for the gains with the same
    // numbers, so both places must change together.
    if (n == DID_SolSollTempH || n == DID_SolTauschVerlustH || In(n, 711, 722))
        return solar() && m_haus.HatSolarWohin(2);
    if (n == DID_SolSollTemp || n == DID_SolTauschVerlust || In(n, 723, 734))
        return solar() && m_haus.HatSolarWohin(1);
    if (n == DID_SolTauschVerlustE || In(n, 735, 746) || In(n, 783, 794))
        return solar() && m_haus.HatSolarWohin(3);
    if (In(n, DID_KFlaeche, DID_KAusrichtung) || n == DID_SolKollBez ||
        In(n, DID_PufferVolumen, DID_DatenKAusrichtung) || n == 47 || n == DID_SolarPaket ||
        In(n, 747, 782) || In(n, 1006, 1017))
        return solar();
    if (In(n, 76, 114))
        return haus && m_haus.IstKuehlProjekt(name);
    if (In(n, 127, 136))
        return haus && m_haus.IstAbluftProjekt(name);
    // No cooling or exhaust-air module can be attached.
    if (n == 587 || n == 643 || n == 644 || n == 651)
        return false;
    if (n == 152 || n == 153)
        return IReport::IstGeladen();
    if (In(n, 795, 806))
        return m_kombiWQuelle.istInitialisiert() && IstUserQuellTemp(true);
    // The second source's monthly temperatures need a second source to exist; ReportDatenMonate
    // uses the pointer from GetWQuelle without a test and depends on this.
    if (In(n, 807, 818))
        return m_kombiWQuelle.istInitialisiert() && m_kombiWQuelle.GetCount() >= 2 && IstUserQuellTemp(false);
    // This must stay before the test of 1022 to 1065, which contains nearly all of these ids: 1036
    // belongs to system 0 and is decided here, but would be refused there.
    if (const int art = InvestSystem(n); art >= 0) {
        unsigned int paare[14][2];
        GetInvestKosten(paare);
        // Without an initialised heat pump the type is passed as -1.
        const int wpTyp = m_wpumpe.istInitialisiert() ? m_wpumpe.getWert(DID_MedienTyp).GetIntVal() : -1;
        return CWirtschaftRechnung::HatInvestKostenDaten(paare, art, wpTyp);
    }
    // What is left of the range belongs to no heating system, such as 1022, and has no value.
    if (In(n, 1022, 1065))
        return false;
    if (n == 1181)
        return m_wpumpe.istInitialisiert() && m_wpumpe.getWert(DID_MedienTyp).GetIntVal() == 2;
    if (In(n, DID_PVLeistung, DID_SVHaushalt) || In(n, DID_EVHH, DID_ESA) || n == DID_DAE4)
        return haus && m_haus.IstPvProjekt(name);
    return true;
}

// The cleared value is still sent to the module, so the id counts as answered.
void CKorvexDoc::ReportDatenLeer(unsigned int, CTsmVariant& a)
{
    a.Clear();
}

void CKorvexDoc::ReportDatenHaus(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (!m_haus.istInitialisiert()) {
        a = GetKeinWertText();
        return;
    }
    // This value is computed here from the set temperature and the reheating limit; other ids go
    // to the house model. It has a meaning only when the heat pump makes the hot water, which is
    // setting 1.
    if (n == 193) {
        // Whether the hot water needs reheating beyond what the heat pump reaches. Compared with
        // sign: a limit below 0 is exceeded by every set temperature.
        if (m_haus.getWert(DID_WWmitWP).GetIntVal() == 1)
            a = static_cast<int64_t>(m_haus.getWert(DID_WWSollTemp).GetUIntVal()) >
                GetWawaNachheizTemp(-1, 0, -1);
        else
            a = GetKeinWertText();
        return;
    }
    m_haus.GetHausReportDaten(toDatenID(n), a);
}

void CKorvexDoc::ReportDatenWPumpe(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (!m_wpumpe.istInitialisiert()) {
        a = GetKeinWertText();
        return;
    }
    // This id is answered with an empty value and never reaches the heat pump model.
    if (n == DID_NLS)
        return;
    m_wpumpe.GetWPumpeReportDaten(static_cast<int>(n), a);
}

// Answers for both heat sources. The ids of the second source lie 60 above those of the first, so
// 400 for the second is looked up as 340 and one switch serves both. Conditions that also ask for
// the first source hold for it alone; the same ids of the second go to the source model at the
// end.
void CKorvexDoc::ReportDatenWQuelle(unsigned int n, CTsmVariant& a, bool erste)
{
    a.Clear();
    // The second source exists only with a count of at least 2. The pointer fetched below is used
    // without a null test, so this check has to come first.
    if (!m_kombiWQuelle.istInitialisiert() || (!erste && m_kombiWQuelle.GetCount() < 2)) {
        a = GetKeinWertText();
        return;
    }
    CWQuelle2* quelle = GetWQuelle(erste);
    const bool direkt = m_rechnung.IstDirektverdampfung();
    const int medium = quelle->getWert(DID_QuellMediumIdx).GetIntVal();
    const unsigned int basis = erste ? n : n - 60;
    switch (basis) {
    case DID_DimPunktTemp: {
        const int mode = quelle->getWert(DID_BetrWeiseIdx).GetIntVal();
        // Modes 0 and 2 to 8 have a design point temperature of their own in the source. Mode 1
        // and values outside 0 to 8 take the standard outside temperature of the house.
        // ReportAuslegungsTest divides the modes in the same way.
        if (mode < 0 || mode > 8 || mode == 1)
            a = m_haus.GetNormAussenTemp();
        else
            quelle->GetWQuelleReportDaten(DID_DimPunktTemp, a, direkt);
        return;
    }
    case DID_FrostschutzMenge:
        if (IstSole(medium))
            a = quelle->GetFrostschutzMenge(direkt);
        else
            a = GetKeinWertText();
        return;
    case DID_KQuelle1:
        // Read with the original id instead of the reduced one, because the record of the combined
        // source is asked directly and not the single source.
        a = CTsmdatenProvider::get().getWerte(m_kombiWQuelle.getName()).get(toDatenID(n), true);
        return;
    case DID_SoleVolumen:
        if (IstSole(medium))
            a = quelle->GetSoleVolumen(direkt);
        else
            a = GetKeinWertText();
        return;
    default:
        break;
    }
    if (erste && n == DID_Sondentemp) {
        if (medium == 0)
            a = CWQuelle2::GetSondenTemp(quelle->getWert(DID_WQuelleLaenge).GetUIntVal(),
                                         m_haus.getWert(DID_Klimaort).GetStringVal());
        else
            a = GetKeinWertText();
        return;
    }
    if (erste && n == 309) {
        // 0 means that the test does not apply to this medium; brine sources get 1, 2 or 3.
        a = IstSole(medium) ? ReportAuslegungsTest(quelle) : 0;
        return;
    }
    if (erste && In(n, DID_EntzugMomentan, DID_GrenzeEntzugJahr)) {
        if (!IstSole(medium)) {
            a = GetKeinWertText();
            return;
        }
        SAuslegungsTest werte;
        // When the test values cannot be determined, the answer stays empty rather than showing
        // the "no value" text.
        if (!getAuslegungsTestwerte(quelle, true, werte))
            return;
        // The order must follow the ids: the distance from DID_EntzugMomentan is the index, so
        // that id takes mse and the next one eje.
        const float zahlen[5] = {werte.mse, werte.eje, werte.ejeSolar, werte.mseGrenze, werte.ejeGrenze};
        a = zahlen[n - DID_EntzugMomentan];
        return;
    }
    quelle->GetWQuelleReportDaten(basis, a, direkt);
}

// Tests whether the source is large enough for the design point. Returns 2 when it passes without
// solar heat, 3 when it passes only with it, and 1 when it fails both ways.
int CKorvexDoc::ReportAuslegungsTest(CWQuelle2* quelle)
{
    const int mode = quelle->getWert(DID_BetrWeiseIdx).GetIntVal();
    const int medium = quelle->getWert(DID_QuellMediumIdx).GetIntVal();
    const bool direkt = m_rechnung.IstDirektverdampfung();
    int t = 0;
    if (mode == 0 || In(static_cast<unsigned int>(mode), 2, 8)) {
        t = quelle->getWert(DID_DimPunktTemp).GetIntVal();
    } else {
        const float norm = m_haus.GetNormAussenTemp().GetFloatVal();
        // Checked before the cast, since converting a float that is not a number or lies outside
        // the int range is undefined. Such a temperature ends in an error instead of a test
        // result.
        if (!std::isfinite(norm) || std::fabs(norm) > 1000.0f)
            ThrowFehler(txt::NoResults, u"CKorvexDoc::ReportDatenWQuelle");
        // The cast cuts towards zero, so -12.7 becomes -12.
        t = static_cast<int>(norm);
    }
    // Mode 1 and unknown modes are neither parallel nor alternative; both flags then stay false.
    const bool parallel = mode == 0 || mode == 2 || mode == 5 || mode == 6 || mode == 7 || mode == 8;
    const bool alternativ = mode == 3 || mode == 4;
    float quellTemp = 0.0f, vorlauf = 0.0f, erforderlich = 0.0f;
    // Fills the source temperature and the required output, which both runs of the test below use.
    GetDimDaten(medium, t, parallel, alternativ, static_cast<int>(m_wpumpe.GetAnzahl()), &quellTemp, &vorlauf,
                &erforderlich, false, quelle, nullptr, false);
    const CTsmString klima = m_haus.getWert(DID_Klimaort).GetStringVal();
    const float hin = m_haus.getWert(DID_AuslegungVorlauf).GetFloatVal();
    const float rueck = m_haus.getWert(DID_AuslegungRuecklauf).GetFloatVal();
    // One run of the test: the cooling loads q and e are estimated first and then held against the
    // source. Only the solar flag differs between the two runs.
    const auto besteht = [&](bool mitSolar) {
        float q = 0.0f, e = 0.0f;
        CirkaKaelteLeistungen(&q, &e, nullptr, hin, rueck, hin, quellTemp, quelle, erforderlich, mitSolar,
                              klima);
        return quelle->TesteWQuelle(-1, q, e, direkt, klima, 0.0f, 0.0f, -1.0f, -1, -1, -1);
    };
    if (besteht(false))
        return 2;
    return besteht(true) ? 3 : 1;
}

void CKorvexDoc::ReportDatenTarif(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    // These texts come from the application's currency settings and are handled before the tariff
    // is checked, so they can be answered without one. If the text is empty, as it may be for 436
    // with its text id of 0, the request goes on to the tariff below.
    if (n == 435 || n == 436 || n == 438 || n == 439) {
        unsigned int textId = 0;
        if (n == 435)
            textId = GetApp() ? GetApp()->GetWaehrungTextID() : 0;
        else if (n == 438)
            textId = GetApp() ? GetApp()->GetKostenProJahrTextID() : 0;
        else if (n == 439)
            textId = GetApp() ? GetApp()->GetPreisEinheitTextID() : 0;
        const CTsmString text = CTsmString::languageText(textId);
        if (!text.isEmpty()) {
            a = text;
            return;
        }
    }
    if (!m_tarif.istInitialisiert()) {
        a = GetKeinWertText();
        return;
    }
    // The answer is the reverse of the stored flag: a stored true is reported as false.
    if (n == DID_SZWoEnde)
        a = !m_tarif.getWert(DID_SZWoEnde).GetBoolVal();
    else if (n == 449)
        a = GetSperrStunden();
    else
        m_tarif.GetTarifReportDaten(toDatenID(n), a);
}

// Cases that return have the final answer. Cases that break have only tried a text, and the
// project model answers if that text is empty.
void CKorvexDoc::ReportDatenProjekt(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    const auto text = [&](unsigned int textId) { a = CTsmString::languageText(textId); };
    const auto index = [&](TKorvexDatenID wert) {
        // The text lookups take 16-bit indices, so a negative setting wraps: -1 arrives as 65535.
        return static_cast<uint16_t>(m_projekt.getWert(wert).GetIntVal());
    };
    switch (n) {
    case DID_AbtauLeistung:
    case DID_LaufzeitAbtauen:
    case 476:
        a = GetKeinWertText();
        return;
    case DID_ZKostenZET: {
        CTsmString name;
        GetOptionsManager()->GetStringOption(OPT_NameZET, name);
        a = name;
        return;
    }
    case 480:
        a = GetProjektName();
        return;
    case DID_GerAufstellung:
        text(getGeraeteaufstellungIDS(index(DID_GerAufstellung)));
        break;
    case DID_WaeVerteilung:
        text(getWaermeverteilungIDS(index(DID_WaeVerteilung)));
        break;
    case DID_WawaBereitung:
        // When the heat pump makes the hot water, the house setting decides and the project's own
        // choice is not looked at.
        if (m_haus.getWert(DID_WWmitWP).GetIntVal() == 1)
            text(txt::WithHeatPump); // "with heat pump"
        else
            text(getWawaBereitungAazIDS(index(DID_WawaBereitung)));
        break;
    default:
        break;
    }
    // Ids without a case arrive here with the cleared value, so a cleared value has to count as an
    // empty string or they would get no answer.
    if (a.IsEmptyStr())
        m_projekt.GetProjektReportDaten(toDatenID(n), a);
}

// Shared first steps of the solar and photovoltaic answers. True means that the caller must still
// fetch the value and that name holds the system's record; false means that a is already final.
// The name is not set when the version is asked for or the module is not loaded.
bool CKorvexDoc::ModulWertGeben(unsigned int n, unsigned int versionId, bool geladen, TKorvexDatenID nameId,
                                CTsmString& name, CTsmVariant& a)
{
    a.Clear();
    // Comes before the test for the module, so the version is answered from the system values even
    // when the module is not loaded.
    if (n == versionId) {
        CTsmSystem::get().GetValue(n, a);
        return false;
    }
    if (!geladen) {
        a = GetKeinWertText2();
        return false;
    }
    name = m_projekt.getWert(nameId).GetStringVal();
    if (!IstReportWertVerfuegbar(n, name)) {
        a = GetKeinWertText();
        return false;
    }
    return true;
}

void CKorvexDoc::ReportDatenSolar(unsigned int n, CTsmVariant& a)
{
    CTsmString name;
    if (!ModulWertGeben(n, DID_VersionSolar, ISolar::IstGeladen(), DID_Solar, name, a))
        return;
    switch (n) {
    // The place for the sunshine data is kept in the house, not in the solar record.
    case 47:
        a = m_haus.getWert(DID_Sonnenort);
        break;
    case 27:
        a = 0u;
        break;
    case DID_KollektorTyp:
    case DID_DatenKNeigung:
    case DID_DatenKAusrichtung:
        // The collector's own record.
        a = ISolar::get(ISolar::get(name, DID_SolKollBez, true).GetStringVal(), toDatenID(n), true);
        break;
    default:
        a = ISolar::get(name, toDatenID(n), true);
        break;
    }
}

// Answers only when the first heat source has medium 2 or 5 and its earth-air flag is set. A
// module that is not loaded gives a different text from a project that does not use it.
void CKorvexDoc::ReportDatenErdluft(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (n == DID_VersionErdluft) {
        CTsmSystem::get().GetValue(n, a);
        return;
    }
    if (!IErdluft::IstGeladen()) {
        a = GetKeinWertText2();
        return;
    }
    // The combined source is checked before its first part is fetched. The medium of -1 only fills
    // the gap, since a null source is refused by the next test anyway.
    CWQuelle2* erste = m_kombiWQuelle.istInitialisiert() ? QuelleOderNull(true) : nullptr;
    const int medium = erste ? erste->getWert(DID_QuellMediumIdx).GetIntVal() : -1;
    if (!erste || (medium != 2 && medium != 5) || !erste->getWert(DID_ErdluftAbs).GetBoolVal()) {
        a = GetKeinWertText();
        return;
    }
    // This length is calculated at each request from the yearly heating and hot water heat of the
    // heat pump, so it follows the current yearly results.
    if (n == 3) {
        CAuswertDaten jahr;
        m_jahr.ReportJahresAuswertung(jahr);
        a = IErdluft::GetErdluftLaenge(TErdluftWaerme{jahr.HeizWaermeWP, jahr.WWWaermeWP});
        return;
    }
    fw::Variant wert;
    IErdluft::GetErdluftWert(n, &wert);
    a = wert;
}

void CKorvexDoc::ReportDatenSystem(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (n == DID_VersionReport) {
        CTsmSystem::get().GetValue(n, a);
        return;
    }
    if (!IstReportWertVerfuegbar(n, CTsmString())) {
        a = GetKeinWertText();
        return;
    }
    switch (n) {
    case 152:
    case 153: {
        CTsmString text;
        IReport::GetDaten(n, text);
        a = text;
        break;
    }
    case 667:
    case 668:
    case 669:
    case 670:
    case 671:
    case 672:
    case 683:
    case 685:
        ReportBild(n, a);
        break;
    case DID_BenLogo:
    case 686:
        // Both logo ids give the same user logo; without the application object the answer stays
        // empty.
        if (GetApp())
            a = GetApp()->GetBenutzerDaten(DID_BenLogo);
        break;
    case 694:
        a = GetOptionsManager()->GetOptionValue(OPT_ReportBKO);
        break;
    default:
        CTsmSystem::get().GetValue(n, a);
        break;
    }
}

// Has a picture written and answers with its name. If writing fails, the value stays as the caller
// cleared it, so the report gets an empty answer and not the name of a file that does not exist.
void CKorvexDoc::ReportBild(unsigned int n, CTsmVariant& a)
{
    // The pictures are written beside the report, whose path the module holds.
    CTsmString pfad;
    IReport::GetDaten(153, pfad);
    CTsmString name;
    bool geschrieben = false;
    switch (n) {
    case 667:
    case 668:
        geschrieben = IErgebnisAnzeige::get().SpeichereHausGrafik(*this, pfad, name);
        break;
    case 669:
    case 683:
        geschrieben = IErgebnisAnzeige::get().SpeichereQuellenGrafik(*this, pfad, name, n == 669);
        break;
    case 670:
        // The order matters: the page is set up first, and saving is tried only if that worked.
        geschrieben = GetApp() && GetApp()->InitStammdatenPage(3, true, CTsmString()) &&
                      GetApp()->SaveStammdatenToFile(1, pfad, name);
        break;
    default:
        if (pfad.isEmpty())
            return;
        // Of the ids that ReportDatenSystem sends here, 671 gives comparison 1, 672 gives 2 and
        // the remaining 685 gives 3. The call returns no result that is used, so a filled name is
        // the sign that the picture was written.
        ShowHeizkostenVergleich(pfad, name, n == 671 ? 1 : (n == 672 ? 2 : 3));
        geschrieben = !name.isEmpty();
        break;
    }
    if (geschrieben)
        a = name;
}

// Splits a wide range of ids into blocks, mostly of twelve months each, where the distance from
// the first id is the month counted from 0. An id that fits no block leaves the answer empty.
void CKorvexDoc::ReportDatenMonate(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    // The investment and running cost blocks are passed on before the availability test, so their
    // own collectors have to decide what applies.
    if (In(n, 1018, 1142)) {
        ReportDatenInvest(n, a);
        return;
    }
    if (In(n, 819, 993)) {
        ReportDatenBKosten(n, a);
        return;
    }
    const CTsmString name = m_projekt.getWert(DID_Solar).GetStringVal();
    if (!IstReportWertVerfuegbar(n, name)) {
        a = GetKeinWertText();
        return;
    }
    // Fetches the solar gains for one target and picks the month: 725 with the first id 723 gives
    // month 2, the third of the year.
    const auto gewinn = [&](uint16_t ziel, unsigned int erster) {
        CSolareGewinne gewinne(0);
        ISolar::GetSolareGewinne(name, ziel, gewinne);
        a = gewinne.GetGewinnWert(static_cast<unsigned short>(n - erster));
    };
    if (In(n, 711, 722)) {
        gewinn(2, 711);
    } else if (In(n, 723, 746)) {
        if (ISolar::IstGeladen())
            gewinn(n <= 734 ? 1 : 3, n <= 734 ? 723 : 735);
    } else if (In(n, 747, 782)) {
        // Three blocks of twelve follow each other, and the block number plus 1 is the second
        // argument. For 760 the distance is 13, which gives block 1 and month 1, so GetSolarWohin
        // is called with 1 and 2.
        const unsigned int block = (n - 747) / 12;
        if (m_haus.istInitialisiert())
            a = static_cast<uint16_t>(m_haus.GetSolarWohin(static_cast<uint16_t>((n - 747) % 12),
                                                           static_cast<uint16_t>(block + 1)));
    } else if (In(n, 783, 794)) {
        if (ISolar::IstGeladen())
            a = static_cast<unsigned int>(ISolar::GetErdEinspeiseTemp(name, static_cast<uint16_t>(n - 783)));
    } else if (In(n, 795, 818)) {
        float temps[12];
        // Ids up to 806 belong to the first source and the rest to the second; the remainder by 12
        // gives the month for both. For 810 that is 15 % 12 = 3 in the second source.
        GetWQuelle(n <= 806)->GetUserQuellTemps(temps);
        a = temps[(n - 795) % 12];
    } else if (In(n, 994, 1005)) {
        float temps[12];
        m_haus.GetKlimaMonatsTemps(temps);
        a = temps[n - 994];
    } else if (In(n, 1006, 1017)) {
        float stunden[12];
        m_haus.GetSonnenMonatsStd(stunden);
        a = stunden[n - 1006];
    } else if (n == 1143) {
        CTsmString pfad;
        GetKlimaortBild(pfad);
        a = pfad;
    }
}

void CKorvexDoc::ReportDatenWerte(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    if (!IstReportWertVerfuegbar(n, CTsmString())) {
        a = GetKeinWertText();
        return;
    }
    // An id the record does not hold ends in the user exception: an empty answer.
    a = m_reportWerte.get(toDatenID(n), true);
}

void CKorvexDoc::ReportDatenOptionen(unsigned int n, CTsmVariant& a)
{
    a.Clear();
    // The data id serves directly as the option id and is cut to 16 bits, so it must not exceed
    // 65535.
    a = GetOptionsManager()->GetOptionValue(static_cast<uint16_t>(n));
}

void CKorvexDoc::ReportDatenPv(unsigned int n, CTsmVariant& a)
{
    CTsmString name;
    // The call also clears the answer and fills in the name of the photovoltaic record, which is
    // read only when it returns true.
    if (!ModulWertGeben(n, DID_VersionPv, IPv::IstGeladen(), DID_Photo, name, a))
        return;
    a = IPv::get(name, toDatenID(n), true);
}
