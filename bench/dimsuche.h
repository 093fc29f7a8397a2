#pragma once

#include <app/pages/dimpage.h>
#include <framework/propertysheet.h>

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>

#include <functional>

// The design assistant's sheet, shown: on to its last page, where suche chooses the brine/water
// kind (which searches the library behind the progress dialog and lists the suitable heat pumps)
// as often as it likes; then Cancel. False when the last page is not the dimensioning page.
inline bool AufDerLetztenSeite(QDialog* d,
                               const std::function<void(QAbstractButton* sole, QListWidget* liste)>& suche)
{
    auto* wizard = static_cast<fw::PropertySheet*>(d);
    for (int i = 0; i < 4; ++i)
        wizard->PressButton(fw::PropertySheet::PSBTN_NEXT);
    auto* seite = dynamic_cast<CDimPage*>(wizard->GetActivePage());
    if (seite)
        suche(seite->item<QAbstractButton>(CDimPage::IDC_SOLE),
              seite->item<QListWidget>(CDimPage::IDC_WPUMPEN));
    wizard->PressButton(fw::PropertySheet::PSBTN_CANCEL);
    return seite != nullptr;
}

// As above, where every iteration of the state searches; gefunden receives the number listed; the
// dialog's result is returned.
inline int SucheAufDerLetztenSeite(benchmark::State& state, QDialog* d, int& gefunden)
{
    const bool seite = AufDerLetztenSeite(d, [&](QAbstractButton* sole, QListWidget* liste) {
        for (auto _ : state) {
            sole->click();
            gefunden = liste->count();
        }
    });
    if (!seite)
        state.SkipWithError("the last page is not the dimensioning page");
    return d->result();
}
