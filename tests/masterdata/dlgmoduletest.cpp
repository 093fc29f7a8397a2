/*
 * Checks the dialog that lists the database files and the modules with their versions. The first
 * test reaches it through the about box with two nested handlers, the outer one queueing the inner
 * one before it clicks the button. The second opens it directly on a database deep in long folders
 * and compares the shortened path with the tooltip.
 */
#include "stammdatenfixture.h"

#include <app/frame/aboutdlg.h>
#include <app/masterdata/dlgmodule.h>

#include <QCheckBox>
#include <QTest>

namespace {

class DlgModuleTest : public StammdatenTest {};

} // namespace

// Without modules beside the program: nothing attached, every version "?".
TEST_F(DlgModuleTest, TheAboutBoxShowsTheFilesAndNoModules)
{
    ASSERT_TRUE(starte());
    // Queued before DoModal(), which blocks until the handler has run; the returned value ends the
    // dialog.
    testUi().expectModal([this](QDialog* about) {
        testUi().expectModal([this](QDialog* d) {
            auto* dlg = qobject_cast<CDlgModule*>(d);
            EXPECT_NE(dlg, nullptr);
            // EXPECT_NE does not stop the handler, and ASSERT macros cannot leave a lambda that
            // returns a value, so this return prevents the use of a null pointer.
            if (!dlg)
                return fw::IDOK;
            EXPECT_EQ(d->windowTitle(), "Tesmar files and modules");
            EXPECT_EQ(dlg->GetDlgItem(CDlgModule::IDC_DATENBANK)->toolTip(), pfad("tsmdaten.bib"));
            EXPECT_EQ(dlg->GetDlgItem(CDlgModule::IDC_BIBO)->toolTip(), pfad("tsmdaten.bib"));
            EXPECT_EQ(dlg->itemText(CDlgModule::IDC_VERSION), "4.28");
            // The first element names std::pair, from which the type of the whole list is deduced.
            for (const auto& [box, version] :
                 {std::pair{CDlgModule::IDC_ERDLUFT, CDlgModule::IDC_ERDLUFT_VERSION},
                  {CDlgModule::IDC_SOLAR, CDlgModule::IDC_SOLAR_VERSION},
                  {CDlgModule::IDC_REPORT, CDlgModule::IDC_REPORT_VERSION}}) {
                auto* check = dlg->item<QCheckBox>(box);
                EXPECT_FALSE(check->isChecked());
                EXPECT_FALSE(check->text().isEmpty());
                EXPECT_EQ(dlg->itemText(version), "?");
                // Display only: a click changes nothing.
                QTest::mouseClick(check, Qt::LeftButton);
                EXPECT_FALSE(check->isChecked());
            }
            for (int id : {CDlgModule::IDC_VERBORGEN1, CDlgModule::IDC_VERBORGEN1_VERSION,
                           CDlgModule::IDC_VERBORGEN2, CDlgModule::IDC_VERBORGEN2_VERSION})
                EXPECT_FALSE(dlg->isItemShown(id)) << id;
            return fw::IDOK;
        });
        static_cast<CAboutDlg*>(about)->item<QPushButton>(CAboutDlg::IDC_WEITERE)->click();
        return fw::IDOK;
    });
    CAboutDlg about;
    about.DoModal();
    // Shows that both handlers ran; the checks inside them would otherwise be skipped without a
    // failure.
    EXPECT_EQ(testUi().pending(), 0u);
}

TEST_F(DlgModuleTest, ALongPathIsShortenedAndItsTooltipHoldsItWhole)
{
    // The program database deep in a folder of long names.
    QString ordner = m_dir.path();
    // Each pass adds 49 characters, 294 in all, so the path is too long for the field.
    for (int i = 0; i < 6; ++i)
        ordner += "/ein-recht-langer-ordnername-fuer-die-datenbank-" + QString::number(i);
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString bib = ordner + "/tsmdaten.bib";
    ASSERT_TRUE(QFile::copy(pfad("tsmdaten.bib"), bib));
    // The argument after -BD names the database, and both fields show this path.
    ASSERT_TRUE(starte({"-PL", "9", "-BD", bib}));
    CDlgModule dlg;
    zeige(dlg);
    for (int id : {CDlgModule::IDC_DATENBANK, CDlgModule::IDC_BIBO}) {
        const QString gezeigt = dlg.itemText(id);
        EXPECT_LT(gezeigt.size(), bib.size()) << id;
        // The ellipsis character marks the gap, and the file name at the end is kept.
        EXPECT_TRUE(gezeigt.contains(QChar(0x2026))) << gezeigt.toStdString();
        EXPECT_TRUE(gezeigt.endsWith("tsmdaten.bib")) << gezeigt.toStdString();
        EXPECT_EQ(dlg.GetDlgItem(id)->toolTip(), bib);
        // Shown whole in the dialog: nothing of the shortened path is cut away.
        EXPECT_GE(dlg.GetDlgItem(id)->width(), dlg.GetDlgItem(id)->fontMetrics().horizontalAdvance(gezeigt));
    }
}
