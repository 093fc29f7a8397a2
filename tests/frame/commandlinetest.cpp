#include <app/frame/kvxcommandline.h>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SwitchesValuesAndModes)
{
    struct Case {
        QStringList args;
        QString dd, bd;
        uint32_t pl = 0;
        bool wartung = false, exportModus = false;
    };
    const Case cases[] = {
        {{"-DD", "daten.bib"}, "daten.bib", {}},
        {{"/DD", "daten.bib"}, "daten.bib", {}},
        // Lower case is no switch; the value has nobody to go to.
        {{"-dd", "daten.bib"}, {}, {}},
        // A switch at the end sets nothing; a second switch takes the pending value.
        {{"-DD"}, {}, {}},
        {{"-DD", "-BD", "/abs/lib.bib"}, {}, "/abs/lib.bib"},
        // A word that is no switch keeps the pending value.
        {{"-DD", "-xyz", "data"}, "data", {}},
        // An absolute path after a switch is its value, never a switch of its own.
        {{"-DD", "/home/user/tsmdaten.bib"}, "/home/user/tsmdaten.bib", {}},
        {{"-PL", "abc"}, {}, {}, 0},
        {{"-PL", "9"}, {}, {}, 9},
        {{"-604832", "-trevka"}, {}, {}, 0, true, false},
        {{"-trevka", "-604832"}, {}, {}, 0, true, true},
        // A plain argument alone opens nothing.
        {{"Villa"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        CKvxCommandLine cmd;
        cmd.Parse(c.args);
        EXPECT_EQ(cmd.Werte().datenPfad, c.dd);
        EXPECT_EQ(cmd.Werte().biboPfad, c.bd);
        EXPECT_EQ(cmd.Werte().sprachePrimaer, c.pl);
        EXPECT_EQ(cmd.Werte().wartungsModus, c.wartung);
        EXPECT_EQ(cmd.Werte().exportModus, c.exportModus);
    }
}

TEST(CommandLine, ScramblingSwitchesAndConfiguredWords)
{
    CKvxCommandLine cmd;
    cmd.Parse({"-ndecwd", "-decwp", "-conf"});
    EXPECT_FALSE(cmd.Werte().decWD);
    EXPECT_TRUE(cmd.Werte().encWD);
    EXPECT_TRUE(cmd.Werte().decWP);
    EXPECT_TRUE(cmd.Werte().optionenBeimStart);

    // The access words are settings: the shipped word no longer works once another is set.
    KvxZugangsWoerter woerter;
    woerter.wartung = QStringLiteral("geheim");
    CKvxCommandLine other(woerter);
    other.Parse({"-trevka"});
    EXPECT_FALSE(other.Werte().wartungsModus);
    other.Parse({"-geheim"});
    EXPECT_TRUE(other.Werte().wartungsModus);
}

} // namespace
