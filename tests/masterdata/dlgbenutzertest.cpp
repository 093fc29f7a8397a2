/*
 * Drives the dialog for the user's company and contact data and checks both what it shows and what
 * reaches tsmdaten.bib. A test that needs special content writes it into the file first, then
 * calls starte() and opens the dialog with zeige(). Answers to file dialogs and message boxes wait
 * in testUi() and must be queued before the click that asks for them. Stored values are read back
 * from the file on disk, not from the dialog.
 */
#include "stammdatenfixture.h"

#include <app/controls/picstatic.h>
#include <app/masterdata/dlgbenutzer.h>
#include <framework/resourcemodule.h>

#include <QImage>

namespace {

class DlgBenutzerTest : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to write
        // pictures into a folder that could not be created.
        ASSERT_TRUE(m_bilder.isValid());
    }
    // Adds section "Allgemein" to the database before the start.
    void allgemein(const QStringList& zeilen)
    {
        // The file is decoded, extended and encoded again as a whole, so the added lines get the
        // same encoding as the rest.
        schreibe("tsmdaten.bib",
                 bytes(text(lies("tsmdaten.bib")) + "\n[Allgemein]\n" + zeilen.join(u'\n') + u'\n'));
    }
    // A picture file of one colour.
    QString bild(const QString& name, QSize groesse, QColor farbe = Qt::red)
    {
        QImage image(groesse, QImage::Format_RGB32);
        image.fill(farbe);
        // QImage::save() picks the file format from the suffix of the name, so this helper makes
        // PNG, BMP, JPG and ICO files alike.
        const QString datei = m_bilder.filePath(name);
        EXPECT_TRUE(image.save(datei));
        return datei;
    }
    // Bitmap 5196, the picture without a logo.
    static QImage keinLogo()
    {
        CPicStatic bild;
        EXPECT_TRUE(bild.LoadFromResource(CDlgBenutzer::IDB_KEIN_LOGO, "BMP"));
        // The returned QImage shares the pixel data by reference count and stays valid after the
        // local control is destroyed.
        return *bild.Image();
    }
    static QImage gezeigt(CDlgBenutzer& dlg)
    {
        // Without a picture the result is a null QImage of size 0 x 0, so a comparison fails
        // instead of reading through a null pointer.
        const QImage* image = dlg.Logo()->Image();
        return image ? *image : QImage();
    }
    static void waehleLogo(CDlgBenutzer& dlg, const QString& datei)
    {
        // The answer is queued first because the click opens the file dialog and returns only
        // after it has been answered.
        testUi().expectOpenFile(datei);
        klicke(dlg, CDlgBenutzer::IDC_LOGO_WAHL);
    }

    QTemporaryDir m_bilder;
};

} // namespace

TEST_F(DlgBenutzerTest, OkWritesTheNineValuesAndCancelWritesNothing)
{
    // BenFax starts with a number, so the empty value checked later proves that clearing a field
    // replaces the old entry.
    allgemein({"Firma=Alt GmbH", "BenFax=0911 1"});
    ASSERT_TRUE(starte());
    const QString logo = bild("logo.png", {40, 20});
    {
        CDlgBenutzer dlg;
        zeige(dlg);
        EXPECT_EQ(dlg.windowTitle(), "Tesmar user informations");
        EXPECT_EQ(edit(dlg, CDlgBenutzer::IDC_FIRMA)->text(), "Alt GmbH");
        EXPECT_EQ(dlg.itemText(CDlgBenutzer::IDC_ADRESSE), " Address and contact informations ");
        edit(dlg, CDlgBenutzer::IDC_FIRMA)->setText("Wärme & Co. KG");
        waehleLogo(dlg, logo);
        // The snapshot is taken after the edits and the logo choice, so the comparison shows what
        // the click on Cancel itself does to the file.
        const QByteArray vorher = lies("tsmdaten.bib");
        klicke(dlg, fw::IDCANCEL);
        EXPECT_EQ(lies("tsmdaten.bib"), vorher);
    }
    CDlgBenutzer dlg;
    zeige(dlg);
    const struct {
        int edit;
        const char* key;
        QString wert;
    } cases[] = {
        {CDlgBenutzer::IDC_FIRMA, "Firma", "Wärme & Co. KG"},
        {CDlgBenutzer::IDC_BEARBEITER, "BenBearbeiter", "Eva Muster"},
        {CDlgBenutzer::IDC_STRASSE, "BenStrasse", "Hauptstr. 1"},
        {CDlgBenutzer::IDC_ORT, "BenOrt", "90402 Nürnberg"},
        {CDlgBenutzer::IDC_TEL, "BenTel", "+49 911 0"},
        // An emptied field is stored empty.
        {CDlgBenutzer::IDC_FAX, "BenFax", ""},
        {CDlgBenutzer::IDC_EMAIL, "BenEmail", "info@example.org"},
        {CDlgBenutzer::IDC_INTERNET, "BenInternet", "www.example.org"},
    };
    for (const auto& c : cases)
        edit(dlg, c.edit)->setText(c.wert);
    waehleLogo(dlg, logo);
    klicke(dlg, fw::IDOK);
    EXPECT_EQ(dlg.result(), fw::IDOK);
    // The call wert() reads the value from the file, while c.wert is the text typed in above.
    for (const auto& c : cases)
        EXPECT_EQ(wert("Allgemein", c.key), c.wert) << c.key;
    EXPECT_EQ(wert("Allgemein", "BenLogo"), logo);
    // Eight fields and BenLogo make 9 lines. Firma and BenFax were there before, so adding lines
    // instead of replacing them would give 11.
    EXPECT_EQ(abschnitt("Allgemein").size(), 9);
}

TEST_F(DlgBenutzerTest, FieldsNotGivenShowThePlaceholderAndAreStoredEmpty)
{
    const struct {
        const char* sprache;
        const char* platzhalter;
    } sprachen[] = {
        {"9", "(no data provided)"}, {"7", "(keine Daten angegeben)"}, {"16", "(nessun dato indicato)"}};
    for (const auto& s : sprachen) {
        SCOPED_TRACE(s.sprache);
        ASSERT_TRUE(starte({"-PL", s.sprache}));
        CDlgBenutzer dlg;
        zeige(dlg);
        for (int id : {CDlgBenutzer::IDC_FIRMA, CDlgBenutzer::IDC_TEL, CDlgBenutzer::IDC_INTERNET}) {
            // The placeholder must not become the field's text, or OK would store it as a value.
            EXPECT_EQ(edit(dlg, id)->text(), "");
            EXPECT_EQ(edit(dlg, id)->placeholderText(), s.platzhalter);
        }
        edit(dlg, CDlgBenutzer::IDC_FIRMA)->setText("Wärme GmbH");
        klicke(dlg, fw::IDOK);
        EXPECT_EQ(wert("Allgemein", "Firma"), "Wärme GmbH");
        // contains() compares whole lines, so "BenTel=" matches only a line with nothing after the
        // equals sign. A stored placeholder or a key that was not written fails here.
        for (const char* key : {"BenBearbeiter", "BenStrasse", "BenOrt", "BenTel", "BenFax", "BenEmail",
                                "BenInternet", "BenLogo"})
            EXPECT_TRUE(abschnitt("Allgemein").contains(QString(key) + u'=', Qt::CaseInsensitive)) << key;
        // The database is put back after the program has ended. Otherwise the next language would
        // find the stored "Wärme GmbH" where the loop expects an empty Firma.
        beende();
        kopiere("tsmdaten.bib");
    }
}

TEST_F(DlgBenutzerTest, TheLogoShowsItsPictureOrTheBitmapWithoutLogo)
{
    allgemein({"BenLogo=" + m_bilder.filePath("geloescht.png")});
    ASSERT_TRUE(starte());
    CDlgBenutzer dlg;
    zeige(dlg);
    // A logo file that no longer exists shows the bitmap; its path stays.
    EXPECT_EQ(gezeigt(dlg), keinLogo());
    EXPECT_EQ(dlg.m_strLogo, m_bilder.filePath("geloescht.png"));

    const struct {
        const char* datei;
        QSize groesse;
    } bilder[] = {
        {"logo.png", {40, 20}}, {"logo.bmp", {30, 30}}, {"logo.jpg", {16, 8}}, {"logo.ico", {32, 32}}};
    // Neighbouring sizes differ, so a picture left over from the pass before cannot satisfy the
    // check.
    for (const auto& b : bilder) {
        waehleLogo(dlg, bild(b.datei, b.groesse));
        EXPECT_EQ(gezeigt(dlg).size(), b.groesse) << b.datei;
    }
    // Qt writes no GIF: one red pixel by hand.
    QFile gif(m_bilder.filePath("logo.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray::fromHex("474946383961010001008000"
                                  "00ff0000000000"
                                  "2c00000000010001000002024401003b"));
    // Closing writes out the buffered bytes before the dialog reads the file.
    gif.close();
    waehleLogo(dlg, gif.fileName());
    ASSERT_EQ(gezeigt(dlg).size(), QSize(1, 1));
    EXPECT_EQ(gezeigt(dlg).pixelColor(0, 0), QColor(Qt::red));
    // A file of another kind is not shown; its path is taken.
    QFile notiz(m_bilder.filePath("logo.txt"));
    ASSERT_TRUE(notiz.open(QIODevice::WriteOnly));
    notiz.write("kein Bild");
    notiz.close();
    // This is the red pixel of the GIF. From here on the picture shown and the path held belong to
    // different files.
    const QImage vorher = gezeigt(dlg);
    waehleLogo(dlg, notiz.fileName());
    EXPECT_EQ(gezeigt(dlg), vorher);
    EXPECT_EQ(dlg.m_strLogo, notiz.fileName());
}

TEST_F(DlgBenutzerTest, CancellingTheFileDialogCanRemoveTheLogo)
{
    const QString logo = bild("logo.png", {40, 20});
    allgemein({"BenLogo=" + logo});
    ASSERT_TRUE(starte());
    CDlgBenutzer dlg;
    zeige(dlg);
    EXPECT_EQ(gezeigt(dlg).size(), QSize(40, 20));
    testUi().expectOpenFile(QString());
    // With a logo set, a file dialog that returns no path leads to this question. No keeps the
    // path, Yes brings back the bitmap.
    testUi().expectBox(fw::IDNO, "Do you want to remove the logo file from the user master data?");
    klicke(dlg, CDlgBenutzer::IDC_LOGO_WAHL);
    EXPECT_EQ(dlg.m_strLogo, logo);
    testUi().expectOpenFile(QString());
    testUi().expectBox(fw::IDYES, "remove the logo file");
    klicke(dlg, CDlgBenutzer::IDC_LOGO_WAHL);
    EXPECT_EQ(gezeigt(dlg), keinLogo());
    klicke(dlg, fw::IDOK);
    EXPECT_EQ(wert("Allgemein", "BenLogo"), "");
}

TEST_F(DlgBenutzerTest, AFailedWriteKeepsTheDialogOpen)
{
    ASSERT_TRUE(starte());
    CDlgBenutzer dlg;
    zeige(dlg);
    edit(dlg, CDlgBenutzer::IDC_FIRMA)->setText("Neu");
    // A folder in the place of the database file: the store cannot replace it.
    ASSERT_TRUE(QFile::remove(pfad("tsmdaten.bib")));
    // The file has to be removed first, as mkdir() fails while the name is taken.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("tsmdaten.bib"));
    // The store's boxes, then the dialog's own; no box of the last catcher.
    testUi().expectBox(fw::IDOK, "tsmdaten.bib is a folder, not a file.");
    testUi().expectBox(fw::IDOK, "(WriteIniString)");
    testUi().expectBox(fw::IDOK, "Error in interface of module 'Global'");
    testUi().expectBox(fw::IDOK, "Error when saving data");
    klicke(dlg, fw::IDOK);
    // The dialog stays open with the typed text, so the input survives the failed write.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(edit(dlg, CDlgBenutzer::IDC_FIRMA)->text(), "Neu");
}
