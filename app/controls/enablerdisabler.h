#pragma once

#include <framework/colors.h>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>

// Switches groups of a dialog's controls, known by their ids, in one call: enabled or disabled
// (label controls take the enabled or disabled text colour), read-only or writable, shown or
// hidden.
class CEnablerDisabler {
public:
    CEnablerDisabler(fw::ColorRef disabledColour, fw::ColorRef enabledColour);
    virtual ~CEnablerDisabler() = default;

    void SetDialog(QWidget* dialog);

    void AddEnableID(unsigned int id) { m_enable.append(id); }
    void AddDisableID(unsigned int id) { m_disable.append(id); }
    void AddReadOnlyID(unsigned int id) { m_readOnly.append(id); }
    void AddShowID(unsigned int id) { m_show.append(id); }
    void AddHideID(unsigned int id) { m_hide.append(id); }

    void Enable(bool enable);
    void SetReadOnly(bool readOnly);
    void Show(bool show);

private:
    bool hasDialog() const { return !m_dialog.isNull(); }
    void enableList(const QList<unsigned int>& ids, bool enable);

    QPointer<QWidget> m_dialog;
    QList<unsigned int> m_enable;
    QList<unsigned int> m_disable;
    QList<unsigned int> m_readOnly;
    // Switched opposite to the read-only list; nothing adds to it.
    QList<unsigned int> m_writable;
    QList<unsigned int> m_show;
    QList<unsigned int> m_hide;
    fw::ColorRef m_disabledColour;
    fw::ColorRef m_enabledColour;
};

// Enables or disables the window's control with the id; nothing when either is missing.
void EnableDlgItem(QWidget* window, int id, bool enable);
// Shows (any value but 0) or hides (0) the window's control with the id; nothing when either is
// missing.
void ShowDlgItem(QWidget* window, int id, int show);
