#pragma once

#include <datalib/korvexlistid.h>
#include <framework/dialog.h>

class QTreeWidget;
class QTreeWidgetItem;

// Deletes named components from the database file being edited: a tree of one root, a group per
// kind of component and the names under their group. Outside the maintenance mode only heat
// pumps are offered. Whether a component may go is the application's decision (a component that
// another record uses stays).
class CDelKompDlg : public fw::Dialog {
    Q_OBJECT
public:
    enum : int { IDD = 166, IDC_BAUM = 1313, IDC_LOESCHEN = 1314 };

    explicit CDelKompDlg(QWidget* parent = nullptr);

    QTreeWidget* Baum() const;

protected:
    void BuildControls() override;
    bool OnInitDialog() override;

private:
    void FillKompTree();
    void ErstelleKompTreeGruppe(QTreeWidgetItem* root, unsigned int textId, TKorvexListID liste);
    void OnSelchangedTree();
    void OnLoeschen();
};
