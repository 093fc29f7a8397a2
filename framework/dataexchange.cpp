/*
 * Moves values between a form's members and its controls, in the direction that m_bSaveAndValidate
 * gives. Each exchange starts with PrepareCtrl, which finds the control and records it as the
 * current field, so that a later Fail can name it and give it the focus. When saving, a text is
 * parsed and tested before the member is assigned; since Fail throws, a refused field keeps its
 * member, while fields exchanged before it already hold their new values. A missing control, or
 * one of the wrong kind for a check, radio, combo or list exchange, raises ProgrammingError
 * instead.
 */
#include "dataexchange.h"

#include "controlid.h"
#include "form.h"
#include "format.h"
#include "frameworktexts.h"
#include "numbers.h"
#include "ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace fw {

DataExchange::DataExchange(Form& form, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_form(form)
{
}

QWidget* DataExchange::PrepareCtrl(int id)
{
    QWidget* w = m_form.GetDlgItem(id);
    if (!w)
        throw ProgrammingError(
            QStringLiteral("data exchange with control %1, which the form lacks").arg(id).toStdString());
    m_field = w;
    m_fieldId = id;
    return w;
}

void DataExchange::Fail(const QString& text)
{
    const QString name = m_fieldId ? m_form.fieldName(m_fieldId) : QString();
    const QString shown =
        name.isEmpty() ? text : frameworkText(FrameworkText::FieldName).arg(name) + u'\n' + text;
    Ui::instance().messageBox(m_form.formWidget(), shown, applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
    if (m_field) {
        // Focus and selection follow the box, so that the user can type over the refused text at
        // once.
        m_field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(m_field))
            edit->selectAll();
        else if (auto* box = qobject_cast<QComboBox*>(m_field); box && box->lineEdit())
            box->lineEdit()->selectAll();
    }
    throw DataExchangeFailure(shown);
}

namespace {

QString rawText(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return controlText(w);
}

// Edits are written only when the text differs, since setting an equal text would still reset the
// cursor and the undo history. A combo box that is not editable goes to setControlText, which
// selects the equal entry.
void setRawText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != text)
            e->setText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->toPlainText() != text)
            p->setPlainText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
        c->setEditText(text);
    } else {
        setControlText(w, text);
    }
}

// Blanks and tabs around a number are allowed, as the platform's scanner skips them.
QString numberText(QWidget* w)
{
    QString text = rawText(w);
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    return text;
}

// Accepts ASCII digits only; QChar::isDigit would also take the digits of other scripts.
bool isDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

std::optional<int64_t> parseInteger(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(u'-') || digits.startsWith(u'+'))
        digits = digits.mid(1);
    // Eighteen digits stay below 10^18, and int64_t reaches about 9.22 * 10^18, so the conversion
    // cannot overflow. Leading zeros count towards the eighteen, a sign does not.
    if (!isDigits(digits) || digits.size() > 18)
        return std::nullopt;
    qsizetype consumed = 0;
    const int64_t v = toLongLong(text, &consumed);
    if (consumed != text.size())
        return std::nullopt;
    return v;
}

std::optional<double> parseReal(QString text)
{
    text.replace(u',', u'.');
    if (text.isEmpty())
        return std::nullopt;
    // Digits, one point, an exponent: no hexadecimal numbers, no "inf" or "nan".
    for (QChar c : text) {
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
    }
    qsizetype consumed = 0;
    const double v = toDouble(text, &consumed);
    // A number that ends before the text does is refused as a whole, and so is a result that is
    // not finite.
    if (consumed != text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString rangeText(FrameworkText id, const QString& min, const QString& max)
{
    return frameworkText(id).arg(min, max);
}

} // namespace

QString exchangeText(int32_t value)
{
    return QString::number(value);
}

QString exchangeText(uint32_t value)
{
    return QString::number(value);
}

QString exchangeText(float value)
{
    // 0.1f widened to double is 0.100000001490116; six digits show it as 0.1. Saving reads the
    // shown text, so 1234567 appears as 1.23457e+06 and comes back as 1234570.
    return format(u"%.*g", FLT_DIG, static_cast<double>(value));
}

QString exchangeText(double value)
{
    return format(u"%.*g", DBL_DIG, value);
}

void ddxText(DataExchange& dx, int id, QString& value)
{
    QWidget* w = dx.PrepareCtrl(id);
    if (dx.m_bSaveAndValidate)
        value = rawText(w);
    else
        setRawText(w, value);
}

void ddxText(DataExchange& dx, int id, QString& value, int maxChars)
{
    QWidget* w = dx.PrepareCtrl(id);
    if (dx.m_bSaveAndValidate) {
        const QString text = rawText(w);
        // Exactly maxChars characters pass. The test is needed although loading sets a typing
        // limit, because only line edits get that limit, not combo boxes or multi-line edits.
        if (text.size() > maxChars)
            dx.Fail(frameworkText(FrameworkText::ParseStringSize).arg(maxChars));
        value = text;
    } else {
        // With the limit set before the text, a longer member is shown cut to maxChars, and the
        // next save stores the cut text.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(maxChars);
        setRawText(w, value);
    }
}

namespace {

// The range of a field: the one the exchange names, else the one of the form's table, else none.
template <class T> struct Range {
    std::optional<T> min;
    std::optional<T> max;
};

template <class T>
Range<T> rangeOf(const DataExchange& dx, int id, std::optional<T> min, std::optional<T> max)
{
    // One given bound is enough to set the form's table aside; the other side then stays open.
    if (min || max)
        return {min, max};
    if (const auto range = dx.form().fieldRange(id))
        return {static_cast<T>(range->min), static_cast<T>(range->max)};
    return {};
}

// Whether the user can see and change the field: a number the form hides or disables, for the kind
// it shows now, is not read and keeps its member.
bool inUse(const DataExchange& dx, const QWidget* w)
{
    const QWidget* form = dx.form().formWidget();
    // Both tests look only at the widgets between the field and the form, so a form that is itself
    // not shown yet or disabled does not make its fields count as unused.
    return w->isVisibleTo(form) && w->isEnabledTo(form);
}

// A side without a bound is written as the limit of the type: with only a minimum of 1, an int32_t
// field states 1 to 2147483647.
template <class T> QString boundText(std::optional<T> bound, bool lower)
{
    if (bound)
        return exchangeText(*bound);
    return exchangeText(lower ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max());
}

template <class T>
void exchangeInteger(DataExchange& dx, int id, T& value, std::optional<T> givenMin, std::optional<T> givenMax)
{
    QWidget* w = dx.PrepareCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        setRawText(w, exchangeText(value));
        return;
    }
    // Loading has already returned above, so hidden and disabled fields are still filled; only
    // saving passes them over.
    if (!inUse(dx, w))
        return;
    // Plain copies, not a structured binding: the lambda below captures them.
    const Range<T> range = rangeOf(dx, id, givenMin, givenMax);
    const std::optional<T> min = range.min, max = range.max;
    const bool ranged = min || max;
    const auto refuse = [&] {
        dx.Fail(rangeText(FrameworkText::ParseIntRange, boundText(min, true), boundText(max, false)));
    };
    constexpr bool isUnsigned = std::is_unsigned_v<T>;
    const QString text = numberText(w);
    const auto parsed = parseInteger(text);
    // The 64-bit value is compared with the limits of T before the cast: 4294967296 in a uint32_t
    // field is refused here instead of wrapping to 0. The sign test also refuses "-0" in an
    // unsigned field, which the limits alone would let through.
    if (!parsed || (isUnsigned && text.startsWith(u'-')) ||
        *parsed < int64_t(std::numeric_limits<T>::min()) ||
        *parsed > int64_t(std::numeric_limits<T>::max())) {
        // Both refusals throw, so the code below always has a parsed value. With a range, even a
        // text that is no number is answered by stating the range.
        if (ranged)
            refuse();
        dx.Fail(frameworkText(isUnsigned ? FrameworkText::ParseUInt : FrameworkText::ParseInt));
    }
    const T v = static_cast<T>(*parsed);
    if ((min && v < *min) || (max && v > *max))
        refuse();
    value = v;
}

template <class T>
void exchangeReal(DataExchange& dx, int id, T& value, std::optional<T> givenMin, std::optional<T> givenMax)
{
    QWidget* w = dx.PrepareCtrl(id);
    if (!dx.m_bSaveAndValidate) {
        setRawText(w, exchangeText(value));
        return;
    }
    if (!inUse(dx, w))
        return;
    // Plain copies, not a structured binding: the lambda below captures them.
    const Range<T> range = rangeOf(dx, id, givenMin, givenMax);
    const std::optional<T> min = range.min, max = range.max;
    const auto refuse = [&] {
        dx.Fail(rangeText(FrameworkText::ParseRealRange, boundText(min, true), boundText(max, false)));
    };
    const auto parsed = parseReal(numberText(w));
    // Tested before the cast, because a value such as 1e39 lies outside float and converting it
    // would be undefined.
    if (!parsed || std::fabs(*parsed) > double(std::numeric_limits<T>::max())) {
        if (min || max)
            refuse();
        dx.Fail(frameworkText(FrameworkText::ParseReal));
    }
    const T v = static_cast<T>(*parsed);
    // Compared in T, not in double: a typed 0.1 and a minimum of 0.1f round to the same float and
    // pass, whereas the double 0.1 lies just below 0.1f and would be refused.
    if ((min && v < *min) || (max && v > *max))
        refuse();
    value = v;
}

} // namespace

void ddxText(DataExchange& dx, int id, int32_t& value)
{
    exchangeInteger<int32_t>(dx, id, value, std::nullopt, std::nullopt);
}

// The bounds are inclusive and take the place of the form's table for this field.
void ddxText(DataExchange& dx, int id, int32_t& value, int32_t min, int32_t max)
{
    exchangeInteger<int32_t>(dx, id, value, min, max);
}

void ddxText(DataExchange& dx, int id, uint32_t& value)
{
    exchangeInteger<uint32_t>(dx, id, value, std::nullopt, std::nullopt);
}

void ddxText(DataExchange& dx, int id, uint32_t& value, uint32_t min, uint32_t max)
{
    exchangeInteger<uint32_t>(dx, id, value, min, max);
}

void ddxText(DataExchange& dx, int id, float& value)
{
    exchangeReal<float>(dx, id, value, std::nullopt, std::nullopt);
}

void ddxText(DataExchange& dx, int id, float& value, float min, float max)
{
    exchangeReal<float>(dx, id, value, min, max);
}

void ddxText(DataExchange& dx, int id, double& value)
{
    exchangeReal<double>(dx, id, value, std::nullopt, std::nullopt);
}

void ddxText(DataExchange& dx, int id, double& value, double min, double max)
{
    exchangeReal<double>(dx, id, value, min, max);
}

void ddxCheck(DataExchange& dx, int id, int& state)
{
    auto* box = qobject_cast<QCheckBox*>(dx.PrepareCtrl(id));
    if (!box)
        throw ProgrammingError(QStringLiteral("control %1 is no check box").arg(id).toStdString());
    if (dx.m_bSaveAndValidate) {
        state = box->checkState() == Qt::Checked ? 1 : (box->checkState() == Qt::PartiallyChecked ? 2 : 0);
        return;
    }
    // Signals stay blocked so that loading does not run handlers connected to the box. A state
    // other than 1 or 2 unchecks it.
    const QSignalBlocker block(box);
    if (state == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    } else {
        box->setCheckState(state == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void ddxRadio(DataExchange& dx, int firstId, int& index)
{
    // Called for its effect: it records the first button as the current field and throws when the
    // form lacks it.
    dx.PrepareCtrl(firstId);
    QButtonGroup* group = dx.form().radioGroup(firstId);
    if (!group)
        throw ProgrammingError(QStringLiteral("control %1 starts no radio group").arg(firstId).toStdString());
    const auto buttons = group->buttons();
    if (dx.m_bSaveAndValidate) {
        index = -1;
        for (qsizetype i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                index = static_cast<int>(i);
        return;
    }
    // An index outside the group leaves no button checked.
    group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // during the loop. With three buttons, an index of 5 or -1 then unchecks all of them.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const QSignalBlocker block(buttons[i]);
        buttons[i]->setChecked(i == index);
    }
    group->setExclusive(true);
}

namespace {

QComboBox* comboOf(DataExchange& dx, int id)
{
    auto* box = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!box)
        throw ProgrammingError(QStringLiteral("control %1 is no combo box").arg(id).toStdString());
    return box;
}

QListWidget* listOf(DataExchange& dx, int id)
{
    auto* box = qobject_cast<QListWidget*>(dx.PrepareCtrl(id));
    if (!box)
        throw ProgrammingError(QStringLiteral("control %1 is no list box").arg(id).toStdString());
    return box;
}

// Case is ignored even for an exact match, and the first match wins: as a prefix, "ab" finds "Abc"
// if it stands before "abd".
int findEntry(const QStringList& entries, const QString& text, bool exact)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const bool match = exact ? entries[i].compare(text, Qt::CaseInsensitive) == 0
                                 : entries[i].startsWith(text, Qt::CaseInsensitive);
        if (match)
            return static_cast<int>(i);
    }
    return -1;
}

QStringList comboEntries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

QStringList listEntries(const QListWidget* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->item(i)->text();
    return entries;
}

void selectComboText(QComboBox* box, const QString& value, bool exact)
{
    // An empty text selects nothing (it would be the prefix of every entry).
    const int i = value.isEmpty() ? -1 : findEntry(comboEntries(box), value, exact);
    const QSignalBlocker block(box);
    if (value.isEmpty() && !box->isEditable()) {
        box->setCurrentIndex(-1);
        return;
    }
    // Selecting an entry puts its full text into an editable box too: by prefix, a member "Stan"
    // selects "Standard", and the next save stores "Standard".
    if (i >= 0)
        box->setCurrentIndex(i);
    else if (box->isEditable())
        box->setEditText(value);
}

void selectListRow(QListWidget* box, int row)
{
    // Signals are not blocked here, unlike for the combo boxes. The property is true while the row
    // changes, so that a handler can tell this selection from the user's.
    box->setProperty("tsmProgramSelection", true);
    if (row < 0)
        box->clearSelection();
    box->setCurrentRow(row);
    box->setProperty("tsmProgramSelection", false);
}

} // namespace

void ddxCBIndex(DataExchange& dx, int id, int& index)
{
    QComboBox* box = comboOf(dx, id);
    if (dx.m_bSaveAndValidate) {
        index = box->currentIndex();
        return;
    }
    const QSignalBlocker block(box);
    // An index outside the entries, such as 3 in a box of three, leaves nothing selected.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void ddxCBString(DataExchange& dx, int id, QString& value)
{
    QComboBox* box = comboOf(dx, id);
    if (dx.m_bSaveAndValidate)
        value = box->currentText();
    else
        selectComboText(box, value, false);
}

void ddxCBStringExact(DataExchange& dx, int id, QString& value)
{
    QComboBox* box = comboOf(dx, id);
    if (dx.m_bSaveAndValidate)
        value = box->currentText();
    else
        selectComboText(box, value, true);
}

void ddxLBIndex(DataExchange& dx, int id, int& index)
{
    QListWidget* box = listOf(dx, id);
    if (dx.m_bSaveAndValidate)
        index = box->currentRow();
    else
        selectListRow(box, index >= 0 && index < box->count() ? index : -1);
}

void ddxLBString(DataExchange& dx, int id, QString& value)
{
    QListWidget* box = listOf(dx, id);
    if (dx.m_bSaveAndValidate) {
        value = box->currentItem() ? box->currentItem()->text() : QString();
        return;
    }
    const int row = findEntry(listEntries(box), value, false);
    // Without a match the selection stays as it was; passing the -1 on to selectListRow would
    // clear it.
    if (row >= 0)
        selectListRow(box, row);
}

void ddxLBStringExact(DataExchange& dx, int id, QString& value)
{
    QListWidget* box = listOf(dx, id);
    if (dx.m_bSaveAndValidate) {
        value = box->currentItem() ? box->currentItem()->text() : QString();
        return;
    }
    const int row = findEntry(listEntries(box), value, true);
    if (row >= 0)
        selectListRow(box, row);
}

} // namespace fw
