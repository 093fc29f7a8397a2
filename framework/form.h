#pragma once

#include "fieldrange.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace fw {

class DataExchange;

// Thrown for a mistake in the program's own code that tests must catch (a control id used twice
// in one form, a control that a data exchange names but the form lacks).
class ProgrammingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What dialogs and property pages share. A form lays out its controls in code, once, the first
// time its window is created (BuildControls), registering each under its numeric control id; ids
// are unique within the form, and look-ups never reach into another form nested inside it. The
// form moves its members to and from the controls through the data exchange (DoDataExchange,
// UpdateData) and opens its help topic.
class Form {
public:
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The resource template the form stands for (0 for none).
    int templateId() const { return m_templateId; }
    // Whether the window exists: the controls are built and the form was initialised.
    bool hasWindow() const { return m_hasWindow; }
    QWidget* formWidget() const { return m_widget; }
    // The size the form's layout asks for. A form without a window builds its controls for the
    // measure and throws them away again; it is not initialised, so nothing is loaded or shown.
    QSize formSizeHint();

    // The control of the id, or null.
    QWidget* GetDlgItem(int id) const;
    template <class T> T* item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    // Every registered id, in the order the controls were added.
    const QList<int>& controlIds() const { return m_order; }

    void setItemText(int id, const QString& text);
    QString itemText(int id) const;
    void enableItem(int id, bool enable = true);
    bool isItemEnabled(int id) const;
    void showItem(int id, bool show = true);
    // Whether the control itself is shown, whether or not its window is.
    bool isItemShown(int id) const;
    void focusItem(int id);
    // The radio group that starts with the button of firstId, or null.
    QButtonGroup* radioGroup(int firstId) const;

    // The ranges of the form's numeric fields; a field listed here is refused outside its range by
    // every numeric exchange, and named by its labels. A second call replaces the first.
    void setFieldRanges(std::span<const FieldRange> ranges);
    std::optional<FieldRange> fieldRange(int id) const;
    // Every registered range, in the order given.
    const QList<FieldRange>& fieldRanges() const { return m_fieldRanges; }
    // A name of its own for the field, in place of the text of its label (an empty name: none).
    void setFieldName(int id, const QString& name);
    // How a refusal names the field: its own name or its label, after its group and before its
    // unit, as shown; empty when nothing names it.
    QString fieldName(int id) const;

    // Moves the members to the controls (false) or validates the controls and stores them in the
    // members (true). A refused field shows its box, gets the focus, keeps its member unchanged and
    // ends the exchange there: the result is false. A number the form hides or disables is not read.
    bool UpdateData(bool saveAndValidate = true);

    const QString& helpTopic() const { return m_helpTopic; }
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    // The form's help topic, through the program's help (fw::showHelp).
    virtual void ShowHelp();

protected:
    Form(QWidget* widget, int templateId);

    // Registers a control under its id (0 or less: not registered, as static texts without id).
    // A second control under one id raises ProgrammingError.
    QWidget* addControl(int id, QWidget* control);
    template <class T> T* add(int id, T* control)
    {
        addControl(id, control);
        return control;
    }

    // Controls of the usual kinds, created for the form and registered under their id.
    QLabel* addLabel(int id = 0, const QString& text = {});
    QLineEdit* addEdit(int id);
    QPlainTextEdit* addMultiLineEdit(int id);
    QComboBox* addComboBox(int id, bool editable = false);
    QListWidget* addListBox(int id);
    QCheckBox* addCheckBox(int id);
    // A radio button joins the group of firstId, which starts with the button whose id it is; the
    // data exchange addresses the group by that first id.
    QRadioButton* addRadioButton(int id, int firstId);
    QPushButton* addButton(int id, const QString& text = {});
    QGroupBox* addGroupBox(int id);
    // The buttons of the ids in a row aligned right, as a dialog ends (OK, Cancel, Help).
    QHBoxLayout* addButtonRow(std::initializer_list<int> ids);

    // Notifications as the platform gives them: an edit reports every change of its text, also
    // one made by the program; a combo box or list box reports a selection the user made; a
    // button, check box or radio button a click of the user. Every handler runs in the guard.
    void onClicked(int id, std::function<void()> handler);
    void onEditChange(int id, std::function<void()> handler);
    void onSelChange(int id, std::function<void()> handler);
    void onDoubleClick(int id, std::function<void()> handler);
    void onKillFocus(int id, std::function<void()> handler);

    // Builds the controls once and initialises the form; false when the form's own initialisation
    // fails. An exception of the initialisation destroys the controls again and passes on.
    bool createWindow();
    // Throws away the controls; the form can be created again.
    void destroyWindow();

    virtual void BuildControls() = 0;
    // Default: the members are moved to the controls; true.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange& dx);
    // A button without a handler of its own was clicked.
    virtual void OnCommand(int id);

private:
    friend class DataExchange;
    friend class FormEventFilter;
    void buttonClicked(int id);

    QWidget* m_widget;
    int m_templateId;
    bool m_hasWindow = false;
    QHash<int, QPointer<QWidget>> m_controls;
    QList<int> m_order;
    QHash<int, std::function<void()>> m_clickHandlers;
    QHash<int, std::function<void()>> m_killFocusHandlers;
    QHash<int, QButtonGroup*> m_radioGroups;
    QString m_helpTopic;
    QList<FieldRange> m_fieldRanges;
    QHash<int, QString> m_fieldNames;
    // Owned by the widget; the form removes it when it goes, before its widget does.
    QPointer<QObject> m_focusFilter;
};

} // namespace fw
