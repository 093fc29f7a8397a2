/*
 * Offers the stored components in a tree of root, groups and entries, and deletes the chosen one
 * after a question. OnInitDialog builds the tree through FillKompTree and ErstelleKompTreeGruppe,
 * which writes the list kind into each entry. The depth of an item decides what it is:
 * OnSelchangedTree and OnLoeschen both test for two parents above it. A delete goes to the
 * application first and then to the tree, so a refused one leaves the entry in view.
 */
#include "delkompdlg.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/connect.h>
#include <framework/userexception.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The groups in their order; all but the heat pumps only in the maintenance mode.
struct Gruppe {
    unsigned int text;
    TKorvexListID liste;
};
constexpr Gruppe kGruppen[] = {
    {txt::SunshineLocation, LIST_SONNENORTE},
    {txt::SolarCollector, LIST_SOLARKOLLEKTOREN},
    {txt::KindOfSoil, LIST_BODENARTEN},
    {txt::GroundTemperatureData, LIST_BODENORTE},
    {txt::ClimateData, LIST_KLIMAORTE},
    {txt::Project, LIST_PROJEKTE},
    {txt::Tariff, LIST_TARIFE},
    {txt::WeatherData, LIST_WETTERORTE},
    {txt::HeatPump, LIST_WPUMPEN},
};

// Entries carry their TKorvexListID under this role in column 0; the root and the groups have
// none.
constexpr int kListe = Qt::UserRole;

} // namespace

CDelKompDlg::CDelKompDlg(QWidget* parent) : fw::Dialog(IDD, parent)
{
    setHelpTopic(QStringLiteral("prjkompdel"));
}

QTreeWidget* CDelKompDlg::Baum() const
{
    return item<QTreeWidget>(IDC_BAUM);
}

void CDelKompDlg::BuildControls()
{
    auto* layout = new QHBoxLayout(this);
    auto* baum = add(IDC_BAUM, new QTreeWidget);
    baum->setHeaderHidden(true);
    baum->setMinimumSize(360, 320);
    layout->addWidget(baum, 1);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(addButton(IDC_LOESCHEN));
    knoepfe->addStretch(1);
    QPushButton* schliessen = addButton(fw::IDOK);
    schliessen->setDefault(true);
    knoepfe->addWidget(schliessen);
    knoepfe->addWidget(addButton(fw::ID_HELP));
    layout->addLayout(knoepfe);

    fw::connect(baum, &QTreeWidget::currentItemChanged, this, [this] { OnSelchangedTree(); });
    onClicked(IDC_LOESCHEN, [this] { OnLoeschen(); });
}

bool CDelKompDlg::OnInitDialog()
{
    try {
        FillKompTree();
    } catch (const fw::UserException&) {
        // Shown; the dialog opens with what was built.
    }
    setWindowTitle(CTsmString::languageText(txt::DeleteComponentsCaption));
    CTsmString::setItemText(this, IDC_LOESCHEN, txt::DeleteEntry);
    CTsmString::setItemText(this, fw::IDOK, txt::Close);
    CTsmString::setItemText(this, fw::ID_HELP, txt::Help);
    // Called here as well, so that the delete button gets its state even if FillKompTree threw
    // before it chose an item.
    OnSelchangedTree();
    UpdateData(false);
    return true;
}

void CDelKompDlg::FillKompTree()
{
    try {
        QTreeWidget* baum = Baum();
        auto* root = new QTreeWidgetItem(baum, {CTsmString(txt::UserCreatedComponents, u"Components")});
        const bool wartung = GetApp()->IstWartungsModus();
        // Outside the maintenance mode one group of the nine is built.
        for (const Gruppe& g : kGruppen)
            if (wartung || g.liste == LIST_WPUMPEN)
                ErstelleKompTreeGruppe(root, g.text, g.liste);
        root->setExpanded(true);
        baum->setCurrentItem(root);
    } catch (const fw::UserException&) {
        // The error is raised again with the name of the root; OnInitDialog catches it, and groups
        // built so far stay in the tree.
        ThrowFehler2(txt::ObjectNotCreatedNot, txt::UserCreatedComponents);
    }
}

void CDelKompDlg::ErstelleKompTreeGruppe(QTreeWidgetItem* root, unsigned int textId, TKorvexListID liste)
{
    fw::WaitCursor wait;
    auto* gruppe = new QTreeWidgetItem(root, {CTsmString(textId, u"Unknown Group")});
    // The entries of the file being written: places whether shown in lists or not.
    CTsmStringArray namen;
    CTsmdatenProvider::get().getListe(namen, liste, 0, nullptr, 0);
    // Strictly less, as std::sort demands: names that differ only in case count as equal and may
    // come in either order.
    std::sort(namen.begin(), namen.end(),
              [](const CTsmString& a, const CTsmString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const CTsmString& name : namen) {
        auto* eintrag = new QTreeWidgetItem(gruppe, {name});
        eintrag->setData(0, kListe, static_cast<int>(liste));
    }
}

void CDelKompDlg::OnSelchangedTree()
{
    // Only a component, never the root or a group.
    const QTreeWidgetItem* item = Baum()->currentItem();
    // The root has no parent, a group has the root, an entry has a group and the root: only the
    // last enables the button.
    enableItem(IDC_LOESCHEN, item && item->parent() && item->parent()->parent());
}

void CDelKompDlg::OnLoeschen()
{
    try {
        QTreeWidgetItem* item = Baum()->currentItem();
        if (!item || !item->parent() || !item->parent()->parent())
            return;
        // Group, kind and name are read before the delete: once the item is taken out of the tree,
        // its parent() is null.
        QTreeWidgetItem* gruppe = item->parent();
        const int liste = item->data(0, kListe).toInt();
        const CTsmString name = item->text(0);
        CTsmString frage;
        frage.Format(txt::DeleteReally, gruppe->text(0), name);
        if (MsgBoxText(frage, txt::ProductName, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
            return;
        // A false result returns here with the tree untouched.
        if (!GetApp()->DeleteKomponente(liste, name))
            return;
        // takeChild hands the item over to the caller, so it has to be deleted here.
        QTreeWidgetItem* weg = gruppe->takeChild(gruppe->indexOfChild(item));
        if (!weg)
            ThrowFehler(txt::DeleteEntryFromListError, name);
        delete weg;
    } catch (const fw::UserException&) {
        // Shown; the dialog goes on.
    }
}
