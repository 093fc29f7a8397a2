/*
 * Checks the HTML report templates in each of the three language libraries. Every page must parse
 * as XML, have the expected basic elements and hold exactly the placeholders meant for its kind of
 * report. The expected set is worked out from the name lists and a row of flags per template, then
 * compared with the placeholders found in the page, in both directions.
 */
#include "langresource.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// Every placeholder of the English project report.
const char* const kEnglish[] = {
    "A01X", "A02X", "A03X", "A04X", "A05X", "A06X", "A07X", "A08X", "A09X", "A10X", "A11X", "A12X", "A13X",
    "A17X", "A18X", "A19X", "A20X", "A21X", "A22X", "A23X", "A24X", "A25X", "A26X", "A51X", "A52X", "A53X",
    "AVEX", "AWPX", "BA1X", "BA2X", "BA3X", "BA4X", "BEWX", "BIHX", "BIQX", "BIVX", "BIWI", "DFBX", "DPTX",
    "DRAX", "DWAX", "ELLX", "GKEX", "GKGX", "GKOX", "GKSX", "GKWX", "GKZX", "HANX", "HAOX", "HASX", "HGTX",
    "HRLX", "HVLX", "IJGX", "KLOA", "KLOB", "KLOC", "KLOD", "KLOE", "KLOF", "KLOG", "KLOH", "KLOI", "KLOK",
    "KLOL", "KLOM", "KLOX", "LSP2", "LUP2", "MRTX", "MVTX", "NATX", "NWBX", "OPEX", "OPGX", "OPOX", "OPSX",
    "OPZX", "PMTX", "PRPX", "PRTX", "PTV2", "QAFX", "QAMX", "QARX", "QFLX", "QLGX", "QMEX", "QRAX", "QRIX",
    "QT1X", "QT2X", "QT3X", "QT4X", "QVSX", "QZSX", "SJGX", "SKFX", "SZSX", "SZWX", "T1BX", "T1PX", "T1VX",
    "T2BX", "T2PX", "T2VX", "T3PX", "T3WX", "T4PX", "T4WX", "T5PX", "T5WX", "T6PX", "T6WX", "TAGX", "THLX",
    "USRX", "VSEX", "VSSX", "WG01", "WG04", "WG06", "WG07", "WG08", "WG09", "WGEX", "WGGX", "WGOX", "WGSX",
    "WGZX", "WI01", "WI04", "WI06", "WI07", "WI08", "WI09", "WIZI", "WIZR", "WJ01", "WJ04", "WJ06", "WJ07",
    "WJ08", "WJ09", "WPNX", "WWAX", "WWEX", "WWKX", "WWLX", "WWPX", "WWSX", "WWVX", "ZK1S", "ZK2S", "ZK3S",
    "ZK4S", "ZK5S", "ZK7S", "ZK7X"};
// Placeholders that only the templates of one kind of heat source hold.
const char* const kSoilLayers[] = {"QT1X", "QT2X", "QT3X", "QT4X", "BA1X", "BA2X", "BA3X", "BA4X"};
// This and the other two group lists repeat names from kEnglish. They serve to take names away
// from the full set, so a name added to a group must be in kEnglish too.
const char* const kCollectorAreas[] = {"QFLX", "QAFX", "QARX"};
const char* const kDefrosting[] = {"T5PX", "T5WX"};
// The placeholders of the annual expenditure factor report.
const char* const kVdi[] = {"T01X", "T02X", "T03X", "T04X", "T05X", "T06X", "T07X", "T08X", "T09X", "T10X",
                            "T11X", "T12X", "T13X", "T14X", "T15X", "T16X", "T17X", "T18X", "T19X", "T23X",
                            "T24X", "T25X", "T26X", "T27X", "T28X", "T31X", "T32X", "T34X", "T35X"};

// Turns the short names into the form used in the pages: "A01X" becomes "#TSM_A01X#". The array is
// taken by reference so that its length is deduced, and a name listed twice ends up in the set
// once.
template <size_t N> QSet<QString> names(const char* const (&list)[N])
{
    QSet<QString> set;
    for (const char* name : list)
        set.insert(QStringLiteral("#TSM_%1#").arg(QLatin1String(name)));
    return set;
}

// When vdi is set the other three flags are not looked at, because that report has its own list.
struct Template {
    unsigned id;
    bool probes, collectors, defrosting; // kind-specific groups of the English report
    bool vdi;
};
// The same ids are looked up in all three libraries, so a new template needs one row here and a
// page in each of them.
const Template kTemplates[] = {
    {259, true, false, false, false},  {260, false, true, false, false}, {261, false, false, true, false},
    {262, false, false, false, false}, {264, true, true, true, false},   {280, false, false, false, true},
    {281, false, false, false, true},  {282, false, false, false, true}, {283, false, false, false, true},
    {284, false, false, false, true},  {285, false, false, false, true}, {286, false, false, false, true},
    {287, false, false, false, true},  {288, false, false, false, true},
};

// Starts from all 160 English names and removes the groups the template lacks. Template 262 has no
// group and loses 8, 3 and 2 names, which leaves 147; template 264 has all three and keeps the
// 160.
QSet<QString> expectedPlaceholders(const Template& t)
{
    if (t.vdi)
        return names(kVdi);
    QSet<QString> set = names(kEnglish);
    if (!t.probes)
        set -= names(kSoilLayers);
    if (!t.collectors)
        set -= names(kCollectorAreas);
    if (!t.defrosting)
        set -= names(kDefrosting);
    return set;
}

// The sets drop duplicates, so the counts catch a name that was listed twice as well as one that
// was lost or added by accident.
TEST(ReportTemplateTest, ListsMatchTheReportDefinition)
{
    EXPECT_EQ(names(kEnglish).size(), 160);
    EXPECT_EQ(names(kVdi).size(), 29);
}

TEST(ReportTemplateTest, TemplatesAreWellFormedPagesWithExactlyTheirPlaceholders)
{
    // Exactly four capitals or digits between the prefix and the closing "#". A misspelt one such
    // as "#TSM_a01X#" does not match here but still counts as "#TSM_", so the two counts compared
    // at the end of the test differ.
    static const QRegularExpression placeholder(QStringLiteral("#TSM_[A-Z0-9]{4}#"));
    for (const char* file : {"tsmeditreseng.so", "tsmeditres.so", "tsmeditresita.so"}) {
        const auto module = restest::loadLibrary(file);
        for (const Template& t : kTemplates) {
            SCOPED_TRACE(testing::Message() << file << " HTML " << t.id);
            const auto bytes = module->find("HTML", t.id);
            // A missing page ends the whole test, as the bytes are dereferenced next.
            ASSERT_TRUE(bytes.has_value());
            const QString page = restest::utf16Text(*bytes, true);
            ASSERT_FALSE(page.isEmpty());

            // Well-formed: the page parses as XML with an html root holding a titled head and a body.
            QXmlStreamReader xml(page);
            // Names of all start tags in document order, so the first is the root element.
            QStringList elements;
            QString title;
            // The reader is at its end after an error too, so a broken page stops the loop and is
            // then reported by the hasError check.
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement) {
                    elements << xml.name().toString();
                    // The name is recorded before this, because readElementText moves the reader
                    // on to the closing tag. It also raises an error if the title holds a child
                    // element.
                    if (xml.name() == u"title")
                        title = xml.readElementText();
                }
            }
            EXPECT_FALSE(xml.hasError())
                << xml.errorString().toStdString() << " at line " << xml.lineNumber();
            ASSERT_FALSE(elements.isEmpty());
            EXPECT_EQ(elements.first(), QStringLiteral("html"));
            EXPECT_TRUE(elements.contains(QStringLiteral("head")));
            EXPECT_TRUE(elements.contains(QStringLiteral("body")));
            EXPECT_TRUE(elements.contains(QStringLiteral("table")));
            EXPECT_FALSE(title.isEmpty());
            if (t.vdi) {
                EXPECT_EQ(title, QStringLiteral("VDI-4650-Rechner Report"));
            }

            // A set, as a placeholder may stand in a page several times; how often does not
            // matter.
            QSet<QString> found;
            for (auto it = placeholder.globalMatch(page); it.hasNext();)
                found.insert(it.next().captured());
            const QSet<QString> expected = expectedPlaceholders(t);
            // subtract changes the set it is called on, so each direction works on a copy and the
            // originals stay whole for the other.
            QStringList missing = QSet<QString>(expected).subtract(found).values();
            QStringList extra = QSet<QString>(found).subtract(expected).values();
            // QSet has no fixed order; sorting makes the failure messages the same from run to
            // run.
            missing.sort();
            extra.sort();
            EXPECT_TRUE(missing.isEmpty()) << "missing " << missing.join(u' ').toStdString();
            EXPECT_TRUE(extra.isEmpty()) << "not expected " << extra.join(u' ').toStdString();
            // Nothing that starts like a placeholder but is not one.
            EXPECT_EQ(page.count(u"#TSM_"), page.count(placeholder));
        }
    }
}

} // namespace
