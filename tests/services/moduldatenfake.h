/*
 * Stands in for the record service while a test runs: constructing the object registers it with
 * IModulDaten, and destroying it sets that instance back to null. Tests fill sections through add,
 * and the code under test reaches the same records through getWerte. Nothing is written to a file;
 * a save leaves a text line in the public log.
 */
#pragma once

#include <app/services/moduldaten.h>

#include <datalib/tsmwerteliste.h>

#include <QStringList>

#include <map>
#include <memory>

namespace modtest {

// Records of sections kept in memory; every save and reset is logged.
class FakeModulDaten : public IModulDaten {
public:
    FakeModulDaten() { IModulDaten::setInstance(this); }
    ~FakeModulDaten() override { IModulDaten::setInstance(nullptr); }

    void add(const CTsmString& section, TKorvexDatenID id, const CTsmVariant& value)
    {
        auto& record = m_records[section];
        if (!record)
            record = std::make_unique<CTsmwerteListe>(section);
        auto wert = std::make_shared<CTsmwert>(value.GetTsmType());
        wert->init(value);
        record->SetAt(id, wert);
    }

    CTsmwerteListe& getWerte(const CTsmString& section) override
    {
        // operator[] inserts a null pointer for an unknown section, so the record must be created
        // before it is dereferenced.
        auto& record = m_records[section];
        if (!record)
            record = std::make_unique<CTsmwerteListe>(section);
        return *record;
    }
    void resetWerte(const CTsmString& section) override
    {
        log << "reset " + section;
        getWerte(section).reset();
    }
    void save(const CTsmwerteListe& record, bool flush) override
    {
        log << QString("save %1 %2").arg(record.getName()).arg(flush);
    }
    void save(const CTsmString& section, TKorvexDatenID id, CTsmwert& value, bool flush) override
    {
        log << QString("save %1 %2 %3 %4").arg(section).arg(id).arg(value.toString()).arg(flush);
        value.change();
    }

    QStringList log;

private:
    std::map<CTsmString, std::unique_ptr<CTsmwerteListe>> m_records;
};

} // namespace modtest
