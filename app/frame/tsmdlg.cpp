/*
 * A dialog whose controls come from a layout function registered for its template id; registration
 * must precede BuildControls.
 */
#include "tsmdlg.h"

#include <QHash>
#include <QVBoxLayout>

namespace {
QHash<unsigned int, CTsmDlg::Layout>& layouts()
{
    // Created at first use, so registering also works during static initialisation.
    static QHash<unsigned int, CTsmDlg::Layout> l;
    return l;
}
} // namespace

CTsmDlg::CTsmDlg(unsigned int templateId, const CTsmString& caption, const CTsmString& buttonText,
                 QWidget* parent)
    : fw::Dialog(static_cast<int>(templateId), parent), m_strCaption(caption), m_strButtonText(buttonText)
{
}

void CTsmDlg::RegisterLayout(unsigned int templateId, Layout layout)
{
    // A later registration for the same id replaces the earlier one.
    layouts().insert(templateId, std::move(layout));
}

void CTsmDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    const auto it = layouts().constFind(static_cast<unsigned int>(templateId()));
    // An unregistered template or an empty function leaves the dialog with a bare layout.
    if (it != layouts().constEnd() && *it)
        (*it)(*this, layout);
}

bool CTsmDlg::OnInitDialog()
{
    fw::Dialog::OnInitDialog();
    setWindowTitle(m_strCaption);
    // A template without an OK button keeps its controls as they are.
    CTsmString::setItemText(this, fw::IDOK, m_strButtonText, false);
    UpdateData(false);
    return true;
}
