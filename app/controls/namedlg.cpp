/*
 * Asks for a name in a modal dialog and cleans it while it is typed. DoModal fills the controls
 * from m_strPrompt and m_strName and then runs the dialog. Each text change passes through
 * OnNameChange, which replaces forbidden characters, copies the text to m_strName and switches OK
 * on or off. accept makes the final check and can keep the dialog open.
 */
#include "namedlg.h"

#include <app/services/fehler.h>
#include <datalib/texthelpers.h>
#include <datalib/textids.h>
#include <framework/colors.h>
#include <framework/connect.h>
#include <framework/controlid.h>
#include <framework/ui.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Without a parent, the first main window found among the top-level windows becomes the owner. The
// widget list needs a QApplication, so without one the null parent is returned as it is.
QWidget* ownerOr(QWidget* parent)
{
    if (parent || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return parent;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w))
            return w;
    }
    return nullptr;
}

} // namespace

CNameDlg::CNameDlg(const CTsmString& prompt, int allowSlash, QWidget* parent)
    : QDialog(ownerOr(parent)), m_strPrompt(prompt), m_nAllowSlash(allowSlash)
{
    m_prompt = new QLabel(this);
    fw::setControlId(m_prompt, IDC_PROMPT);
    m_name = new QLineEdit(this);
    fw::setControlId(m_name, IDC_NAME);
    m_hint = new QLabel(this);
    fw::setControlId(m_hint, IDC_HINT);
    m_hint->setWordWrap(true);
    // A label does not paint its background colour unless this is set.
    m_hint->setAutoFillBackground(true);
    m_hint->setMargin(4);
    QPalette palette = m_hint->palette();
    palette.setColor(QPalette::WindowText, fw::toQColor(kHintText));
    palette.setColor(QPalette::Window, fw::toQColor(kHintBack));
    m_hint->setPalette(palette);
    m_ok = new QPushButton(this);
    fw::setControlId(m_ok, fw::IDOK);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    fw::setControlId(m_cancel, fw::IDCANCEL);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_name);
    layout->addWidget(m_hint);
    layout->addLayout(buttons);
    m_name->setMinimumWidth(280);

    fw::connect(m_ok, &QPushButton::clicked, this, &CNameDlg::accept);
    fw::connect(m_cancel, &QPushButton::clicked, this, &CNameDlg::reject);
    fw::connect(m_name, &QLineEdit::textChanged, this, [this] { OnNameChange(); });
}

int CNameDlg::DoModal()
{
    OnInitDialog();
    return fw::Ui::instance().runModal(this);
}

void CNameDlg::OnInitDialog()
{
    m_prompt->setText(m_strPrompt);
    // The limit comes before the text, so a longer preset name is cut to it; the change signal
    // then carries the cut name back to m_strName.
    m_name->setMaxLength(kMaxName);
    m_name->setText(m_strName);
    // Needed for an empty preset name: setting an empty text on an empty field sends no change
    // signal, so OnNameChange does not run.
    m_ok->setEnabled(!m_name->text().isEmpty());
    setWindowTitle(CTsmString::languageText(txt::EnterNewName));
    CTsmString::setItemText(this, IDC_HINT, txt::NameRules);
    CTsmString::setItemText(this, fw::IDCANCEL, txt::Cancel);
    CTsmString::setItemText(this, fw::IDOK, txt::Ok);
    m_name->setFocus();
}

void CNameDlg::OnNameChange()
{
    // Each replacement takes the first occurrence of the first character of the list that the
    // name holds; the caret goes behind the replacement made last.
    QString name = m_name->text();
    qsizetype caret = -1;
    // "a:b=c" first loses '=' at 3 and then ':' at 1, giving "a_b_c" with the caret at 2. The loop
    // ends because '_' is not in the list.
    for (;;) {
        qsizetype at = -1;
        for (QChar c : {u'=', u'/', u':', u'\\'}) {
            if (c == u'/' && m_nAllowSlash == 1)
                continue;
            at = name.indexOf(c);
            if (at >= 0)
                break;
        }
        if (at < 0)
            break;
        name[at] = u'_';
        caret = at + 1;
    }
    if (caret >= 0) {
        // This runs OnNameChange again, which finds nothing left to replace. It also puts the
        // caret at the end, so the position has to be set afterwards.
        m_name->setText(name);
        m_name->setCursorPosition(static_cast<int>(caret));
    }
    m_strName = m_name->text();
    m_ok->setEnabled(!m_strName.isEmpty());
}

void CNameDlg::accept()
{
    // The caller trims the name; what the library file cannot hold then is refused with its reason
    // and the dialog stays at the name.
    if (const unsigned int mangel = NamensMangel(m_name->text().trimmed())) {
        MsgBox(mangel, txt::ProductName, fw::MB_OK | fw::MB_ICONEXCLAMATION, this);
        m_name->setFocus();
        return;
    }
    // The check used the trimmed name, but the text is stored with its outer spaces.
    m_strName = m_name->text();
    done(fw::IDOK);
}

void CNameDlg::reject()
{
    // m_strName may already hold edited text, as OnNameChange stores each change; only the result
    // tells the caller of a cancel.
    done(fw::IDCANCEL);
}
