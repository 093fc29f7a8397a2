#pragma once

#include "tsmstring.h"

#include <array>
#include <cstdint>
#include <memory>

// The solar gain of one month and the temperature at which it is delivered.
struct TSolarerGewinn {
    float fTemp = 0.0f;
    float fGewinn = 0.0f;
};

// Monthly solar gains with their temperatures (months 0 to 11), stored in the library file as
// "temperature#gain#" texts. Gains are per square metre of collector area until CalcTotalGewinne
// turns them into totals. A month of 12 or more raises error 3105.
class CSolareGewinne {
public:
    explicit CSolareGewinne(int proQm);
    virtual ~CSolareGewinne();
    CSolareGewinne(const CSolareGewinne&) = delete;
    CSolareGewinne& operator=(const CSolareGewinne&) = delete;

    // Creates or overwrites the month's entry; the last argument is not used. A temperature or
    // gain that is not a finite number raises error 3105 and leaves the entry as it was.
    void SetGewinn(unsigned short month, float temp, float gewinn, int unused);
    // Reads "temperature#gain#" (the gain 0 when only the first number ends with "#"); a text
    // without any "#" deletes the month's entry.
    void SetGewinn(unsigned short month, const CTsmString& text, int unused);
    void DeleteGewinn(unsigned short month);
    // "12.50#300.00#", or an empty text when the month has no entry.
    void GetDatenString(unsigned short month, CTsmString& text) const;
    // 0 when the month has no entry.
    float GetGewinnTemp(unsigned short month) const;
    float GetGewinnWert(unsigned short month) const;
    // The month has an entry whose gain is 0 or more.
    bool IstGewinnEingetragen(unsigned short month) const;
    // The month has an entry.
    bool IstTempEingetragen(unsigned short month) const;
    int SindGewinneProQm() const { return m_iProQm; }
    // Multiplies every entered gain by the collector area; only once, while the gains are per
    // area. The area must be a finite number of 0 or more.
    void CalcTotalGewinne(float flaeche);

private:
    // The month's entry or null.
    const TSolarerGewinn* GetGewinn(unsigned short month) const;

    std::array<std::unique_ptr<TSolarerGewinn>, 12> m_arrMonate;
    int32_t m_iProQm;
};
