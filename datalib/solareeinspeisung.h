#pragma once

#include <array>
#include <memory>

// The solar feed-in of one month.
struct TSolareEinspeisung {
    float fWert = 0.0f;
};

// One solar feed-in figure per month (months 0 to 11). A month of 12 or more raises error 3105.
class CSolareEinspeisung {
public:
    CSolareEinspeisung();
    virtual ~CSolareEinspeisung();
    CSolareEinspeisung(const CSolareEinspeisung&) = delete;
    CSolareEinspeisung& operator=(const CSolareEinspeisung&) = delete;

    // Deletes every month's entry.
    void init();
    // A value that is not a finite number raises error 3105 and leaves the entry as it was.
    void SetEinspeisung(unsigned short month, float wert);
    // The value, 0 when the month has no entry.
    float GetEinspeisung(unsigned short month) const;
    void DeleteEinspeisung(unsigned short month);
    // The month has an entry whose value is 0 or more.
    bool IstEinspeisungEingetragen(unsigned short month) const;

private:
    std::array<std::unique_ptr<TSolareEinspeisung>, 12> m_arrMonate;
};
