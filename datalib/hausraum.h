#pragma once

#include "tsmstring.h"

#include <cstdint>

// The sun protection of a room's windows.
enum TSonnenschutz : int32_t {
    SonnenschutzKein = 0,
    SonnenschutzInnen = 1,
    SonnenschutzZwischen = 2,
    SonnenschutzAussen = 3,
};

// One room of a house: its name (the language text of its index), persons, window and ceiling
// areas, window direction (0 north, clockwise in steps of 45 degrees to 7 north-west) and sun
// protection. Stored as "index#persons#window area#direction#shading#ceiling area#".
class CHausRaum {
public:
    // The defaults: index 0, 4 persons, window area 2, ceiling area 20, direction 4 (south), no
    // sun protection.
    CHausRaum();
    virtual ~CHausRaum();
    CHausRaum(const CHausRaum&) = default;
    CHausRaum& operator=(const CHausRaum&) = default;

    // An index without a room name raises error 3162 and changes nothing.
    void setDaten(int index, unsigned int personen, float fensterFlaeche, int fensterRichtung,
                  TSonnenschutz beschattung, float deckenFlaeche);
    // Reads the text form field by field; a missing or empty field takes its default (an empty
    // direction reads as 0). A number that is not finite raises error 3105; an index without a
    // room name raises error 3162; either changes nothing.
    void setDaten(const CTsmString& text);
    // "0#4#2.0#4#0#20.0#"
    void getDaten(CTsmString& text) const;

    const CTsmString& getName() const { return m_strName; }
    int getIndex() const { return m_iIndex; }
    unsigned int getPersonen() const { return m_uiPersonen; }
    float getFensterFlaeche() const { return m_fFensterFlaeche; }
    float getDeckenFlaeche() const { return m_fDeckenFlaeche; }
    int getFensterRichtung() const { return m_iFensterRichtung; }
    TSonnenschutz getBeschattung() const { return m_eBeschattung; }

    // Index 0 or more, both areas 0 or more, direction 0 to 7, shading 0 to 3.
    bool isValid() const;

    // The language-text ids of the room names (index 0 to 9), the window directions (0 to 7) and
    // the kinds of sun protection (0 to 3); any other value raises error 3162.
    static unsigned int getNameIDS(int index);
    static unsigned int getRichtungIDS(int richtung);
    static unsigned int getSonnenschutzIDS(int beschattung);

private:
    CTsmString m_strName;
    int32_t m_iIndex = 0;
    unsigned int m_uiPersonen = 4;
    float m_fFensterFlaeche = 2.0f;
    float m_fDeckenFlaeche = 20.0f;
    int32_t m_iFensterRichtung = 4;
    TSonnenschutz m_eBeschattung = SonnenschutzKein;
};
