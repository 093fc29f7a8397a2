#pragma once

#include "userexception.h"

#include <QString>

#include <cstdint>

class QWidget;

// The data exchange between a form's members and its controls. Each function moves one member to
// its control (loading) or validates the control's text and stores it (saving). A refused field
// shows the framework's message through the UI service, naming the field when the form knows its
// name (Form::fieldName), gets the focus and ends the exchange with DataExchangeFailure; its member
// keeps its value. A numeric field with a range in the form's table (Form::setFieldRanges) is
// tested against it, and any refusal of it states the range. A numeric field that the form hides or
// disables (itself or by a control around it) is not read when saving: the user can neither see
// nor change it, so its member keeps its value. Numbers are read and written with the C locale's
// point; a typed comma counts as the point.
namespace fw {

class Form;

// The end of an exchange at a refused field (its box was shown).
class DataExchangeFailure : public UserException {
public:
    using UserException::UserException;
};

class DataExchange {
public:
    DataExchange(Form& form, bool saveAndValidate);

    const bool m_bSaveAndValidate;
    Form& form() const { return m_form; }

    // The control of the id, remembered as the field being exchanged; a form without it is a
    // programming error.
    QWidget* PrepareCtrl(int id);
    // Shows text as the refusal of the current field, after the field's name, gives the field the
    // focus and throws.
    [[noreturn]] void Fail(const QString& text);

private:
    Form& m_form;
    QWidget* m_field = nullptr;
    int m_fieldId = 0;
};

// Edits (and the edit of a combo box): text, numbers, numbers within a range, text of limited
// length.
void ddxText(DataExchange& dx, int id, QString& value);
void ddxText(DataExchange& dx, int id, QString& value, int maxChars);
void ddxText(DataExchange& dx, int id, int32_t& value);
void ddxText(DataExchange& dx, int id, int32_t& value, int32_t min, int32_t max);
void ddxText(DataExchange& dx, int id, uint32_t& value);
void ddxText(DataExchange& dx, int id, uint32_t& value, uint32_t min, uint32_t max);
void ddxText(DataExchange& dx, int id, float& value);
void ddxText(DataExchange& dx, int id, float& value, float min, float max);
void ddxText(DataExchange& dx, int id, double& value);
void ddxText(DataExchange& dx, int id, double& value, double min, double max);

// Check boxes: 0 unchecked, 1 checked, 2 undetermined.
void ddxCheck(DataExchange& dx, int id, int& state);
// Radio groups, by the id of their first button: the index of the checked button, -1 for none.
void ddxRadio(DataExchange& dx, int firstId, int& index);

// Combo boxes: the selected index (-1 for none); the text, loaded by selecting the first entry
// that begins with it (case-insensitive) or, exactly, the entry equal to it. An editable box that
// holds no such entry shows the text in its edit; a drop-down list keeps its selection. An empty
// text leaves a drop-down list without a selection.
void ddxCBIndex(DataExchange& dx, int id, int& index);
void ddxCBString(DataExchange& dx, int id, QString& value);
void ddxCBStringExact(DataExchange& dx, int id, QString& value);

// List boxes, as combo boxes.
void ddxLBIndex(DataExchange& dx, int id, int& index);
void ddxLBString(DataExchange& dx, int id, QString& value);
void ddxLBStringExact(DataExchange& dx, int id, QString& value);

// The number texts that the exchange writes: integers as "%d"/"%u", floats with 6 and doubles
// with 15 significant digits ("%.6g", "%.15g").
QString exchangeText(int32_t value);
QString exchangeText(uint32_t value);
QString exchangeText(float value);
QString exchangeText(double value);

} // namespace fw
