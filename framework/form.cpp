/*
 * Builds the controls of a dialog or page, finds them by numeric id and routes their notifications
 * to handlers. createWindow runs BuildControls, which registers controls through the add
 * functions, and then OnInitDialog, which by default fills them through UpdateData. Clicks go
 * through buttonClicked to the handler of the id or else to OnCommand; loss of focus goes through
 * one shared event filter. destroyWindow empties the tables and deletes the widget's children, so
 * that the form can be built again.
 */
#include "form.h"

#include "connect.h"
#include "controlid.h"
#include "dataexchange.h"
#include "help.h"
#include "textlabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace fw {

// Reports the loss of focus of controls that asked for it.
class FormEventFilter : public QObject {
public:
    explicit FormEventFilter(Form& form) : QObject(form.formWidget()), m_form(form) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                // The handler is looked up at each event, so one replaced through onKillFocus
                // takes effect at once.
                const auto it = m_form.m_killFocusHandlers.constFind(controlId(w));
                if (it != m_form.m_killFocusHandlers.constEnd() && *it)
                    guard(*it);
            }
        }
        // The event goes on to the control, which needs it for its own focus handling.
        return false;
    }

private:
    // The filter belongs to the widget but refers to the form, so it must not outlast the form;
    // the form's destructor deletes it.
    Form& m_form;
};

Form::Form(QWidget* widget, int templateId) : m_widget(widget), m_templateId(templateId)
{
    markControlScope(widget);
}

Form::~Form()
{
    // The widget outlives the form's handlers: a focus change while it closes must not reach them.
    delete m_focusFilter.data();
}

QWidget* Form::GetDlgItem(int id) const
{
    const auto it = m_controls.constFind(id);
    // A registered control that was deleted meanwhile also gives null, because the table holds
    // guarded pointers.
    return it == m_controls.constEnd() ? nullptr : it->data();
}

void Form::setItemText(int id, const QString& text)
{
    setControlText(GetDlgItem(id), text);
}

QString Form::itemText(int id) const
{
    return controlText(GetDlgItem(id));
}

void Form::enableItem(int id, bool enable)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

bool Form::isItemEnabled(int id) const
{
    const QWidget* w = GetDlgItem(id);
    // Parents count too: a control inside a disabled group box is reported as disabled.
    return w && w->isEnabled();
}

void Form::showItem(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

bool Form::isItemShown(int id) const
{
    const QWidget* w = GetDlgItem(id);
    return w && !w->isHidden();
}

void Form::focusItem(int id)
{
    if (QWidget* w = GetDlgItem(id))
        w->setFocus(Qt::OtherFocusReason);
}

bool Form::UpdateData(bool saveAndValidate)
{
    DataExchange dx(*this, saveAndValidate);
    try {
        // The first refused field leaves the exchange by exception, so the fields after it are not
        // reached. Exceptions of other types pass on to the caller.
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

void Form::setFieldRanges(std::span<const FieldRange> ranges)
{
    // The ranges are copied, so the caller's array may go after the call.
    m_fieldRanges = QList<FieldRange>(ranges.begin(), ranges.end());
}

std::optional<FieldRange> Form::fieldRange(int id) const
{
    // If an id is listed twice, the first entry counts.
    for (const FieldRange& range : m_fieldRanges)
        if (range.id == id)
            return range;
    return std::nullopt;
}

void Form::setFieldName(int id, const QString& name)
{
    m_fieldNames.insert(id, name);
}

namespace {

// A control's text as one line: without mnemonic marks, line breaks, the blanks that pad a group's
// title and a closing colon.
QString nameText(const QWidget* control)
{
    QString text = controlText(control);
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" stands for "&", "&x" marks x.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    plain = plain.simplified();
    // "Width :  " is "Width :" after simplified(), "Width " without its colon and "Width" after
    // the last trim.
    while (plain.endsWith(u':'))
        plain.chop(1);
    return plain.trimmed();
}

} // namespace

QString Form::fieldName(int id) const
{
    const QString own = m_fieldNames.value(id);
    const auto range = fieldRange(id);
    if (!range)
        return own;
    // The field's own name replaces just the label; group and unit are still added. A group
    // "Margins", a label "&Left:" and a unit "mm" give "Margins – Left [mm]".
    QString name = !own.isEmpty() ? own : range->label ? nameText(GetDlgItem(range->label)) : QString();
    if (range->group) {
        const QString group = nameText(GetDlgItem(range->group));
        if (!group.isEmpty())
            name = name.isEmpty() ? group : group + QStringLiteral(" \u2013 ") + name;
    }
    if (range->unit) {
        const QString unit = nameText(GetDlgItem(range->unit));
        if (!unit.isEmpty())
            name = name.isEmpty() ? unit : name + QStringLiteral(" [") + unit + u']';
    }
    return name;
}

void Form::ShowHelp()
{
    showHelp(m_helpTopic);
}

QWidget* Form::addControl(int id, QWidget* control)
{
    if (!control)
        throw ProgrammingError("null control");
    // A control created inside another widget, such as a group box, keeps that parent.
    if (control->parentWidget() == nullptr)
        control->setParent(m_widget);
    if (id <= 0)
        return control;
    // An id whose control was deleted may be used again. Its old place in m_order is then dropped
    // below, so that the id is listed once, at the end.
    if (m_controls.contains(id) && m_controls.value(id))
        throw ProgrammingError(QStringLiteral("control id %1 used twice in one form").arg(id).toStdString());
    setControlId(control, id);
    m_controls.insert(id, control);
    m_order.removeAll(id);
    m_order.append(id);
    return control;
}

QLabel* Form::addLabel(int id, const QString& text)
{
    return add(id, new TextLabel(text, m_widget));
}

QLineEdit* Form::addEdit(int id)
{
    return add(id, new QLineEdit(m_widget));
}

QPlainTextEdit* Form::addMultiLineEdit(int id)
{
    auto* edit = add(id, new QPlainTextEdit(m_widget));
    // Tab moves on to the next control instead of entering a tab character in the text.
    edit->setTabChangesFocus(true);
    return edit;
}

QComboBox* Form::addComboBox(int id, bool editable)
{
    auto* box = add(id, new QComboBox(m_widget));
    box->setEditable(editable);
    // By default Qt adds the typed text to the list when Enter is pressed.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QListWidget* Form::addListBox(int id)
{
    return add(id, new QListWidget(m_widget));
}

QCheckBox* Form::addCheckBox(int id)
{
    auto* box = add(id, new QCheckBox(m_widget));
    // clicked, unlike toggled, is not sent when the program sets the state with setChecked.
    fw::connect(box, &QCheckBox::clicked, m_widget, [this, id] { buttonClicked(id); });
    return box;
}

QRadioButton* Form::addRadioButton(int id, int firstId)
{
    auto* button = add(id, new QRadioButton(m_widget));
    QButtonGroup* group = m_radioGroups.value(firstId);
    if (!group) {
        // The group is stored under the id of its first button, so that button has to come first:
        // with firstId 10, adding 11 before 10 throws.
        if (id != firstId)
            throw ProgrammingError(
                QStringLiteral("radio group %1 must start with its first button").arg(firstId).toStdString());
        group = new QButtonGroup(m_widget);
        m_radioGroups.insert(firstId, group);
    }
    // A button group is exclusive by default, so several groups can share one parent without
    // unchecking each other's buttons.
    group->addButton(button);
    fw::connect(button, &QRadioButton::clicked, m_widget, [this, id] { buttonClicked(id); });
    return button;
}

QPushButton* Form::addButton(int id, const QString& text)
{
    auto* button = add(id, new QPushButton(text, m_widget));
    // A push button in a QDialog is auto-default from the start, and Enter would press it when it
    // has the focus.
    button->setAutoDefault(false);
    fw::connect(button, &QPushButton::clicked, m_widget, [this, id] { buttonClicked(id); });
    return button;
}

QGroupBox* Form::addGroupBox(int id)
{
    return add(id, new QGroupBox(m_widget));
}

QHBoxLayout* Form::addButtonRow(std::initializer_list<int> ids)
{
    // The row has no parent yet; the layout it is added to takes it over. Its buttons start
    // without text.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (int id : ids)
        row->addWidget(addButton(id));
    return row;
}

void Form::onClicked(int id, std::function<void()> handler)
{
    // A second handler for the same id replaces the first. The id is not checked, so the handler
    // may be set before the control is added.
    m_clickHandlers.insert(id, std::move(handler));
}

void Form::onEditChange(int id, std::function<void()> handler)
{
    // textChanged also reports changes made by the program. An editable combo box is watched
    // through textEdited of its line edit instead, which reports typing alone; choosing an entry
    // is the matter of onSelChange.
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        fw::connect(e, &QLineEdit::textChanged, m_widget, std::move(handler));
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        fw::connect(p, &QPlainTextEdit::textChanged, m_widget, std::move(handler));
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        fw::connect(c->lineEdit(), &QLineEdit::textEdited, m_widget, std::move(handler));
    else
        throw ProgrammingError(QStringLiteral("control %1 is no edit").arg(id).toStdString());
}

void Form::onSelChange(int id, std::function<void()> handler)
{
    // activated comes from the user's choice, even when the current entry is chosen again.
    // itemSelectionChanged also reports selections made by code, so the list box needs a property
    // to tell them apart.
    QWidget* w = GetDlgItem(id);
    if (auto* c = qobject_cast<QComboBox*>(w))
        fw::connect(c, qOverload<int>(&QComboBox::activated), m_widget, std::move(handler));
    else if (auto* l = qobject_cast<QListWidget*>(w))
        fw::connect(l, &QListWidget::itemSelectionChanged, m_widget, [l, handler = std::move(handler)] {
            // Only what the user selects counts, as with the platform's list box.
            if (l->property("tsmProgramSelection").toBool())
                return;
            handler();
        });
    else
        throw ProgrammingError(QStringLiteral("control %1 has no selection").arg(id).toStdString());
}

void Form::onDoubleClick(int id, std::function<void()> handler)
{
    // For a push button the handler becomes its click handler: a single click runs it, and it
    // takes the place of one set with onClicked.
    QWidget* w = GetDlgItem(id);
    if (auto* l = qobject_cast<QListWidget*>(w))
        fw::connect(l, &QListWidget::itemDoubleClicked, m_widget, std::move(handler));
    else if (qobject_cast<QPushButton*>(w))
        m_clickHandlers.insert(id, std::move(handler));
    else
        throw ProgrammingError(QStringLiteral("control %1 takes no double click").arg(id).toStdString());
}

void Form::onKillFocus(int id, std::function<void()> handler)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        throw ProgrammingError(QStringLiteral("no control %1").arg(id).toStdString());
    if (!m_focusFilter)
        m_focusFilter = new FormEventFilter(*this);
    m_killFocusHandlers.insert(id, std::move(handler));
    // Installing the same filter again on a control does not double it, so a repeated call still
    // gives one notification.
    w->installEventFilter(m_focusFilter);
}

bool Form::createWindow()
{
    if (m_hasWindow)
        return true;
    try {
        BuildControls();
        // Set before the initialisation, so that formSizeHint called from there measures the
        // existing controls instead of building them a second time.
        m_hasWindow = true;
        if (!OnInitDialog()) {
            destroyWindow();
            return false;
        }
    } catch (...) {
        // This also clears up after a BuildControls that failed halfway; ids left registered would
        // make the next attempt throw.
        destroyWindow();
        throw;
    }
    return true;
}

void Form::destroyWindow()
{
    m_hasWindow = false;
    // The handler tables are emptied before the controls are deleted, so that signals sent during
    // deletion find no handler. Field ranges, field names and the help topic are kept.
    m_controls.clear();
    m_order.clear();
    m_clickHandlers.clear();
    m_killFocusHandlers.clear();
    m_radioGroups.clear();
    m_focusFilter = nullptr;
    // A copy is needed, because each deleted child takes itself out of the widget's own list.
    // Layout, button groups and focus filter are children too and go here.
    const auto children = m_widget->children();
    for (QObject* child : children)
        delete child;
}

QSize Form::formSizeHint()
{
    if (m_hasWindow)
        return m_widget->sizeHint();
    try {
        BuildControls();
    } catch (...) {
        destroyWindow();
        throw;
    }
    // The size is taken first, since destroyWindow deletes the layout that computes it.
    const QSize size = m_widget->sizeHint();
    destroyWindow();
    return size;
}

bool Form::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void Form::DoDataExchange(DataExchange&) {}

void Form::OnCommand(int) {}

void Form::buttonClicked(int id)
{
    const auto it = m_clickHandlers.constFind(id);
    // An empty function counts as no handler, and the click goes to OnCommand.
    if (it != m_clickHandlers.constEnd() && *it)
        (*it)();
    else
        OnCommand(id);
}

QButtonGroup* Form::radioGroup(int firstId) const
{
    return m_radioGroups.value(firstId);
}

} // namespace fw
