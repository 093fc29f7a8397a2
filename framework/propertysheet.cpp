#include "propertysheet.h"

#include "connect.h"
#include "controlid.h"
#include "dialog.h"
#include "frameworktexts.h"
#include "propertypage.h"
#include "ui.h"
#include "userexception.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace fw {

PropertySheet::PropertySheet(const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent), m_startPage(firstPage)
{
    setWindowTitle(caption);
}

PropertySheet::~PropertySheet()
{
    // The pages belong to their owner: they must outlive the sheet's widgets.
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages)) {
        if (!page)
            continue;
        page->m_sheet = nullptr;
        page->hide();
        page->setParent(nullptr);
    }
    m_pages.clear();
}

void PropertySheet::AddPage(PropertyPage* page)
{
    if (!page)
        return;
    if (page->m_sheet && page->m_sheet != this)
        page->m_sheet->RemovePage(page);
    if (GetPageIndex(page) >= 0)
        return;
    page->m_sheet = this;
    m_pages.append(page);
    if (!m_hasWindow)
        return;
    m_stack->addWidget(page);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->addTab(page->caption());
    }
    fitTabs();
    if (m_sizeOfLargestForm) {
        // The others are measured already: the new page alone can grow the sheet.
        if (isVisible())
            m_stack->setMinimumSize(m_stack->minimumSize().expandedTo(page->formSizeHint()));
        else
            m_formsToMeasure = true;
    }
    if (m_active < 0)
        activate(0);
    updateWizardButtons();
}

void PropertySheet::RemovePage(PropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

void PropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    PropertyPage* page = m_pages[index];
    if (m_hasWindow && index == m_active) {
        // The neighbour takes over; the page that goes is not asked.
        m_active = -1;
        const int other = index + 1 < m_pages.size() ? index + 1 : index - 1;
        if (other >= 0) {
            PropertyPage* next = m_pages[other];
            if (next && next->ensureWindow())
                next->OnSetActive();
            if (next)
                m_stack->setCurrentWidget(next);
            m_active = other;
        }
    }
    m_pages.removeAt(index);
    if (m_active > index)
        --m_active;
    if (m_hasWindow) {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
        if (m_active >= 0)
            m_tabs->setCurrentIndex(m_active);
        fitTabs();
    }
    if (page) {
        page->m_sheet = nullptr;
        if (m_stack)
            m_stack->removeWidget(page);
        page->hide();
        page->setParent(nullptr);
        page->destroyWindow();
    }
    updateWizardButtons();
}

int PropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index].data() : nullptr;
}

int PropertySheet::GetPageIndex(const PropertyPage* page) const
{
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return static_cast<int>(i);
    return -1;
}

PropertyPage* PropertySheet::GetActivePage() const
{
    if (!m_hasWindow)
        return GetPage(m_startPage);
    return GetPage(m_active);
}

int PropertySheet::GetActiveIndex() const
{
    return m_hasWindow ? m_active : m_startPage;
}

bool PropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    if (!m_hasWindow) {
        m_startPage = index;
        return true;
    }
    return activate(index);
}

bool PropertySheet::SetActivePage(PropertyPage* page)
{
    return SetActivePage(GetPageIndex(page));
}

void PropertySheet::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

QString PropertySheet::GetTitle() const
{
    return windowTitle();
}

QString PropertySheet::GetTabText(int index) const
{
    if (m_tabs && index >= 0 && index < m_tabs->count())
        return m_tabs->tabText(index);
    const PropertyPage* page = GetPage(index);
    return page ? page->caption() : QString();
}

void PropertySheet::SetTabText(int index, const QString& text)
{
    if (m_tabs && index >= 0 && index < m_tabs->count()) {
        m_tabs->setTabText(index, text);
        fitTabs();
    }
}

void PropertySheet::fitTabs()
{
    // Every tab's text stays in view as far as the screen is wide; beyond that the tabs scroll.
    int width = m_tabs->sizeHint().width();
    if (const QScreen* s = screen())
        width = std::min(width, s->availableGeometry().width() * 9 / 10);
    m_tabs->setMinimumWidth(width);
}

void PropertySheet::SetSizeOfLargestPage()
{
    m_sizeOfLargestPage = true;
}

void PropertySheet::fitLargestPage()
{
    QSize largest;
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages)) {
        if (!page)
            continue;
        if (page->hasWindow()) {
            largest = largest.expandedTo(page->sizeHint());
            continue;
        }
        try {
            if (!page->ensureWindow())
                continue;
        } catch (const UserException&) {
            // Its box was shown; the page shows it again when it is chosen.
            continue;
        }
        largest = largest.expandedTo(page->sizeHint());
        page->destroyWindow();
    }
    m_stack->setMinimumSize(largest);
}

void PropertySheet::SetSizeOfLargestForm()
{
    m_sizeOfLargestForm = true;
}

void PropertySheet::fitLargestForm()
{
    m_formsToMeasure = false;
    QSize largest = m_stack->minimumSize();
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages))
        if (page)
            largest = largest.expandedTo(page->formSizeHint());
    m_stack->setMinimumSize(largest);
}

void PropertySheet::SetWizardMode()
{
    m_wizard = true;
}

void PropertySheet::SetWizardButtons(unsigned flags)
{
    m_wizardButtons = flags;
    updateWizardButtons();
}

void PropertySheet::SetShowApply(bool show)
{
    m_showApply = show;
    if (QPushButton* b = button(ID_APPLY_NOW))
        b->setVisible(show);
}

void PropertySheet::SetShowHelp(bool show)
{
    m_showHelp = show;
    if (QPushButton* b = button(IDHELP))
        b->setVisible(show);
}

int PropertySheet::DoModal()
{
    if (!m_hasWindow)
        buildWindow(true);
    return Ui::instance().runModal(this);
}

bool PropertySheet::Create(QWidget* parent)
{
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    if (!m_hasWindow)
        buildWindow(false);
    return true;
}

void PropertySheet::PressButton(int which)
{
    switch (which) {
    case PSBTN_BACK:
        onWizard(false);
        break;
    case PSBTN_NEXT:
        onWizard(true);
        break;
    case PSBTN_FINISH:
        onFinish();
        break;
    case PSBTN_OK:
        onOk();
        break;
    case PSBTN_APPLYNOW:
        onApply();
        break;
    case PSBTN_CANCEL:
        onCancel();
        break;
    case PSBTN_HELP:
        OnHelp();
        break;
    default:
        break;
    }
}

void PropertySheet::EndDialog(int result)
{
    m_ending = true;
    QDialog::done(result);
    m_ending = false;
}

QPushButton* PropertySheet::button(int id) const
{
    for (QPushButton* b : m_buttons)
        if (controlId(b) == id)
            return b;
    return nullptr;
}

void PropertySheet::setVisible(bool visible)
{
    if (visible && m_formsToMeasure)
        guard([this] { fitLargestForm(); });
    QDialog::setVisible(visible);
}

void PropertySheet::accept()
{
    guard([this] { m_wizard ? onFinish() : onOk(); });
}

void PropertySheet::reject()
{
    guard([this] { m_modal ? onCancel() : OnClose(); });
}

void PropertySheet::done(int result)
{
    if (m_ending) {
        QDialog::done(result);
        return;
    }
    if (result == IDCANCEL || result == QDialog::Rejected)
        reject();
    else
        accept();
}

void PropertySheet::OnClose()
{
    hide();
}

void PropertySheet::OnHelp()
{
    if (PropertyPage* page = GetActivePage())
        page->ShowHelp();
}

void PropertySheet::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) {
            event->ignore();
            return;
        }
        if (m_modal) {
            // The default button: OK, or Next (Finish) in a wizard.
            guard([this] {
                if (!m_wizard)
                    onOk();
                else if (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH))
                    onFinish();
                else
                    onWizard(true);
            });
        }
        event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        reject();
        event->accept();
        return;
    }
    if (key == Qt::Key_F1) {
        guard([this] { OnHelp(); });
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PropertySheet::closeEvent(QCloseEvent* event)
{
    if (m_ending || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    reject();
}

void PropertySheet::forgetPage(PropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    m_pages.removeAt(index);
    if (m_hasWindow) {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
        fitTabs();
        m_stack->removeWidget(page);
        if (m_active == index) {
            m_active = -1;
            if (!m_pages.isEmpty())
                guard([this, index] { activate(std::min(index, GetPageCount() - 1)); });
        } else if (m_active > index) {
            --m_active;
            m_tabs->setCurrentIndex(m_active);
        }
    }
}

void PropertySheet::updateTabText(PropertyPage* page)
{
    SetTabText(GetPageIndex(page), page->caption());
}

void PropertySheet::updateApply()
{
    QPushButton* apply = button(ID_APPLY_NOW);
    if (!apply)
        return;
    bool changed = false;
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages))
        if (page && page->isChangedForApply())
            changed = true;
    apply->setEnabled(changed);
}

void PropertySheet::buildWindow(bool modal)
{
    m_modal = modal;
    markControlScope(this);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages)) {
        m_stack->addWidget(page);
        m_tabs->addTab(page ? page->caption() : QString());
    }
    fitTabs();
    m_tabs->setVisible(!m_wizard);

    auto addButton = [this](int id, const QString& text, std::function<void()> action) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        setControlId(b, id);
        fw::connect(b, &QPushButton::clicked, this, std::move(action));
        m_buttons.append(b);
        return b;
    };
    if (modal) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        if (m_wizard) {
            row->addWidget(
                addButton(ID_WIZBACK, frameworkText(FrameworkText::ButtonBack), [this] { onWizard(false); }));
            row->addWidget(
                addButton(ID_WIZNEXT, frameworkText(FrameworkText::ButtonNext), [this] { onWizard(true); }));
            row->addWidget(
                addButton(ID_WIZFINISH, frameworkText(FrameworkText::ButtonFinish), [this] { onFinish(); }));
            row->addWidget(
                addButton(IDCANCEL, frameworkText(FrameworkText::ButtonCancel), [this] { onCancel(); }));
        } else {
            row->addWidget(addButton(IDOK, frameworkText(FrameworkText::ButtonOk), [this] { onOk(); }));
            row->addWidget(
                addButton(IDCANCEL, frameworkText(FrameworkText::ButtonCancel), [this] { onCancel(); }));
            QPushButton* apply =
                addButton(ID_APPLY_NOW, frameworkText(FrameworkText::ButtonApply), [this] { onApply(); });
            apply->setEnabled(false);
            apply->setVisible(m_showApply);
            row->addWidget(apply);
        }
        QPushButton* help = addButton(IDHELP, frameworkText(FrameworkText::ButtonHelp), [this] { OnHelp(); });
        help->setVisible(m_showHelp);
        row->addWidget(help);
        layout->addLayout(row);
    }
    fw::connect(m_tabs, &QTabBar::currentChanged, this, &PropertySheet::tabClicked);
    if (m_sizeOfLargestPage)
        fitLargestPage();
    m_formsToMeasure = m_sizeOfLargestForm;
    m_hasWindow = true;
    m_active = -1;
    if (!m_pages.isEmpty()) {
        const int start = m_startPage >= 0 && m_startPage < m_pages.size() ? m_startPage : 0;
        try {
            activate(start);
        } catch (...) {
            m_hasWindow = false;
            throw;
        }
    }
    updateWizardButtons();
}

bool PropertySheet::activate(int index)
{
    if (index < 0 || index >= m_pages.size())
        return false;
    PropertyPage* next = m_pages[index];
    if (!next)
        return false;
    if (index == m_active && next->hasWindow())
        return true;
    PropertyPage* current = GetPage(m_active);
    auto restoreTab = [this] {
        const QSignalBlocker block(m_tabs);
        if (m_active >= 0)
            m_tabs->setCurrentIndex(m_active);
    };
    if (current && current->hasWindow() && !current->OnKillActive()) {
        restoreTab();
        return false;
    }
    try {
        if (!next->ensureWindow() || !next->OnSetActive()) {
            restoreTab();
            return false;
        }
    } catch (...) {
        restoreTab();
        throw;
    }
    m_active = index;
    m_stack->setCurrentWidget(next);
    // A wizard shows the title of its page.
    if (m_wizard && !next->caption().isEmpty())
        setWindowTitle(next->caption());
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    updateWizardButtons();
    return true;
}

void PropertySheet::tabClicked(int index)
{
    if (index != m_active)
        activate(index);
}

bool PropertySheet::applyPages()
{
    PropertyPage* current = GetPage(m_active);
    if (current && current->hasWindow() && !current->OnKillActive())
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        PropertyPage* page = m_pages[i];
        if (!page || !page->hasWindow())
            continue;
        if (!page->OnApply()) {
            activate(i);
            return false;
        }
    }
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages))
        if (page)
            page->m_changed = false;
    updateApply();
    return true;
}

void PropertySheet::onOk()
{
    if (applyPages())
        EndDialog(IDOK);
}

void PropertySheet::onApply()
{
    applyPages();
}

void PropertySheet::onCancel()
{
    PropertyPage* current = GetPage(m_active);
    if (current && current->hasWindow() && !current->OnQueryCancel())
        return;
    for (const QPointer<PropertyPage>& page : std::as_const(m_pages))
        if (page && page->hasWindow())
            page->OnCancel();
    EndDialog(IDCANCEL);
}

void PropertySheet::onWizard(bool next)
{
    PropertyPage* current = GetPage(m_active);
    if (!current)
        return;
    const int answer = next ? current->OnWizardNext() : current->OnWizardBack();
    if (answer == -1)
        return;
    int target = next ? m_active + 1 : m_active - 1;
    if (answer != 0) {
        target = -1;
        for (int i = 0; i < m_pages.size(); ++i)
            if (m_pages[i] && m_pages[i]->templateId() == answer)
                target = i;
    }
    if (target >= 0 && target < m_pages.size())
        activate(target);
}

void PropertySheet::onFinish()
{
    if (m_wizardButtons & PSWIZB_DISABLEDFINISH && !(m_wizardButtons & PSWIZB_FINISH))
        return;
    PropertyPage* current = GetPage(m_active);
    if (current && !current->OnWizardFinish())
        return;
    EndDialog(ID_WIZFINISH);
}

void PropertySheet::updateWizardButtons()
{
    if (!m_wizard || !m_hasWindow)
        return;
    QPushButton* back = button(ID_WIZBACK);
    QPushButton* next = button(ID_WIZNEXT);
    QPushButton* finish = button(ID_WIZFINISH);
    if (!back || !next || !finish)
        return;
    const bool showFinish = m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    back->setEnabled(m_wizardButtons & PSWIZB_BACK);
    next->setEnabled(m_wizardButtons & PSWIZB_NEXT);
    next->setVisible(!showFinish);
    finish->setVisible(showFinish);
    finish->setEnabled(m_wizardButtons & PSWIZB_FINISH);
    (showFinish ? finish : next)->setDefault(true);
}

} // namespace fw
