/*
 * Asks for a name in a modal dialog that ends with OK only when NamensMangel finds nothing wrong.
 * The constructor builds and connects the controls but leaves them without texts; DoModal fills
 * them before it runs the dialog. Each change of the edit then passes through OnUpdateName, which
 * cleans the text, keeps m_strName in step with it and switches the OK button.
 */
#include "namedlg.h"

#include "globerror.h"
#include "texthelpers.h"

#include <framework/connect.h>
#include <framework/controlid.h>
#include <framework/ui.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace tsmglob {

CNameDlg::CNameDlg(const CTsmString& prompt, QWidget* parent) : QDialog(parent), m_strPrompt(prompt)
{
    auto* label = new QLabel(this);
    fw::setControlId(label, IDC_NAME_LABEL);
    m_editName = new QLineEdit(this);
    fw::setControlId(m_editName, IDC_NAME);
    label->setBuddy(m_editName);
    auto* prompter = new QLabel(this);
    fw::setControlId(prompter, IDC_PROMPT);
    prompter->setWordWrap(true);
    m_btnOK = new QPushButton(this);
    fw::setControlId(m_btnOK, IDC_OK);
    m_btnOK->setDefault(true);
    auto* cancel = new QPushButton(this);
    fw::setControlId(cancel, IDC_CANCEL);

    auto* fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(m_editName, 0, 1);
    fields->addWidget(prompter, 1, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    setMinimumWidth(380);

    fw::connect(m_editName, &QLineEdit::textChanged, this, [this] { OnUpdateName(); });
    fw::connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    fw::connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

CNameDlg::~CNameDlg() = default;

int CNameDlg::DoModal()
{
    OnInitDialog();
    return fw::Ui::instance().runModal(this);
}

int CNameDlg::OnInitDialog()
{
    CTsmString caption;
    caption.LoadStringW(txt::EnterNewName);
    setWindowTitle(caption);
    CTsmString::setItemText(this, IDC_NAME_LABEL, txt::Name);
    CTsmString::setItemText(this, IDC_OK, txt::Ok);
    CTsmString::setItemText(this, IDC_CANCEL, txt::Cancel);
    DoDataExchange(false);
    // Needed for an empty initial name: setting an empty text on an empty edit sends no
    // textChanged, so OnUpdateName would not disable the button.
    m_btnOK->setEnabled(!m_strName.isEmpty());
    m_editName->setFocus();
    return 1;
}

void CNameDlg::DoDataExchange(bool save)
{
    if (save) {
        // The edit takes no more than the longest name, so the length check cannot fail here.
        m_strName = m_editName->text().left(kMaxNameLength);
        return;
    }
    // The limit comes before the text so that setText cuts an initial name that is too long. The
    // change also reaches OnUpdateName, which cleans an initial name like a typed one.
    m_editName->setMaxLength(kMaxNameLength);
    m_editName->setText(m_strName);
    fw::setControlText(fw::controlById(this, IDC_PROMPT), m_strPrompt);
}

void CNameDlg::OnUpdateName()
{
    // Writing the text back raises the notification again; this pass does all the work.
    if (m_bInUpdate)
        return;
    const QScopedValueRollback<bool> guard(m_bInUpdate, true);

    m_strName = m_editName->text();
    qsizetype blanks = 0;
    while (blanks < m_strName.size() && m_strName.at(blanks).isSpace())
        ++blanks;
    // A text of blanks alone becomes empty here, which disables OK below.
    if (blanks > 0) {
        m_strName.remove(0, blanks);
        m_editName->setText(m_strName);
        m_editName->setCursorPosition(static_cast<int>(m_strName.size()));
    }
    for (const QChar c : {QChar(u';'), QChar(u'\\')}) {
        // One character replaces one, so the positions stay valid: "a;b;c" becomes "a_b;c", then
        // "a_b_c", with the cursor at 4, behind the last replacement.
        for (qsizetype pos = m_strName.indexOf(c); pos >= 0; pos = m_strName.indexOf(c, pos + 1)) {
            m_strName[pos] = u'_';
            m_editName->setText(m_strName);
            m_editName->setCursorPosition(static_cast<int>(pos + 1));
        }
    }
    m_btnOK->setEnabled(!m_strName.isEmpty());
}

void CNameDlg::OnOK()
{
    DoDataExchange(true);
    // A name the library file cannot hold is refused with its reason; the dialog stays at it.
    if (const unsigned int mangel = NamensMangel(m_strName)) {
        GlobalMessageBox(mangel, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION, this);
        m_editName->setFocus();
        return;
    }
    done(fw::IDOK);
}

// QDialog also calls this for Escape and for closing the window. m_strName still holds the typed
// text afterwards, so only the result code tells a cancelled dialog from an accepted one.
void CNameDlg::reject()
{
    done(fw::IDCANCEL);
}

} // namespace tsmglob
