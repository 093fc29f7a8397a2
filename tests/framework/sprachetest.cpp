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
        const auto box = fw::QtUi::createMessageBox(nullptr, QStringLiteral("?"), QStringLiteral("Tesmar"),
                                                    fw::MB_YESNOCANCEL | fw::MB_ICONQUESTION);
        QStringList knoepfe;
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            knoepfe << box->button(b)->text();
        EXPECT_EQ(knoepfe, c.knoepfe);
        EXPECT_EQ(fw::FileException(fw::FileException::fileNotFound, datei).message(), c.fehlt);
        EXPECT_EQ(fw::FileException::fromErrno(EISDIR, datei).message(), c.ordner);
    }
}

} // namespace
