#pragma once

#include <framework/propertypage.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QBoxLayout;

namespace fw {
class DataExchange;
}

// What every page of the program options shares: its tab caption and help topic; the options
// read into the members and the label texts set when the page is first shown; the Apply button
// enabled by the user's changes; the question before options are reset at once.
class COptsPage : public fw::PropertyPage {
public:
    COptsPage(int templateId, unsigned int captionId, const QString& helpTopic);

    void ShowHelp() override;

protected:
    bool OnInitDialog() override;
    // Reads the options the page shows into its members.
    virtual void LiesOptionen() = 0;
    // Sets the language texts of the labels.
    virtual void SetzeTexte() = 0;

    // The members into the controls; the edits' change notices this raises are no change.
    void Anzeigen();
    // The reset button at the foot of the page: after the question, which the user must answer
    // with Yes, the options' keys leave the library file at once and the options read their
    // defaults again; neuLesen takes them into the members, which the controls then show.
    void ZuruecksetzenKnopf(QBoxLayout* page, int id, std::initializer_list<uint16_t> optionen,
                            std::function<void()> neuLesen);
    // A program chosen in the file dialog, starting in the home folder; empty when cancelled.
    QString WaehleProgrammDatei(unsigned int titleId);
    // A long option that an unsigned field shows; a negative value shows as 0.
    static uint32_t LiesUnsigned(uint16_t id);
    // A whole number that an unsigned field held, as a long option.
    static void SetzeUnsigned(uint16_t id, uint32_t value);

    // A drop-down list that selects the first entry beginning with the stored text; read back,
    // a list without a selection leaves the text as it was, so a value the list does not offer
    // is kept rather than emptied.
    static void ddxListeOhneVerlust(fw::DataExchange& dx, int id, QString& value);

private:
    void MeldeAenderungen();

    bool m_bAnzeigen = false;
};
