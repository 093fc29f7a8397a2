/*
 * Compares user-visible texts in German, English and Italian: button captions of a message box and
 * messages of fw::FileException. The language is a setting shared by the whole process, so it is
 * set before each box or message is made, and both tests leave it at English. The errors are built
 * from cause codes and errno values, without a file being opened, so the paths only have to appear
 * in the texts.
 */
#include <framework/fileexception.h>
#include <framework/frameworktexts.h>
#include <framework/qtui.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

// The language the program chose reaches what the framework and Qt show: the standard buttons of
// a question and the file errors.
TEST(SpracheTest, QuestionsAndFileErrorsSpeakTheChosenLanguage)
{
    const QString datei = QStringLiteral("/daten/tsmdaten.bib");
    // Each row holds a language and all that is expected in it. The captions keep their "&", since
    // the button's text contains the shortcut mark as well.
    const struct {
        fw::Language sprache;
        QStringList knoepfe; // Yes, No, Cancel
        QString fehlt;
        QString ordner;
    } cases[] = {
        {fw::Language::German,
         {"&Ja", "&Nein", "Abbrechen"},
         "/daten/tsmdaten.bib wurde nicht gefunden.",
         "/daten/tsmdaten.bib ist ein Ordner, keine Datei."},
        {fw::Language::Italian,
         {"&Sì", "&No", "Annulla"},
         "/daten/tsmdaten.bib non è stato trovato.",
         "/daten/tsmdaten.bib è una cartella, non un file."},
        {fw::Language::English,
         {"&Yes", "&No", "Cancel"},
         "/daten/tsmdaten.bib was not found.",
         "/daten/tsmdaten.bib is a folder, not a file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knoepfe.join(u' ').toStdString());
        fw::setLanguage(c.sprache);
        // The box is never shown; its standard buttons exist as soon as it is created, so no user
        // or event loop is needed.
        const auto box = fw::QtUi::createMessageBox(nullptr, QStringLiteral("?"), QStringLiteral("Tesmar"),
                                                    fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION);
        QStringList knoepfe;
        // The order Yes, No, Cancel must match the one in the table, because the lists are
        // compared position by position.
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            knoepfe << box->button(b)->text();
        EXPECT_EQ(knoepfe, c.knoepfe);
        EXPECT_EQ(fw::FileException(fw::FileException::fileNotFound, datei).message(), c.fehlt);
        // EISDIR has to give the message about a folder, not a general one about refused access.
        EXPECT_EQ(fw::FileException::fromErrno(EISDIR, datei).message(), c.ordner);
    }
}

// A write that the system refuses names its cause, whichever error number the system gave for it.
TEST(SpracheTest, AFailedWriteNamesItsCause)
{
    const QString datei = QStringLiteral("/sicherung/tsmdaten.bib");
    // This array and the two after it keep the order of sprachen below: 0 German, 1 English, 2
    // Italian. A text moved in one of them would be compared under the wrong language.
    const QString voll[] = {"Der Datenträger ist voll (beim Zugriff auf /sicherung/tsmdaten.bib).",
                            "Disk full while accessing /sicherung/tsmdaten.bib.",
                            "Disco pieno durante l'accesso a /sicherung/tsmdaten.bib."};
    const QString verweigert[] = {"Der Zugriff auf /sicherung/tsmdaten.bib wurde verweigert.",
                                  "Access to /sicherung/tsmdaten.bib was denied.",
                                  "Accesso a /sicherung/tsmdaten.bib negato."};
    const QString schreibgeschuetzt[] = {
        "/sicherung/tsmdaten.bib kann nicht geschrieben werden: Die Datei oder ihr Datenträger ist "
        "schreibgeschützt.",
        "/sicherung/tsmdaten.bib cannot be written: the file or its drive is read-only.",
        "Impossibile scrivere /sicherung/tsmdaten.bib: il file o la sua unità è di sola lettura."};
    // Several error numbers share a text: no space left, a used-up quota and a file grown too
    // large all read as a full disk, and EACCES and EPERM both read as denied access. EROFS alone
    // has the read-only text.
    const struct {
        int error;
        const QString* texte; // German, English, Italian
    } cases[] = {
        {ENOSPC, voll},       {EDQUOT, voll},      {EFBIG, voll},
        {EACCES, verweigert}, {EPERM, verweigert}, {EROFS, schreibgeschuetzt},
    };
    const fw::Language sprachen[] = {fw::Language::German, fw::Language::English, fw::Language::Italian};
    for (const auto& c : cases) {
        // Six error numbers in three languages make 18 comparisons; the trace prints the expected
        // text of the one that fails.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(c.texte[i].toStdString());
            fw::setLanguage(sprachen[i]);
            EXPECT_EQ(fw::FileException::fromErrno(c.error, datei).message(), c.texte[i]);
        }
    }
    // The loop ends with Italian, so English is set again before the last check. The cause
    // readOnly, given directly, must read the same as EROFS, hence index 1.
    fw::setLanguage(fw::Language::English);
    EXPECT_EQ(fw::FileException(fw::FileException::readOnly, datei).message(), schreibgeschuetzt[1]);
}

} // namespace
