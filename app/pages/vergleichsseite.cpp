/*
 * Builds the button row the comparison pages share. The chart and report buttons are connected
 * here, the chart one through the virtual ShowGrafik; the recompute button is only created, so the
 * derived page has to connect it.
 */
#include "vergleichsseite.h"

#include <framework/commandregistry.h>
#include <framework/dialog.h>

#include <QHBoxLayout>
#include <QPushButton>

CVergleichsSeite::CVergleichsSeite(int templateId, CKorvexDoc* doc)
    : fw::PropertyPage(templateId), m_pDoc(doc)
{
}

QHBoxLayout* CVergleichsSeite::Knopfzeile(int berechnen, int grafik)
{
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(addButton(berechnen));
    knoepfe->addWidget(addButton(grafik));
    knoepfe->addWidget(addButton(IDC_REPORT));
    knoepfe->addStretch();
    knoepfe->addWidget(addButton(fw::ID_HELP));
    onClicked(grafik, [this] { ShowGrafik(this); });
    onClicked(IDC_REPORT, [] { fw::CommandRegistry::instance().execute(IDC_REPORT); });
    return knoepfe;
}
