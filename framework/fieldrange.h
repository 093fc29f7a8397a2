#pragma once

namespace fw {

// A numeric field of a form: the range its data exchange accepts and the controls whose texts name
// it when a value is refused. The label names the field; the group (a group box or a heading) goes
// before it where the label alone does not say what is meant, and the unit (a label beside the
// field) after it in brackets.
struct FieldRange {
    int id = 0;
    double min = 0.0;
    double max = 0.0;
    int label = 0;
    int group = 0;
    int unit = 0;
};

} // namespace fw
