#pragma once

#include <QList>

namespace fw {
class Form;
}

// A group of controls shown or hidden together: the controls of the first list follow the group's
// show command, those of the second list do the opposite.
class CPropertyGroup {
public:
    // The show commands of the platform.
    enum : int { SW_HIDE = 0, SW_SHOW = 5 };

    CPropertyGroup() = default;
    virtual ~CPropertyGroup() = default;

    // Applies the show command to the dialog's controls; controls the dialog lacks are skipped. A
    // null dialog is error 0.
    void Apply(fw::Form* dialog) const;

    QList<unsigned int> m_Folgen;
    QList<unsigned int> m_Gegen;
    int m_nShow = SW_SHOW;
};
