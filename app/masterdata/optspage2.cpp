/*
 * Loads the places, tariffs and countries into sorted lists, marks the stored defaults and writes
 * the user's choice back. Location and tariff are kept as text, the default country as a position
 * in its sorted list that is translated to a country code only when stored. The selection of shown
 * countries has no member: LiesOptionen sets it in the list itself and OnApply reads it from
 * there, outside DoDataExchange.
 */
#include "optspage2.h"

#include "optionsregeln.h"

#include <app/services/globals.h>
#include <app/services/optionsmanager.h>
#include <datalib/korvexlistid.h>
#include <datalib/textids.h>
#include <datalib/tsmdatenprovider.h>
#include <framework/dataexchange.h>
#include <framework/ui.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Fills a sorted list as the platform sorts it: by name, without regard to case.
QStringList Sortiert(const CTsmStringArray& names)
{
    QStringList sorted;
    for (int i = 0; i < names.GetSize(); ++i)
        sorted << names.GetAt(i);
    sorted.sort(Qt::CaseInsensitive);
    return sorted;
}

} // namespace

COptsPage2::COptsPage2() : COptsPage(IDD, txt::OptionsClimateTariff, QStringLiteral("opts2")) {}

void COptsPage2::BuildControls()
{
    auto* page = new QVBoxLayout(this);

    QGroupBox* projekt = addGroupBox(2182);
    auto* projektLayout = new QFormLayout(projekt);
    projektLayout->addRow(addLabel(2163), addComboBox(IDC_KLIMAORT));
    projektLayout->addRow(addLabel(2179), addComboBox(IDC_TARIF));
    page->addWidget(projekt);

    QGroupBox* klima = addGroupBox(2303);
    auto* klimaLayout = new QFormLayout(klima);
    klimaLayout->addRow(addLabel(2162), addComboBox(IDC_LAND));
    QListWidget* laender = addListBox(IDC_LAENDER);
    // Lets Ctrl and Shift pick several countries; OnApply gathers the selected ones.
    laender->setSelectionMode(QAbstractItemView::ExtendedSelection);
    laender->setFixedHeight(100);
    klimaLayout->addRow(addLabel(2222), laender);
    QLabel* hinweis = addLabel(2164);
    hinweis->setWordWrap(true);
    klimaLayout->addRow(QString(), hinweis);
    page->addWidget(klima);
    page->addStretch(1);
    // The lists are still empty here, so a width of 24 characters is asked for instead of one
    // taken from their content.
    for (int id : {IDC_KLIMAORT, IDC_TARIF, IDC_LAND})
        item<QComboBox>(id)->setMinimumContentsLength(24);
}

void COptsPage2::LiesOptionen()
{
    fw::WaitCursor wait;
    COptionsManager* o = GetOptionsManager();
    const auto fuelle = [this](int id, TKorvexListID kind, QString& value) {
        CTsmStringArray names;
        CTsmdatenProvider::get().getListe(names, kind, 1, nullptr, 1);
        auto* list = item<QComboBox>(id);
        list->addItems(Sortiert(names));
        list->setCurrentIndex(-1);
        if (names.GetSize() > 0)
            value = names.GetAt(0);
    };
    fuelle(IDC_KLIMAORT, LIST_KLIMAORTE, m_strKlimaort);
    CTsmString text;
    o->GetStringOption(OPT_DefKlimaort, text);
    m_strKlimaort = text;
    fuelle(IDC_TARIF, LIST_TARIFE, m_strTarif);

    // The three arrays run in parallel: one index means the same country in each. Therefore a list
    // of indices is sorted, not the arrays. The names Schweiz, deutschland, Frankreich give the
    // order 1, 2, 0; names equal but for case keep their sequence.
    CTsmStringArray names, kuerzel;
    QList<uint32_t> codes;
    GetKlimaLaender(names, codes, kuerzel);
    QList<int> order(names.GetSize());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
        return QString::compare(names.GetAt(a), names.GetAt(b), Qt::CaseInsensitive) < 0;
    });
    auto* land = item<QComboBox>(IDC_LAND);
    auto* laender = item<QListWidget>(IDC_LAENDER);
    const int32_t defLand = o->GetLongOption(OPT_DefKLand);
    CTsmString angezeigt;
    o->GetStringOption(OPT_KLandAnz, angezeigt);
    m_nLand = -1;
    for (int i : order) {
        land->addItem(names.GetAt(i), QVariant::fromValue(codes.value(i)));
        // count() - 1 is the place of the entry just added, so m_nLand is a position in the sorted
        // list. With Schweiz as the default in the example above, the array index is 0 but m_nLand
        // becomes 2. Only the first match counts.
        if (m_nLand < 0 && codes.value(i) == static_cast<uint32_t>(defLand))
            m_nLand = land->count() - 1;
        auto* entry = new QListWidgetItem(names.GetAt(i), laender);
        entry->setData(Qt::UserRole, QVariant::fromValue(codes.value(i)));
        // An item can be selected only once it belongs to a list, which the parent passed to its
        // constructor has seen to.
        entry->setSelected(IstLandAngezeigt(angezeigt, kuerzel.GetAt(i)));
    }
    // A default code that no country has falls back to the first entry; an empty list leaves -1,
    // and OnApply then does not touch the stored code.
    if (m_nLand < 0 && land->count() > 0)
        m_nLand = 0;

    o->GetStringOption(OPT_DefTarif, text);
    m_strTarif = text;
}

void COptsPage2::SetzeTexte()
{
    CTsmString::setItemText(this, 2162, txt::DefaultCountry);
    CTsmString::setItemText(this, 2163, txt::ClimateLocationHouse);
    CTsmString::setItemText(this, 2182, txt::DefaultsNewProject);
    CTsmString::setItemText(this, 2179, txt::Tariff2);
    CTsmString::setItemText(this, 2222, txt::CountriesShown);
    CTsmString::setItemText(this, 2303, txt::ClimateDialogs);
    CTsmString::setItemText(this, 2164, txt::SeveralCountriesChosenCtrl);
}

void COptsPage2::DoDataExchange(fw::DataExchange& dx)
{
    // A default location that the list does not offer (its show flag is off) stays the default.
    ddxListeOhneVerlust(dx, IDC_KLIMAORT, m_strKlimaort);
    fw::ddxCBString(dx, IDC_TARIF, m_strTarif);
    fw::ddxCBIndex(dx, IDC_LAND, m_nLand);
}

bool COptsPage2::OnApply()
{
    if (!UpdateData(true))
        return false;
    COptionsManager* o = GetOptionsManager();
    const CTsmString klimaort(m_strKlimaort), tarif(m_strTarif);
    o->SetOptionValue(OPT_DefKlimaort, &klimaort);
    o->SetOptionValue(OPT_DefTarif, &tarif);
    auto* land = item<QComboBox>(IDC_LAND);
    // The check covers a list without entries or without a selection. The unsigned code is stored
    // as a signed number, and LiesOptionen casts it back before comparing.
    if (m_nLand >= 0 && m_nLand < land->count())
        o->SetLongOption(OPT_DefKLand, static_cast<int32_t>(land->itemData(m_nLand).toUInt()));
    QList<uint32_t> codes;
    auto* laender = item<QListWidget>(IDC_LAENDER);
    // Codes are collected in list order, that is by country name; with nothing selected,
    // LaenderAnzeige gets an empty list.
    for (int i = 0; i < laender->count(); ++i)
        if (laender->item(i)->isSelected())
            codes << laender->item(i)->data(Qt::UserRole).toUInt();
    const CTsmString anzeige = LaenderAnzeige(codes);
    o->SetOptionValue(OPT_KLandAnz, &anzeige);
    return COptsPage::OnApply();
}
