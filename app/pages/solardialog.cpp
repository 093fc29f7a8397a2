/*
 * Supplies solar dialogs with the handling of one collector. LoadKollektor turns the collector's
 * name into type, orientation and inclination, and TauscheKollektor moves these between members
 * and controls. The lists have to be filled before a selection can be shown in them. Closing by
 * Cancel goes through BearbeitungBeendet, which holds the dialog open during a table edit.
 */
#include "solardialog.h"

#include <app/controls/comboliste.h>
#include <app/models/modellwerte.h>
#include <app/services/fehler.h>
#include <app/services/solar.h>
#include <datalib/korvexlistid.h>
#include <datalib/texthelpers.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmstringarray.h>
#include <framework/dataexchange.h>
#include <framework/fieldrange.h>

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>

#include <vector>

CSolarDialog::CSolarDialog(int templateId, const CTsmString& kollektor, QWidget* parent)
    : fw::Dialog(templateId, parent), m_strKollektor(kollektor)
{
    setHelpTopic(QStringLiteral("datenkoll"));
}

void CSolarDialog::FuelleKollektorListen()
{
    auto* typ = item<QComboBox>(IDC_TYP);
    typ->clear();
    // The position in the list is the type number that m_nTyp carries, so these four entries must
    // stay in this order, unlike the collector names, which are sorted in.
    for (uint16_t art = 0; art < 4; ++art)
        typ->addItem(CTsmString::languageText(getSolarkollektorIDS(art)));
    CTsmStringArray namen;
    CTsmdatenProvider::get().getListe(namen, LIST_SOLARKOLLEKTOREN, 1, nullptr, 1);
    for (int i = 0; i < namen.GetSize(); ++i)
        AddSortiert(item<QComboBox>(IDC_KOLLEKTOR), namen.GetAt(i));
}

void CSolarDialog::LoadKollektor()
{
    if (m_strKollektor.isEmpty()) {
        m_nAusrichtung = 0;
        m_nNeigung = 0;
        // As a list index, -1 means that no type is selected.
        m_nTyp = -1;
        return;
    }
    // The module has to know the collector before its values are asked for by name.
    ISolar::InitKollektor(m_strKollektor);
    m_nAusrichtung = WertInt(ISolar::get(m_strKollektor, DID_DatenKAusrichtung));
    m_nNeigung = static_cast<uint32_t>(WertInt(ISolar::get(m_strKollektor, DID_DatenKNeigung)));
    m_nTyp = WertInt(ISolar::get(m_strKollektor, DID_KollektorTyp));
}

void CSolarDialog::SetzeKollektorBereiche(int textAusrichtung, int textNeigung,
                                          std::span<const fw::FieldRange> weitere)
{
    std::vector<fw::FieldRange> bereiche = {
        {IDC_AUSRICHTUNG, -180.0, 180.0, textAusrichtung},
        {IDC_NEIGUNG, 0.0, 90.0, textNeigung},
    };
    // The dialog's own ranges are added to the two common ones, so that a single call sets them
    // together.
    bereiche.insert(bereiche.end(), weitere.begin(), weitere.end());
    setFieldRanges(bereiche);
}

void CSolarDialog::TauscheKollektor(fw::DataExchange& dx)
{
    fw::ddxText(dx, IDC_AUSRICHTUNG, m_nAusrichtung);
    fw::ddxText(dx, IDC_NEIGUNG, m_nNeigung);
    fw::ddxCBIndex(dx, IDC_TYP, m_nTyp);
    // The exchange works on a QString, so the name goes through a local copy; when the controls
    // are shown, it comes back as it was.
    QString name = m_strKollektor;
    fw::ddxCBStringExact(dx, IDC_KOLLEKTOR, name);
    m_strKollektor = name;
}

void CSolarDialog::StandardKnoepfe(QBoxLayout* layout)
{
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    for (int id : {int(fw::IDOK), int(fw::IDCANCEL), int(fw::ID_HELP)})
        knoepfe->addWidget(addButton(id));
    item<QPushButton>(fw::IDOK)->setDefault(true);
    layout->addLayout(knoepfe);
}

bool CSolarDialog::BearbeitungBeendet()
{
    if (!IstBearbeitung())
        return true;
    MsgBox(txt::EndTablesEditFirst, txt::ProductName, fw::MB_ICONINFORMATION);
    return false;
}

void CSolarDialog::OnCancel()
{
    if (BearbeitungBeendet())
        EndDialog(fw::IDCANCEL);
}
