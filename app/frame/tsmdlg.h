#pragma once

#include <datalib/tsmstring.h>
#include <framework/dialog.h>

#include <functional>

class QVBoxLayout;

// A modal dialog on a template whose caption and OK-button text are given when it is made (the
// storage-type sketches of the hot-water page). The layouts of its templates are registered by
// the code that owns them.
class CTsmDlg : public fw::Dialog {
    Q_OBJECT
public:
    using Layout = std::function<void(CTsmDlg& dialog, QVBoxLayout* layout)>;

    CTsmDlg(unsigned int templateId, const CTsmString& caption, const CTsmString& buttonText,
            QWidget* parent = nullptr);

    // Registers the controls of a template.
    static void RegisterLayout(unsigned int templateId, Layout layout);
    // Adds a control of the template under its id.
    QWidget* AddControl(int id, QWidget* control) { return addControl(id, control); }

protected:
    void BuildControls() override;
    bool OnInitDialog() override;

private:
    CTsmString m_strCaption;
    CTsmString m_strButtonText;
};
