#pragma once

#include "tsmstring.h"
#include "tsmwerteliste.h"

#include <QList>

#include <cstdint>

// An array of 16-bit data ids.
using CWordArray = QList<uint16_t>;

// The base of every model backed by a record of the library file. The data provider fills it by
// section name: it asks for the data ids the model uses and hands it the filled record, whose
// values the model shares with the provider's cache.
class IDatenConsumer {
public:
    IDatenConsumer() = default;
    // The record's values are shared with the provider's cache and stay there.
    virtual ~IDatenConsumer() = default;

    // Adds every data id the model reads or writes.
    virtual void GetDatenIDs(CWordArray& ids) = 0;
    // Takes the filled record (as a rule by its shallow copy) and derives the model's state.
    virtual void init(CTsmwerteListe& record) = 0;
    // The record's name: the model's section.
    virtual const CTsmString& getConsumerName() const { return m_Werte.getName(); }

    CTsmString getName() const { return m_Werte.getName(); }
    // Named and holding at least one value: the test every record-backed model uses.
    bool istInitialisiert() const { return !m_Werte.getName().isEmpty() && !m_Werte.IsEmpty(); }

    // Shares the other consumer's values and name.
    IDatenConsumer& operator=(const IDatenConsumer& other);

protected:
    IDatenConsumer(const IDatenConsumer&) = delete;

    CTsmwerteListe m_Werte;
};
