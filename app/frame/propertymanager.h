#pragma once

#include "propertygroup.h"

#include <cstdint>
#include <map>
#include <memory>

namespace fw {
class Form;
}

// The application's control groups by id: pages apply a group when they become active, and the
// extended mode of the options shows or hides every group at once.
class CPropertyManager {
public:
    CPropertyManager() = default;
    virtual ~CPropertyManager() = default;
    CPropertyManager(const CPropertyManager&) = delete;
    CPropertyManager& operator=(const CPropertyManager&) = delete;

    // Enters a group under the id; the manager owns it.
    void SetGroup(uint16_t id, std::unique_ptr<CPropertyGroup> group);
    // Applies the group of the id to the dialog: 0 for an id without a group (nothing changes), 1
    // otherwise. A group entered as null is error 0.
    int ApplyGroup(uint16_t id, fw::Form* dialog);
    // Every group is shown for a mode above 0 and hidden otherwise.
    void SetExMode(int32_t mode);
    // The extended mode of the options (OPT_ExMode).
    int32_t GetExMode() const;

private:
    std::map<uint16_t, std::unique_ptr<CPropertyGroup>> m_Gruppen;
};
