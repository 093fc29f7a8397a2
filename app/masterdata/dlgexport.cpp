/*
 * Exports selected master data objects to a library file, deletes them, rewrites heat pump
 * performance data, or turns heat pumps into an SQL script. The combo box carries each group's
 * list kind as item data, the list box shows that group's names, and Auswahl turns both into the
 * input for exporting and deleting. The two heat pump operations ignore the selection: they take
 * their names from the application and go through JedeWPumpe. Each operation runs inside
 * fuehreAus, which stops user and file exceptions from leaving the button handlers.
 */
#include "dlgexport.h"

#include "datenexport.h"
#include "vdi4650skript.h"

#include <app/frame/korvexapp.h>
#include <app/models/wpumpe2.h>
#include <app/services/fehler.h>
#include <app/services/schreibziel.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/global.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/fileexception.h>
#include <framework/filefilter.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The dialog's own texts, as the maintainers of the program database read them.
constexpr const char16_t* kKeineGruppe = u"Keine Datengruppe ausgewählt!";
constexpr const char16_t* kKeineDaten = u"Keine Daten ausgewählt!";
constexpr const char16_t* kLoeschFrage = u"Die ausgewählten Objekte wirklich löschen?";
constexpr const char16_t* kLoeschTitel = u"Löschen von Objekten";
// JedeWPumpe puts the heat pump's name in place of %s.
constexpr const char16_t* kFehlerBeiWP = u"Fehler bei WP: %s";
// Captions and patterns alternate between the bars; fw::qtFileFilter turns this form into the one
// the Qt file dialog takes.
constexpr const char16_t* kBiboFilter = u"Bibo-Dateien |*.bib|";
constexpr const char16_t* kSqlFilter = u"Sql-Dateien|*.sql|Csv-Dateien|*.csv|Alle Dateien|*.*||";

// Runs an operation of the dialog: an error that its box has reported ends it without a further
// message, a file error with the framework's report; the dialog goes on either way.
void fuehreAus(const std::function<void()>& operation)
{
    try {
        // An exception skips the rest of the operation, including a closing EndDialog, so the
        // dialog stays open after a failure. Exceptions of other types pass through.
        operation();
    } catch (const fw::UserException&) {
    } catch (const fw::FileException& e) {
        e.reportError(CTsmString::languageText(txt::ProductName));
    }
}

} // namespace

CDlgExport::CDlgExport(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CDlgExport::BuildControls()
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(addLabel(IDC_GRUPPE_TEXT), 0, 0);
    layout->addWidget(addComboBox(IDC_GRUPPE), 1, 0);
    layout->addWidget(addLabel(IDC_OBJEKTE_TEXT), 2, 0);
    QListWidget* objekte = addListBox(IDC_OBJEKTE);
    // Lets the user mark several names, which Auswahl then collects.
    objekte->setSelectionMode(QAbstractItemView::ExtendedSelection);
    objekte->setMinimumSize(360, 300);
    layout->addWidget(objekte, 3, 0);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(0, 1);

    auto* knoepfe = new QVBoxLayout;
    QPushButton* ok = addButton(fw::IDOK);
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(addButton(IDC_LOESCHEN));
    knoepfe->addSpacing(12);
    knoepfe->addWidget(addButton(IDC_LEISTDATEN));
    knoepfe->addWidget(addButton(IDC_VDI4650));
    knoepfe->addStretch(1);
    knoepfe->addWidget(addButton(fw::IDCANCEL));
    // Starts in row 1 beside the combo box and spans three rows, down to the end of the list.
    layout->addLayout(knoepfe, 1, 1, 3, 1);

    // OK has no connection here because its work is in the OnOK override.
    onSelChange(IDC_GRUPPE, [this] { OnSelchangeGruppe(); });
    onClicked(IDC_LEISTDATEN, [this] { OnLeistDatenSpeichern(); });
    onClicked(IDC_VDI4650, [this] { ExportVDI4650(); });
    onClicked(IDC_LOESCHEN, [this] { OnObjekteLoeschen(); });
}

bool CDlgExport::OnInitDialog()
{
    auto* gruppe = item<QComboBox>(IDC_GRUPPE);
    // The list kind goes along as an int in the item data, and OnSelchangeGruppe and Auswahl cast
    // it back. The position in the combo box therefore has no meaning of its own.
    for (const SExportGruppe& g : ExportGruppen())
        gruppe->addItem(QString::fromUtf16(g.name), static_cast<int>(g.liste));
    // Qt makes the first item added to an empty combo box current. Resetting to -1 forces a
    // deliberate choice, and both readers of the index treat a negative one as no group.
    gruppe->setCurrentIndex(-1);
    const CKorvexApp* app = GetApp();
    // Hiding the buttons is only the visible half of the rule: the three handlers check the mode
    // again before they do anything.
    showItem(IDC_LEISTDATEN, app->IstExportModus());
    showItem(IDC_VDI4650, app->IstExportModus());
    showItem(IDC_LOESCHEN, app->IstWartungsModus());
    setWindowTitle(CTsmString::languageText(txt::Export));
    CTsmString::setItemText(this, IDC_GRUPPE_TEXT, txt::DataGroup);
    CTsmString::setItemText(this, IDC_OBJEKTE_TEXT, txt::Objects);
    CTsmString::setItemText(this, fw::IDOK, txt::ExportButton);
    CTsmString::setItemText(this, IDC_LOESCHEN, txt::Delete);
    CTsmString::setItemText(this, IDC_LEISTDATEN, txt::RewritePerformanceData);
    CTsmString::setItemText(this, IDC_VDI4650, txt::SqlScript);
    CTsmString::setItemText(this, fw::IDCANCEL, txt::Close);
    return true;
}

void CDlgExport::OnSelchangeGruppe()
{
    auto* objekte = item<QListWidget>(IDC_OBJEKTE);
    // Cleared before the index is tested, so that without a group no names of the previous one
    // remain.
    objekte->clear();
    const auto* gruppe = item<QComboBox>(IDC_GRUPPE);
    if (gruppe->currentIndex() < 0)
        return;
    // Every name of the group, the program database's included, places whether shown or not,
    // sorted without regard to case.
    CTsmStringArray namen;
    CTsmdatenProvider::get().getListe(namen, static_cast<TKorvexListID>(gruppe->currentData().toInt()), 1,
                                      nullptr, 0);
    // Names that differ only in case count as equal, and the stable sort leaves them in the order
    // the provider delivered.
    std::stable_sort(namen.begin(), namen.end(), [](const CTsmString& a, const CTsmString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const CTsmString& name : namen)
        objekte->addItem(name);
}

// When no name is selected, liste is already set although the result is false, so callers may use
// the outputs only after true.
bool CDlgExport::Auswahl(TKorvexListID& liste, CTsmStringArray& namen)
{
    UpdateData(true);
    const auto* gruppe = item<QComboBox>(IDC_GRUPPE);
    if (gruppe->currentIndex() < 0) {
        MsgBoxText(CTsmString(kKeineGruppe), txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    liste = static_cast<TKorvexListID>(gruppe->currentData().toInt());
    namen.clear();
    const auto* objekte = item<QListWidget>(IDC_OBJEKTE);
    // Going through the rows keeps the names in list order, whatever order the user clicked them
    // in.
    for (int i = 0; i < objekte->count(); ++i)
        if (objekte->item(i)->isSelected())
            namen.Add(objekte->item(i)->text());
    if (namen.isEmpty()) {
        MsgBoxText(CTsmString(kKeineDaten), txt::ProductName, fw::MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CDlgExport::OnOK()
{
    fuehreAus([this] {
        TKorvexListID liste{};
        CTsmStringArray namen;
        if (!Auswahl(liste, namen))
            return;
        CTsmStringArray sektionen, eintraege;
        // Translates the chosen names into the section and entry lists that saveToDisk is given
        // below.
        ExportFilter(liste, namen, sektionen, eintraege);
        QString pfad = fw::Ui::instance().saveFileName(
            this, QString(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            fw::qtFileFilter(QString::fromUtf16(kBiboFilter)));
        if (pfad.isEmpty())
            return;
        // A name typed as "pumpen" becomes "pumpen.bib", while "pumpen.txt" stays as it is. This
        // has to precede the check of the target, which must see the final path.
        if (QFileInfo(pfad).suffix().isEmpty())
            pfad += QStringLiteral(".bib");
        if (!PruefeSchreibziel(pfad))
            return;
        IGlobal::saveToDisk(pfad, &sektionen, &eintraege, 1);
        // Not reached when saving throws, so the selection is still there for another attempt.
        EndDialog(fw::IDOK);
    });
}

// The try block sits inside the loop, so a user exception costs one heat pump and not the run; a
// file exception is not caught here and ends the run in fuehreAus. The index is the position in
// the list and is not closed up after a failure: if the second of three fails, later steps still
// see index 2 for the third.
void CDlgExport::JedeWPumpe(const CTsmStringArray& namen, const char16_t* caption,
                            const std::function<void(int, const CTsmString&, CWPumpe2&)>& schritt)
{
    CWPumpe2 wpumpe;
    for (int i = 0; i < namen.GetSize(); ++i) {
        const CTsmString& name = namen[i];
        try {
            // The same model is refilled on each pass, so a step must take what it needs before it
            // returns.
            CTsmdatenProvider::get().fill(wpumpe, name);
            schritt(i, name, wpumpe);
        } catch (const fw::UserException&) {
            // The name is the list's: the model may still hold the heat pump before.
            CTsmString text;
            text.Format(kFehlerBeiWP, name);
            MsgBoxTextCaption(text, CTsmString(caption), fw::MB_OK, this);
        }
    }
}

void CDlgExport::OnLeistDatenSpeichern()
{
    if (!GetApp()->IstExportModus())
        return;
    fw::WaitCursor wait;
    fuehreAus([this] {
        CTsmStringArray namen;
        // Works on the heat pumps the application lists, independent of the group and names chosen
        // in the dialog.
        GetApp()->GetWPumpenListe(namen, 1);
        JedeWPumpe(namen, u"Konvertieren", [](int, const CTsmString& name, CWPumpe2& wpumpe) {
            CTsmdatenProvider2::get().SaveWPLeistDaten(name, wpumpe.GetLeistDaten(), true);
        });
        // Called once after the whole loop instead of per heat pump, and also when some of them
        // were reported as failed.
        CTsmdatenProvider::get().persist();
    });
}

void CDlgExport::ExportVDI4650()
{
    if (!GetApp()->IstExportModus())
        return;
    fw::WaitCursor wait;
    fuehreAus([this] {
        CTsmStringArray namen;
        GetApp()->GetWPumpenListe(namen, 1);
        // With no heat pumps the user is not asked for a file, and none is created.
        if (namen.isEmpty())
            return;
        const QString pfad = fw::Ui::instance().saveFileName(
            this, QString(), QString(), fw::qtFileFilter(QString::fromUtf16(kSqlFilter)));
        if (pfad.isEmpty() || !PruefeSchreibziel(pfad))
            return;
        // The file is made (or emptied) before any heat pump is read: one that cannot be written
        // ends the export at once.
        SchreibeVdi4650Skript(pfad, {});
        // The statements are collected in memory and written together at the end; a file exception
        // during the loop therefore leaves the script file empty.
        QString skript;
        JedeWPumpe(namen, u"ExportVDI4650", [&skript](int index, const CTsmString& name, CWPumpe2& wpumpe) {
            // A heat pump without a result adds no statement, and its index is not given to
            // another one.
            if (const auto w = Vdi4650WPumpe(wpumpe, name))
                skript += Vdi4650Anweisung(index, *w);
        });
        SchreibeVdi4650Skript(pfad, Vdi4650Bytes(skript));
    });
}

void CDlgExport::OnObjekteLoeschen()
{
    if (!GetApp()->IstWartungsModus())
        return;
    fuehreAus([this] {
        TKorvexListID liste{};
        CTsmStringArray namen;
        if (!Auswahl(liste, namen))
            return;
        // One question covers the whole selection; any answer but Yes deletes nothing.
        if (MsgBoxTextCaption(CTsmString(kLoeschFrage), CTsmString(kLoeschTitel),
                              fw::MB_YESNO | fw::MB_ICONQUESTION, this) != fw::IDYES)
            return;
        // Each deletion reports its own refusal; the others go on.
        for (const CTsmString& name : namen)
            GetApp()->DeleteKomponente(liste, name);
        // Closing also spares a refresh of the list, which still shows the deleted names.
        EndDialog(fw::IDOK);
    });
}
