#pragma once

#include <app/pages/dimpage.h>
#include <framework/propertysheet.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>

// The design assistant's sheet, shown: on to its last page, where every iteration of the state
// chooses the brine/water kind, which searches the library behind the progress dialog and lists
// the suitable heat pumps; then Cancel. gefunden receives the number listed; the dialog's result
// is returned.
inline int SucheAufDerLetztenSeite(benchmark::State& state, QDialog* d, int& gefunden)
{
    auto* wizard = static_cast<fw::PropertySheet*>(d);
    for (int i = 0; i < 4; ++i)
        wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
    auto* seite = dynamic_cast<CDimPage*>(wizard->GetActivePage());
    if (!seite) {
        state.SkipWithError("the last page is not the dimensioning page");
    } else {
        auto* sole = seite->item<QAbstractButton>(CDimPage::IDC_SOLE);
        auto* liste = seite->item<QListWidget>(CDimPage::IDC_WPUMPEN);
        for (auto _ : state) {
            sole->click();
            gefunden = liste->count();
        }
    }
    wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
    return d->result();
}
