#pragma once

#include "tourdatenbank.h"

#include "modultestutil.h"
#include "support/appfixture.h"

#include <QSet>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

class CKvxDatenPage;
class Tour;

// One step of the tour: what a user does in the running program. Steps run in the order of the
// table, each starting with no project open; whatever a step opens, it closes again.
struct TourSchritt {
    const char* name;
    std::function<void(Tour&)> ausfuehren;
};

// The steps of the tour, in their order.
const std::vector<TourSchritt>& TourSchritte();

// The languages the tour runs in: the value of "-PL" and a short name for the pictures.
struct TourSprache {
    const char* pl;
    const char* name;
};
inline void PrintTo(const TourSprache& sprache, std::ostream* os)
{
    *os << sprache.name;
}

// The program started on a temporary copy of its folder in maintenance mode, driven as a user
// drives it: commands, the dialogs they open, the boxes they show (answered from the script; any
// other box fails the tour). The steps note what they change in the database; at the end the
// database must hold exactly that. With TSM_TOUR_BILDER set to a folder, every window and dialog
// the tour opens is written there as a PNG, one folder per language.
class Tour : public AppFixture, public ::testing::WithParamInterface<TourSprache> {
public:
    static const QStringList& Beispielprojekte();

    // Runs a command of the menu, which must be enabled.
    void befehl(int id);
    // Expects the modal dialog that the next command opens: its picture is taken, then the driver
    // works it and gives its result (it clicks OK or Cancel as a user does).
    void modal(const QString& name, std::function<int(QDialog*)> driver);
    // Expects a box whose text holds the part, answered with the answer.
    void box(int answer, const QString& textTeil = {});
    // Checks that the window gives each of its texts room, and writes its picture when pictures
    // are asked for.
    void bild(QWidget* fenster, const QString& name);

    // Opens a project with File, Open as a user does.
    CKorvexDoc* oeffneProjekt(const QString& name);
    // Closes the project with File, Close.
    void schliesseProjekt(CKorvexDoc* doc);
    // Shows a page by its command in the sheet it belongs to and gives it.
    CKvxDatenPage* zeigeSeite(int befehl, fw::PropertySheet& sheet);
    // Types the text into the edit of a page and saves the page with its own button.
    void speichere(CKvxDatenPage* page, int feld, const QString& text);

    // Notes what changed since then in the report of the tour.
    void notiere(const QString& was, const TourDatenbank& vorher);
    // The change of a key that the tour made; nothing: the key is removed.
    void erwarte(const QString& abschnitt, const QString& key, const std::optional<QString>& wert);
    // A value that a save computes anew.
    void erwarteBerechnet(const QString& abschnitt, const QString& key);
    // A record that a save writes whole: it may gain the keys it lacked.
    void erwarteGanz(const QString& abschnitt);
    // A section that the tour made (true) or removed (false).
    void erwarteAbschnitt(const QString& abschnitt, bool da);
    // The database as it is now, and its file byte for byte.
    TourDatenbank datenbank() const { return TourDatenbank(datenbankDatei()); }
    QByteArray datenbankDatei() const { return lies(QStringLiteral("tsmdaten.bib")); }
    // A folder of the tour's own beside the program's folder, for exports and the backup.
    QString ablage() const;

    QString sprache() const { return QString::fromLatin1(GetParam().name); }
    // The stand-in report module in the program's folder.
    modtest::Standin& berichtModul() { return *m_report; }

    // Runs a command of the menu inside the program's event loop, which the command must end; the
    // exit code of the program.
    int beendeMit(int befehl);

protected:
    // The program's folder gets the stand-in solar and report modules beside the program.
    void SetUp() override;
    void laufe();

private:
    void pruefeTexte(QWidget* fenster, const QString& name);

    QString m_bilder;
    QSet<QString> m_abgeschnitten;
    QString m_schritt;
    int m_bildNummer = 0;
    TourErwartung m_erwartung;
    QStringList m_protokoll;
    std::unique_ptr<modtest::Standin> m_solar;
    std::unique_ptr<modtest::Standin> m_report;
};
