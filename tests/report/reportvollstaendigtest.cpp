/*
 * Makes a complete report for each example project while the module asks for every id from
 * AlleReportIds, then checks that each id was answered and that no number came out undefined.
 */
#include "reportfixture.h"

#include <app/frame/befehlsids.h>

namespace {

class ReportVollstaendigTest : public ReportFixture, public testing::WithParamInterface<QString> {};

TEST_P(ReportVollstaendigTest, EveryIdIsAnsweredWithoutABoxAndWithoutAnUndefinedNumber)
{
    CKorvexDoc* doc = starteMit(GetParam());
    ASSERT_NE(doc, nullptr);
    const std::vector<uint32_t> ids = AlleReportIds();
    // The module's own template and picture folder.
    modul->setValue(152, true, TSM_VALUE_STRING, 0, QStringLiteral("/vorlagen/projekt.htm"));
    modul->setValue(153, true, TSM_VALUE_STRING, 0, QStringLiteral("/bilder"));
    modul->setRequests(ids, 0);
    ASSERT_TRUE(fw::CommandRegistry::instance().execute(ID_REPORT_ERSTELLEN));

    const QMap<unsigned int, QString> antwort = antworten();
    // The ids are distinct and the answers are keyed by id, so equal sizes also rule out answers
    // nobody asked for.
    EXPECT_EQ(antwort.size(), static_cast<qsizetype>(ids.size()));
    for (uint32_t id : ids) {
        ASSERT_TRUE(antwort.contains(id)) << id;
        // An answer reads type|value. Text, type 2, may contain these letters, as in info, but may
        // not consist of them alone.
        const QString wert = antwort.value(id).section(u'|', 1).toLower();
        EXPECT_FALSE(wert.contains(QStringLiteral("nan")) && !antwort.value(id).startsWith(u'2')) << id;
        EXPECT_FALSE(wert.contains(QStringLiteral("inf")) && !antwort.value(id).startsWith(u'2')) << id;
        EXPECT_NE(wert, "nan") << id;
        EXPECT_NE(wert, "inf") << id;
    }
    // The report was made, saved and shown.
    EXPECT_EQ(aufrufe().mid(aufrufe().size() - 3, 2), (QStringList{"R|0|0", "1|162|"}));
}

INSTANTIATE_TEST_SUITE_P(Beispiele, ReportVollstaendigTest,
                         testing::Values(kSonden, kKollektor, kLuft, kWasser));

} // namespace
