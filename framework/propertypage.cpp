#include "propertypage.h"

#include "dialog.h"
#include "propertysheet.h"
#include "ui.h"

namespace fw {

PropertyPage::PropertyPage(int templateId, QWidget* parent) : QWidget(parent), Form(this, templateId) {}

PropertyPage::~PropertyPage()
{
    if (m_sheet)
        m_sheet->forgetPage(this);
}

void PropertyPage::setCaption(const QString& caption)
{
    m_caption = caption;
    if (m_sheet)
        m_sheet->updateTabText(this);
}

void PropertyPage::SetModified(bool changed)
{
    m_changed = changed;
    if (m_sheet)
        m_sheet->updateApply();
}

bool PropertyPage::OnSetActive()
{
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool PropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool PropertyPage::OnApply()
{
    OnOK();
    return true;
}

void PropertyPage::OnOK() {}

void PropertyPage::OnCancel() {}

bool PropertyPage::OnQueryCancel()
{
    return true;
}

int PropertyPage::OnWizardBack()
{
    return 0;
}

int PropertyPage::OnWizardNext()
{
    return 0;
}

bool PropertyPage::OnWizardFinish()
{
    return true;
}

void PropertyPage::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        OnOK();
        break;
    case IDCANCEL:
        OnCancel();
        break;
    case IDHELP:
    case ID_HELP:
        ShowHelp();
        break;
    default:
        break;
    }
}

bool PropertyPage::ensureWindow()
{
    if (hasWindow())
        return true;
    m_firstSetActive = true;
    return createWindow();
}

} // namespace fw
