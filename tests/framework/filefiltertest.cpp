/*
 * Checks how fw::qtFileFilter turns pairs of name and pattern separated by "|" into Qt's form,
 * with ";;" between filters and blanks between patterns.
 */
#include <framework/filefilter.h>

#include <gtest/gtest.h>

namespace {

TEST(FileFilter, LanguageTableFiltersBecomeQtFilters)
{
    // With everyFileOnly set, filters for particular extensions are dropped, which can leave
    // nothing: the library filter alone gives an empty string. A name without a pattern after it
    // also gives one.
    struct Case {
        const char* filter;
        bool everyFileOnly;
        const char* expected;
    } const cases[] = {
        {"Report templates (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*||", false,
         "Report templates (*.htm *.html);;All Files (*)"},
        // Programs have no extension here: only what matches every file is offered.
        {"Executables (*.exe)|*.exe|All Files (*.*)|*.*||", true, "All Files (*)"},
        {"Executables (*.exe)|*.exe|All Files (*.*)|*.*||", false, "Executables (*.exe);;All Files (*)"},
        {"Library (*.bib)|*.bib||", false, "Library (*.bib)"},
        {"Library|*.bib|", false, "Library (*.bib)"},
        {"Library (*.bib)|*.bib||", true, ""},
        {"", false, ""},
        {"Broken", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::qtFileFilter(QString::fromUtf8(c.filter), c.everyFileOnly).toStdString(), c.expected)
            << c.filter;
}

} // namespace
