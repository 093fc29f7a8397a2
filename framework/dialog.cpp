/*
 * Leads the ways of closing a dialog, from buttons, keys, the close box or Qt's own calls, to OnOK
 * and OnCancel, which decide whether it ends. Their defaults end it through EndDialog, which sets
 * m_ending around QDialog::done. The overrides that Qt calls run these handlers inside guard, so
 * that exceptions stay out of Qt's event code. A registry at the end builds dialogs by template
 * id.
 */
#include "dialog.h"

#include "guard.h"
#include "ui.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace fw {

Dialog::Dialog(int templateId, QWidget* parent) : QDialog(parent), Form(this, templateId) {}

int Dialog::DoModal()
{
    if (!createWindow())
        return IDCANCEL;
    return Ui::instance().runModal(this);
}

bool Dialog::Create(QWidget* parent)
{
    // The flags are passed on because setParent without them resets them and would turn the dialog
    // into a child widget inside parent.
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    return createWindow();
}

void Dialog::EndDialog(int result)
{
    // While this is set, done and closeEvent pass straight to QDialog; otherwise a dialog that has
    // agreed to end could be asked again through OnCancel.
    m_ending = true;
    QDialog::done(result);
    m_ending = false;
}

void Dialog::accept()
{
    guard([this] { OnOK(); });
}

void Dialog::reject()
{
    guard([this] { OnCancel(); });
}

void Dialog::done(int result)
{
    // Qt's own paths to the end (a button box, exec's end) go through the dialog's handlers.
    if (m_ending) {
        QDialog::done(result);
        return;
    }
    // Any other code is dropped and treated as Cancel, so a dialog that ends with a code of its
    // own has to call EndDialog.
    if (result == IDOK || result == QDialog::Accepted)
        accept();
    else
        reject();
}

void Dialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void Dialog::OnCommand(int id)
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

QHBoxLayout* Dialog::addStandardButtons()
{
    auto* row = addButtonRow({IDOK, IDCANCEL, ID_HELP});
    item<QPushButton>(IDOK)->setDefault(true);
    return row;
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // A multi-line edit takes its own line breaks.
        QWidget* focus = focusWidget();
        if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) {
            event->ignore();
            return;
        }
        QPushButton* def = nullptr;
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault())
                def = b;
        if (def) {
            // A disabled or hidden default button still uses up Enter; OK is not tried in its
            // place.
            if (def->isEnabled() && def->isVisibleTo(this))
                def->click();
        } else {
            guard([this] { OnCommand(IDOK); });
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        guard([this] { OnCommand(IDCANCEL); });
        event->accept();
        return;
    }
    if (key == Qt::Key_F1) {
        guard([this] { ShowHelp(); });
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // The close box asks the dialog as Cancel does; the dialog ends itself when it agrees.
    if (m_ending || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    // Ignored first, since Qt would otherwise close the window whatever OnCancel decides.
    event->ignore();
    guard([this] { OnCommand(IDCANCEL); });
}

namespace {
QHash<int, DialogRegistry::Factory>& factories()
{
    // Created on first use, so that registrations from static initialisers find it ready in any
    // order.
    static QHash<int, DialogRegistry::Factory> f;
    return f;
}
} // namespace

void DialogRegistry::add(int templateId, Factory factory)
{
    factories().insert(templateId, std::move(factory));
}

std::unique_ptr<Dialog> DialogRegistry::create(int templateId, QWidget* parent)
{
    const auto it = factories().constFind(templateId);
    // An empty factory counts as none, as calling it would throw.
    if (it == factories().constEnd() || !*it)
        return nullptr;
    return (*it)(parent);
}

} // namespace fw
