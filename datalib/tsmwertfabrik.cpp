/*
 * Makes values from the rows of the data id table: createWert picks the default by the row's type,
 * and vorlage keeps one finished value per id in a vector indexed by id. The soil name is static
 * and stays empty until an init() has run, so that must come before string values are made. init()
 * also drops the kept values, which ends the references vorlage returned.
 */
#include "tsmwertfabrik.h"

#include "globerror.h"

#include <algorithm>

CTsmString CTsmwertFabrik::m_strStdBoden;
std::vector<std::unique_ptr<CTsmwert>> CTsmwertFabrik::m_vorlagen;

void CTsmwertFabrik::init()
{
    // The standard soil may be named anew: values are made afresh.
    m_vorlagen.clear();
    CTsmString name;
    name.LoadStringW(txt::GravelAverageWet);
    name += QChar(u'_');
    name += txt::LibraryMarker;
    m_strStdBoden = name;
}

std::unique_ptr<CTsmwert> CTsmwertFabrik::createWert(TKorvexDatenID id)
{
    const TKorvexDatenInfo* row = findDatenInfo(id);
    if (!row || row->type == TSM_EMPTY) {
        CTsmString detail;
        detail.Format(u"CTsmwertFabrik::createWert: %i", static_cast<int>(id));
        ThrowGlobError(txt::SwitchWrong, detail);
    }
    CTsmVariant def;
    switch (row->type) {
    case TSM_FLOAT:
        def = row->floatDefault;
        break;
    case TSM_STRING:
        def = row->standardSoilDefault ? m_strStdBoden : CTsmString(QStringLiteral(""));
        break;
    case TSM_UINT:
        def = static_cast<unsigned int>(row->intDefault);
        break;
    case TSM_INT:
        def = row->intDefault;
        break;
    case TSM_BOOL:
        def = row->intDefault != 0;
        break;
    default:
        ThrowGlobError(txt::SwitchWrong, u"CTsmwertFabrik::createWert");
    }
    auto value = std::make_unique<CTsmwert>(row->type);
    // This sets the default only. defval() below copies it to the current value and the original,
    // so a new value starts out unchanged.
    value->setDefault(def);
    value->setPersistent(row->persistent);
    value->defval();
    return value;
}

const CTsmwert& CTsmwertFabrik::vorlage(TKorvexDatenID id)
{
    const auto index = static_cast<size_t>(std::max<int>(id, 0));
    if (index >= m_vorlagen.size() || !m_vorlagen[index]) {
        // Made before the vector grows, so an id that throws leaves the kept values as they were.
        // Growing moves only the pointers, and references returned earlier stay valid.
        std::unique_ptr<CTsmwert> wert = createWert(id);
        if (index >= m_vorlagen.size())
            m_vorlagen.resize(index + 1);
        m_vorlagen[index] = std::move(wert);
    }
    return *m_vorlagen[index];
}
