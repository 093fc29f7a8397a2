// What the windows say in each language: the wording a planner reads, where the texts or the way
// the program puts them together once said something else.
#include "support/appfixture.h"

#include <app/pages/dlgzkosten.h>

#include <functional>

namespace {

// The program's language switch for each language.
QString Schalter(const QString& sprache)
{
    return sprache == u"de"   ? QStringLiteral("7")
           : sprache == u"it" ? QStringLiteral("16")
                              : QStringLiteral("9");
}

class WortlautTest : public AppFixture {
public:
    // What a modal dialog shows, read while it is open.
    static QString Liest(fw::Dialog& dlg, const std::function<QString(fw::Dialog&)>& lesen)
    {
        QString text;
        testUi().expectModal([&](QDialog*) {
            text = lesen(dlg);
            return fw::IDOK;
        });
        dlg.DoModal();
        return text;
    }
};

// The seventh value of the additional costs is added to the six others: its label asks for a
// further cost or a credit, not for a total.
TEST_F(WortlautTest, TheSeventhAdditionalCostIsAFurtherCostOrCredit)
{
    const struct {
        const char* sprache;
        const char16_t* wortlaut;
    } cases[] = {{"en", u"Further costs (+) or credits (-)"},
                 {"de", u"Weitere Kosten (+) oder Gutschriften (-)"},
                 {"it", u"Ulteriori costi (+) o accrediti (-)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprache);
        ASSERT_TRUE(starte({QStringLiteral("-PL"), Schalter(QString::fromLatin1(c.sprache))}));
        const int32_t werte[7] = {0, 0, 150, 0, 0, 0, 150};
        CDlgZKosten dlg(0, werte, 300);
        EXPECT_EQ(
            Liest(dlg, [](fw::Dialog& d) { return d.itemText(CDlgZKosten::IDC_SIEBTER_TEXT); }).toStdString(),
            QString::fromUtf16(c.wortlaut).toStdString());
        beende();
    }
}

} // namespace
