/*
 * Tests how GetStdFSMittel picks the default antifreeze from the program data and the user's data.
 * Each case writes both as ini text, starts the environment with them and compares the returned
 * flag and name. The provider is shared by the whole process, so it is emptied around the tests
 * and between the cases.
 */
#include "datalib/globtestutil.h"

#include <app/services/globals.h>
#include <app/services/stdkomponenten.h>

#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>

#include <gtest/gtest.h>

namespace {

class StdKomponentenTest : public GlobTest {
protected:
    void SetUp() override
    {
        GlobTest::SetUp();
        CTsmdatenProvider::get().remove();
    }
    void TearDown() override
    {
        CTsmdatenProvider::get().remove();
        GlobTest::TearDown();
    }
};

TEST_F(StdKomponentenTest, DefaultAntifreezeFromProgramAndUserData)
{
    struct Case {
        const char* name;
        QString bib, dat;
        bool found;
        QString expected;
    };
    // A name with Monoethylenglycol wins wherever it stands, the program data before the user's.
    // Only if neither has one does the first entry count, here "Sole_(bib)".
    const Case cases[] = {
        {"program data first", "FSMittel1=Sole_(bib)\nFSMittel2=Monoethylenglycol_(bib)\n",
         "FSMittel1=Monoethylenglycol eigen\n", true, "Monoethylenglycol_(bib)"},
        {"the user's when the program data have none", "FSMittel1=Sole_(bib)\n",
         "FSMittel1=Monoethylenglycol eigen\n", true, "Monoethylenglycol eigen"},
        {"without the name the first", "FSMittel1=Sole_(bib)\n", "FSMittel1=Eigen\n", true, "Sole_(bib)"},
        {"none at all", "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTsmdatenProvider::get().remove();
        const QString dat = "[FrostschutzMittel]\n" + c.dat;
        start("[BiboInfo]\nVersion=4.28\n[FrostschutzMittel]\n" + c.bib, &dat, 0);
        // The old content shows that the name is overwritten even when nothing is found: the last
        // case expects an empty string, not "alt".
        CTsmString name(u"alt");
        EXPECT_EQ(GetStdFSMittel(name), c.found);
        EXPECT_EQ(name, c.expected);
    }
}

} // namespace
