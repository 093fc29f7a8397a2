/*
 * Converts a room to and from its "#"-separated text and maps its small numbers to language-text
 * ids. Both setters resolve the name id before they touch a member, and the text form also parses
 * into locals first. The writer emits the fields in the order the reader takes them, so the two
 * must change together. Direction and shading are stored unchecked; isValid and the id lookups
 * judge their range.
 */
#include "hausraum.h"

#include "globerror.h"

#include <framework/numbers.h>

#include <cmath>
#include <limits>

namespace {

// Living room, dining room, kitchen, bedroom, children's room, bathroom, study, hall, guest room,
// hobby room.
constexpr unsigned int kRaumNamen[] = {txt::LivingRoom,    txt::DiningRoom, txt::Kitchen, txt::Bedroom,
                                       txt::ChildrensRoom, txt::Bathroom,   txt::Study,   txt::Hall,
                                       txt::GuestRoom,     txt::HobbyRoom};
// North, north-east, east, south-east, south, south-west, west, north-west.
constexpr unsigned int kRichtungen[] = {txt::North, txt::NorthEast, txt::East, txt::SouthEast,
                                        txt::South, txt::SouthWest, txt::West, txt::NorthWest};
// None, inside, between the panes, outside.
constexpr unsigned int kSonnenschutz[] = {txt::NoSunProtection, txt::InsideSunProtection,
                                          txt::SunProtectionBetweenPanes, txt::OutsideSunProtection};

// N is deduced from the table, so the bound follows its length: with the eight directions 7 is
// accepted, while 8 and -1 raise the error.
template <size_t N> unsigned int lookup(const unsigned int (&table)[N], int value, const char16_t* operation)
{
    if (value < 0 || static_cast<size_t>(value) >= N)
        ThrowGlobError(txt::SwitchWrong, operation);
    return table[value];
}

// Reads the fields of the text form one after the other, each up to its "#".
class FieldReader {
public:
    explicit FieldReader(QStringView text) : m_text(text) {}

    // The next field, or false when its "#" is missing (the rest stays unread).
    bool next(QStringView& field)
    {
        const qsizetype end = m_text.indexOf(u'#');
        if (end < 0)
            return false;
        field = m_text.left(end);
        // Skips the "#" as well: "0#4#" yields "0", then "4", then an empty rest that ends the
        // reading.
        m_text = m_text.sliced(end + 1);
        return true;
    }

private:
    // Owns no characters, so the text must outlive the reader and its fields.
    QStringView m_text;
};

bool toFloat(QStringView text, float& value)
{
    const double d = fw::toDouble(text);
    // Tested as double, before narrowing: 1e39 is finite there but exceeds the float maximum of
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(d);
    return true;
}

} // namespace

CHausRaum::CHausRaum() : m_strName(CTsmString::languageText(getNameIDS(0))) {}

CHausRaum::~CHausRaum() = default;

void CHausRaum::setDaten(int index, unsigned int personen, float fensterFlaeche, int fensterRichtung,
                         TSonnenschutz beschattung, float deckenFlaeche)
{
    m_strName = CTsmString::languageText(getNameIDS(index));
    m_iIndex = index;
    m_uiPersonen = personen;
    m_fFensterFlaeche = fensterFlaeche;
    m_iFensterRichtung = fensterRichtung;
    m_eBeschattung = beschattung;
    m_fDeckenFlaeche = deckenFlaeche;
}

void CHausRaum::setDaten(const CTsmString& text)
{
    FieldReader reader(text);
    QStringView field;
    // Each call consumes one field even when it is empty, so the calls below must keep the stored
    // order.
    auto present = [&] { return reader.next(field) && !field.isEmpty(); };
    auto number = [](QStringView f, float& value) {
        if (!toFloat(f, value))
            ThrowGlobError(txt::DataMissingOrWrong, u"CHausRaum::setDaten");
    };

    const int index = present() ? fw::toLong(field) : 0;
    const unsigned int nameId = getNameIDS(index);
    const unsigned int personen = present() ? fw::toULong(field) : 4u;
    float fenster = 2.0f;
    if (present())
        number(field, fenster);
    int richtung = 4;
    // Tests only that the field exists: "0#4#2.0##" hands the empty direction to toLong, and 4
    // stays only when the "#" is missing.
    if (reader.next(field))
        richtung = fw::toLong(field);
    const auto beschattung = static_cast<TSonnenschutz>(present() ? fw::toLong(field) : 0);
    float decke = 20.0f;
    if (present())
        number(field, decke);

    m_strName = CTsmString::languageText(nameId);
    m_iIndex = index;
    m_uiPersonen = personen;
    m_fFensterFlaeche = fenster;
    m_iFensterRichtung = richtung;
    m_eBeschattung = beschattung;
    m_fDeckenFlaeche = decke;
}

void CHausRaum::getDaten(CTsmString& text) const
{
    const char16_t* sep = u"#";
    // One decimal is kept, so 12.34 reads back as 12.3. The closing separator matters: the reader
    // treats a last field without it as missing.
    text.Format(u"%i%s%u%s%.1f%s%i%s%i%s%.1f%s", m_iIndex, sep, m_uiPersonen, sep, m_fFensterFlaeche, sep,
                m_iFensterRichtung, sep, static_cast<int>(m_eBeschattung), sep, m_fDeckenFlaeche, sep);
}

bool CHausRaum::isValid() const
{
    // A NaN area fails its comparison and makes the room invalid. The index needs no upper bound
    // here, because both setters pass it through getNameIDS.
    return m_iIndex >= 0 && m_fFensterFlaeche >= 0.0f && m_fDeckenFlaeche >= 0.0f &&
           m_iFensterRichtung >= 0 && m_iFensterRichtung <= 7 && m_eBeschattung >= 0 && m_eBeschattung <= 3;
}

unsigned int CHausRaum::getNameIDS(int index)
{
    return lookup(kRaumNamen, index, u"CHausRaum::getNameIDS");
}

unsigned int CHausRaum::getRichtungIDS(int richtung)
{
    return lookup(kRichtungen, richtung, u"CHausRaum::getRichtungIDS");
}

unsigned int CHausRaum::getSonnenschutzIDS(int beschattung)
{
    return lookup(kSonnenschutz, beschattung, u"CHausRaum::getSonnenschutzIDS");
}
