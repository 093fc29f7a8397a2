/*
 * Keeps lists of control ids and applies one yes or no to a pair of opposite lists per call: the
 * first list takes the value, the second its negation. Controls are looked up by id at each call,
 * so they may be created after their ids are added. SetDialog has to come first; without a dialog,
 * or once it has been destroyed and the guarded pointer is null, the switching methods do nothing.
 */
#include "enablerdisabler.h"

#include <framework/controlid.h>
#include <framework/label.h>

#include <QLineEdit>

CEnablerDisabler::CEnablerDisabler(fw::ColorRef disabledColour, fw::ColorRef enabledColour)
    : m_disabledColour(disabledColour), m_enabledColour(enabledColour)
{
}

void CEnablerDisabler::SetDialog(QWidget* dialog)
{
    m_dialog = dialog;
}

void CEnablerDisabler::enableList(const QList<unsigned int>& ids, bool enable)
{
    for (const unsigned int id : ids) {
        QWidget* item = fw::controlById(m_dialog, static_cast<int>(id));
        // An id without a control is skipped and the rest of the list is still switched.
        if (!item)
            continue;
        item->setEnabled(enable);
        if (auto* label = qobject_cast<fw::Label*>(item))
            label->setTextColor(enable ? m_enabledColour : m_disabledColour);
    }
}

void CEnablerDisabler::Enable(bool enable)
{
    if (!hasDialog())
        return;
    // Enable(true) enables the first list and disables the second, Enable(false) the reverse. An
    // id in both lists ends up as the second says, since that one is applied last.
    enableList(m_enable, enable);
    enableList(m_disable, !enable);
}

void CEnablerDisabler::SetReadOnly(bool readOnly)
{
    if (!hasDialog())
        return;
    const auto apply = [this](const QList<unsigned int>& ids, bool value) {
        // Only line edits have this read-only switch; ids of other controls are passed over.
        for (const unsigned int id : ids)
            if (auto* edit = qobject_cast<QLineEdit*>(fw::controlById(m_dialog, static_cast<int>(id))))
                edit->setReadOnly(value);
    };
    apply(m_readOnly, readOnly);
    apply(m_writable, !readOnly);
}

void CEnablerDisabler::Show(bool show)
{
    if (!hasDialog())
        return;
    const auto apply = [this](const QList<unsigned int>& ids, bool visible) {
        for (const unsigned int id : ids)
            if (QWidget* item = fw::controlById(m_dialog, static_cast<int>(id)))
                item->setVisible(visible);
    };
    apply(m_show, show);
    apply(m_hide, !show);
}

// Unlike enableList, this leaves the text colour of a label as it is.
void EnableDlgItem(QWidget* window, int id, bool enable)
{
    if (QWidget* item = fw::controlById(window, id))
        item->setEnabled(enable);
}

void ShowDlgItem(QWidget* window, int id, int show)
{
    if (QWidget* item = fw::controlById(window, id))
        item->setVisible(show != 0);
}
