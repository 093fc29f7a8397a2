#include "globaldb.h"

#include "fehler.h"

#include <datalib/global.h>
#include <datalib/inifile.h>
#include <datalib/korvexdatenid.h>
#include <datalib/korvexlistid.h>
#include <datalib/tsmglobapp.h>
#include <datalib/tsmvariant.h>
#include <datalib/tsmwerteliste.h>
#include <framework/modulelibrary.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

const CTsmString kAllgemein(u"Allgemein");

struct BenutzerKey {
    TKorvexDatenID id;
    const char16_t* key;
};

constexpr BenutzerKey kBenutzerKeys[] = {
    {DID_Firma, u"Firma"},
    {DID_BenStrasse, u"BenStrasse"},
    {DID_BenOrt, u"BenOrt"},
    {DID_BenTel, u"BenTel"},
    {DID_BenFax, u"BenFax"},
    {DID_BenEmail, u"BenEmail"},
    {DID_BenInternet, u"BenInternet"},
    {DID_BenLogo, u"BenLogo"},
    {DID_BenBearbeiter, u"BenBearbeiter"},
};

const char16_t* benutzerKey(unsigned id)
{
    for (const BenutzerKey& k : kBenutzerKeys)
        if (k.id == toDatenID(id))
            return k.key;
    return nullptr;
}

enum class Regel { Satz, Klima, Ort };

struct LoeschRegel {
    unsigned label;        // 0: "Komponente"
    unsigned verwendetVon; // label of the kind that uses it
    Regel regel;
    const char16_t* ortSektion; // the location rule's data section
};

// By list kind 0 to 14; kind 12 has no rule.
constexpr LoeschRegel kRegeln[] = {
    {txt::Project, txt::ProductName, Regel::Satz, nullptr},          // 0 projects
    {txt::Building, txt::Project, Regel::Satz, nullptr},             // 1 buildings
    {txt::ClimateData, txt::Building, Regel::Klima, nullptr},        // 2 climate locations
    {txt::Tariff, txt::Project, Regel::Satz, nullptr},               // 3 tariffs
    {txt::HeatPump, txt::Project, Regel::Satz, nullptr},             // 4 heat pumps
    {0, txt::HeatSource, Regel::Satz, nullptr},                      // 5 absorber envelopes
    {txt::CollectorMaterial, txt::HeatSource, Regel::Satz, nullptr}, // 6 absorber materials
    {txt::Antifreeze, txt::HeatSource, Regel::Satz, nullptr},        // 7 antifreeze liquids
    {txt::GroundTemperatureData, txt::ClimateData, Regel::Ort,
     u"Bodendaten"},                                                       // 8 ground-temperature locations
    {txt::HeatSource, txt::Project, Regel::Satz, nullptr},                 // 9 heat sources
    {txt::KindOfSoil, txt::HeatSource, Regel::Satz, nullptr},              // 10 kinds of soil
    {txt::WeatherData, txt::ClimateData, Regel::Ort, u"Wetterdaten"},      // 11 weather locations
    {0, 0, Regel::Satz, nullptr},                                          // 12 none
    {txt::SolarCollector, txt::SolarSystem, Regel::Satz, nullptr},         // 13 solar collectors
    {txt::SunshineLocation, txt::ClimateData, Regel::Ort, u"Sonnendaten"}, // 14 sunshine locations
};

// The list of the records that a kind's label names as users.
struct VerwenderListe {
    unsigned label;
    TKorvexListID liste;
};
constexpr VerwenderListe kVerwenderListen[] = {
    {txt::Project, LIST_PROJEKTE},         {txt::Building, LIST_HAEUSER},
    {txt::HeatSource, LIST_WQUELLEN},      {txt::ClimateData, LIST_KLIMAORTE},
    {txt::SolarSystem, LIST_SOLARANLAGEN},
};

// The name of the record that uses a component, as its list holds it: the store finds it by its
// key, which is in lower case. A partial heat source is its source's name and "_(n)".
CTsmString WieEingegeben(unsigned label, const CTsmString& verwender)
{
    const auto regel = std::find_if(std::begin(kVerwenderListen), std::end(kVerwenderListen),
                                    [label](const VerwenderListe& v) { return v.label == label; });
    if (regel == std::end(kVerwenderListen))
        return verwender;
    CTsmStringArray ziel, bibo;
    IGlobal::GetStringListe(regel->liste, ziel, bibo, nullptr);
    QString teil;
    for (const CTsmStringArray* liste : {&ziel, &bibo}) {
        for (const CTsmString& name : *liste) {
            if (name.compare(verwender, Qt::CaseInsensitive) == 0)
                return name;
            if (name.size() > teil.size() && verwender.startsWith(name, Qt::CaseInsensitive))
                teil = name;
        }
    }
    return teil.isEmpty() ? verwender : CTsmString(teil + verwender.mid(teil.size()));
}

// Whether a soil layer names the kind of soil: the layers lie in the partial heat sources, so the
// user is the project that names the heat source that holds the partial source, or the heat
// source (partial or whole) where no project or heat source names it.
bool BodenartVerwendet(const CTsmString& name, unsigned& verwenderLabel, CTsmString& verwender)
{
    for (int n = 0; n < 4; ++n) {
        CTsmString wert = name, teilquelle;
        if (!IGlobal::ValueIsUsed(CTsmwerteListe::getKey(toDatenID(DID_Boden1 + n)), wert, teilquelle, 0))
            continue;
        verwenderLabel = txt::HeatSource;
        // The heat source that holds the partial source, else the source itself.
        CTsmString quelle = teilquelle;
        for (const TKorvexDatenID id : {DID_KQuelle1, DID_KQuelle2}) {
            CTsmString teil = teilquelle, ganze;
            if (IGlobal::ValueIsUsed(CTsmwerteListe::getKey(id), teil, ganze, 0)) {
                quelle = ganze;
                break;
            }
        }
        verwender = quelle;
        CTsmString listSection, keyPrefix, useKey, projekt;
        GetSectionAndKeys(LIST_WQUELLEN, listSection, keyPrefix, useKey);
        if (IGlobal::ValueIsUsed(useKey, quelle, projekt, 0)) {
            verwenderLabel = txt::Project;
            verwender = projekt;
        }
        return true;
    }
    return false;
}

// The records derived from a project, each with the list that names it.
struct Abgeleitet {
    const char16_t* suffix;
    const char16_t* liste;
};

constexpr Abgeleitet kProjektSaetze[] = {
    {u"_Solar", u"SolarAnlagen"}, {u"_Kuehl", u"KuehlAnlagen"}, {u"_Abluft", u"AbluftAnlagen"},
    {u"_PVA", u"PvAnlagen"},      {u"_HausX", u"Häuser"},       {u"_WQX", u"WQuellen"},
};

// The keys of a climate location in "Klimadaten" besides its own name.
constexpr const char16_t* kKlimaSuffixe[] = {u"nat", u"wlf", u"snk", u"wort", u"bort", u"sort", u"anz"};

CTsmString label(unsigned id)
{
    CTsmString text;
    if (id != 0)
        text.LoadStringW(id);
    if (text.isEmpty())
        text = u"Komponente";
    return text;
}

// The name of the partial source n ("_(n)").
CTsmString teilquelle(int n)
{
    CTsmString text;
    text.Format(txt::SourceNameEnding, n);
    return text;
}

// What a deletion touches, kept before its first step: the sections it deletes or changes, as the
// store that receives writes holds them, written whole into a file of their own. A failed
// deletion loads them back, so that the store holds what it held before and no later write puts
// a half-deleted component into the file. In the firm write mode a file of its own would not
// keep the heat-pump rows as the store holds them; there the store is loaded again from its own
// file, which the steps before the last one never write.
class Sicherung {
public:
    explicit Sicherung(const CTsmStringArray& sections)
    {
        if (CIniFile::IsFirmWriteMode() || !m_dir.isValid())
            return;
        m_path = CTsmString(m_dir.filePath(QStringLiteral("sicherung.ini")));
        // A section filter that names no section: the sections named as entries go out whole.
        CTsmStringArray keine;
        keine.append(CTsmString(u"]"));
        IGlobal::saveToDisk(m_path, &keine, &sections, 1);
    }

    void zurueck() const
    {
        try {
            CIniFile& ziel = CTsmglobApp::theApp().GetZielDatei(u"DeleteKvxKomponente");
            if (!m_path.isEmpty())
                ziel.Load(m_path, 1);
            else if (!ziel.GetFileName().isEmpty())
                ziel.Load(ziel.GetFileName(), 0);
        } catch (const fw::UserException&) {
            // Its box was shown; the deletion's own error follows.
        }
    }

private:
    QTemporaryDir m_dir;
    CTsmString m_path;
};

} // namespace

CTsmwert CGlobalDB::GetBenutzerDaten(unsigned int id)
{
    const char16_t* key = benutzerKey(id);
    if (!key)
        ThrowFehler(txt::SwitchWrong, CTsmString(u"CGlobalDB::GetBenutzerDaten"), 0);
    CTsmString keineDaten;
    keineDaten.LoadStringW(txt::NoDataProvided);
    CTsmString text;
    IGlobal::ReadIniString(kAllgemein, CTsmString(key), text, keineDaten);
    if (id == DID_BenLogo) {
        // A picture path for the HTML report: relative to the program's folder unless it names
        // a drive, a scheme or an absolute path; always with forward slashes.
        if (text == keineDaten)
            text.clear();
        if (!text.isEmpty()) {
            text.replace(u'\\', u'/');
            if (!text.contains(u':') && QDir::isRelativePath(text))
                text = CTsmString(fw::programFolder() + u'/' + text);
        }
    }
    CTsmwert wert(TSM_STRING);
    wert.setDefault(CTsmVariant(keineDaten));
    wert.init(CTsmVariant(text));
    return wert;
}

void CGlobalDB::SetBenutzerDaten(unsigned int id, const CTsmVariant& value)
{
    const char16_t* key = benutzerKey(id);
    if (!key)
        ThrowFehler(txt::SwitchWrong, CTsmString(u"CGlobalDB::SetBenutzerDaten"), 0);
    IGlobal::WriteIniString(kAllgemein, CTsmString(key),
                            value.IsString() ? value.GetStringVal() : value.toString(), 1);
}

int CGlobalDB::DeleteKvxKomponente(unsigned int listKind, const CTsmString& name)
{
    if (listKind >= std::size(kRegeln) || listKind == LIST_SOLARANLAGEN)
        ThrowFehler(txt::SwitchWrong, CTsmString(u"CGlobalDB::DeleteKvxKomponente"), 0);
    const LoeschRegel& regel = kRegeln[listKind];
    std::unique_ptr<Sicherung> sicherung;
    try {
        CTsmString listSection, keyPrefix, useKey;
        GetSectionAndKeys(static_cast<TKorvexListID>(listKind), listSection, keyPrefix, useKey);

        const int mode = regel.regel == Regel::Ort ? 1 : 0;
        CTsmString wert = name, verwender;
        unsigned verwendetVon = regel.verwendetVon;
        // A kind of soil has no use key of its own: the soil layers of the heat sources name it.
        const bool verwendet = listKind == LIST_BODENARTEN
                                   ? BodenartVerwendet(name, verwendetVon, verwender)
                                   : IGlobal::ValueIsUsed(useKey, wert, verwender, mode) != 0;
        if (verwendet) {
            CTsmString text;
            text.Format(txt::UsedBy, label(regel.label), name, label(verwendetVon),
                        WieEingegeben(verwendetVon, verwender));
            MsgBoxText(text, txt::ProductName, fw::MB_ICONINFORMATION, nullptr);
            return 0;
        }

        // The steps before the last, each deleting a section or a key or removing a list entry, and
        // the sections they touch.
        struct Schritt {
            enum { Sektion, Schluessel, Eintrag } art;
            CTsmString name;
            CTsmString sektion;
        };
        std::vector<Schritt> schritte;
        CTsmStringArray betroffen;
        betroffen.append(listSection);
        const auto sektion = [&](const CTsmString& s) {
            schritte.push_back({Schritt::Sektion, s, {}});
            betroffen.append(s);
        };
        const auto schluessel = [&](const CTsmString& key, const CTsmString& s) {
            schritte.push_back({Schritt::Schluessel, key, s});
            if (!betroffen.contains(s))
                betroffen.append(s);
        };
        switch (regel.regel) {
        case Regel::Satz:
            sektion(name);
            if (listKind == LIST_PROJEKTE) {
                for (const Abgeleitet& a : kProjektSaetze) {
                    const CTsmString satz = name + CTsmString(a.suffix);
                    sektion(satz);
                    schritte.push_back({Schritt::Eintrag, satz, CTsmString(a.liste)});
                    betroffen.append(CTsmString(a.liste));
                }
                const CTsmString quelle = name + CTsmString(u"_WQX");
                sektion(quelle + teilquelle(1));
                sektion(quelle + teilquelle(2));
            } else if (listKind == LIST_WQUELLEN) {
                sektion(name + teilquelle(1));
                sektion(name + teilquelle(2));
            }
            break;
        case Regel::Klima: {
            const CTsmString klima(u"Klimadaten");
            schluessel(name, klima);
            for (const char16_t* suffix : kKlimaSuffixe)
                schluessel(name + CTsmString(suffix), klima);
            schluessel(name, CTsmString(u"Kuehldaten"));
            break;
        }
        case Regel::Ort: {
            const CTsmString ort(regel.ortSektion);
            schluessel(name, ort);
            schluessel(name + CTsmString(u"anz"), ort);
            break;
        }
        }

        sicherung = std::make_unique<Sicherung>(betroffen);
        for (const Schritt& s : schritte) {
            switch (s.art) {
            case Schritt::Sektion:
                IGlobal::DeleteSection(s.name, 0);
                break;
            case Schritt::Schluessel:
                IGlobal::DeleteKeyInSection(s.name, s.sektion, 0);
                break;
            case Schritt::Eintrag:
                IGlobal::DeleteValueInSection(s.name, s.sektion, 0);
                break;
            }
        }
        // The only step that writes the file: the deletion reaches it whole or not at all.
        IGlobal::DeleteValueInSection(name, listSection, 1);
        return 1;
    } catch (const fw::UserException&) {
        if (sicherung)
            sicherung->zurueck();
        FehlerMsg(txt::ComponentDeleteError, name, 0);
        return 0;
    }
}
