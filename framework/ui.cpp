/*
 * Chooses which service answers Ui::instance(): the deferring one while a BoxDeferral lives, else
 * the prompting one while a before-prompt action is set, else the installed one. The two wrappers
 * hold no service of their own but look up the next one on each call, so a newly installed service
 * takes effect at once. Deferred boxes collect in one shared queue, which a timer empties through
 * prompting() after the outermost deferral has ended.
 */
#include "ui.h"

#include "qtui.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fw {

namespace {
std::shared_ptr<Ui>& current()
{
    static std::shared_ptr<Ui> ui;
    return ui;
}

Ui& installed()
{
    auto& ui = current();
    // The Qt service is created on first use, so a service installed earlier means that none is
    // made here.
    if (!ui)
        ui = std::make_shared<QtUi>();
    return *ui;
}

// Empty means that no action is set, and prompting() then bypasses the wrapper.
std::function<void()> g_beforePrompt;

// The service while an action runs before every request that waits for the user.
class PromptingUi : public Ui {
public:
    int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) override
    {
        before();
        return installed().messageBox(parent, text, caption, style);
    }
    int runModal(QDialog* dialog) override
    {
        before();
        return installed().runModal(dialog);
    }
    QString openFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        before();
        return installed().openFileName(p, c, d, f);
    }
    QString saveFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        before();
        return installed().saveFileName(p, c, d, f);
    }
    QString folderName(QWidget* p, const QString& c, const QString& d) override
    {
        before();
        return installed().folderName(p, c, d);
    }
    std::optional<QColor> colour(QWidget* p, const QColor& i) override
    {
        before();
        return installed().colour(p, i);
    }
    void beginWaitCursor() override { installed().beginWaitCursor(); }
    void endWaitCursor() override { installed().endWaitCursor(); }
    bool startProgram(const QString& p, const QStringList& a) override
    {
        return installed().startProgram(p, a);
    }
    bool openDocument(const QString& p) override { return installed().openDocument(p); }
    void defaultProgram(const QString& m, QObject* c, std::function<void(const QString&)> a) override
    {
        installed().defaultProgram(m, c, std::move(a));
    }
    QString defaultProgramNow(const QString& m) override { return installed().defaultProgramNow(m); }

private:
    static void before()
    {
        // The action runs again for each request. One that itself asks the user through
        // Ui::instance() would come back here.
        if (g_beforePrompt)
            g_beforePrompt();
    }
};

// The service for what waits for the user now.
Ui& prompting()
{
    if (g_beforePrompt) {
        static PromptingUi ui;
        return ui;
    }
    return installed();
}

// The QPointer turns null when the widget is destroyed before the box is shown; the box then opens
// without a parent instead of using a dangling pointer.
struct DeferredBox {
    QPointer<QWidget> parent;
    bool hadParent = false;
    QString text;
    QString caption;
    uint32_t style = 0;
};

int g_deferDepth = 0;
QList<DeferredBox> g_deferred;

void showDeferred()
{
    // The queue is emptied before the first box opens, because a box can run its own event loop.
    // Boxes deferred meanwhile enter the new queue and do not disturb this walk; a second timer
    // that finds the queue empty shows nothing.
    const QList<DeferredBox> boxes = std::exchange(g_deferred, {});
    QStringList shown;
    for (const DeferredBox& b : boxes) {
        // One box for one failure, however often it was raised meanwhile.
        const QString key = b.caption + u'\n' + b.text;
        // The style is not part of the key, so of two boxes with the same caption and text the
        // first decides buttons and icon.
        if (shown.contains(key))
            continue;
        shown << key;
        prompting().messageBox(b.hadParent ? b.parent.data() : nullptr, b.text, b.caption, b.style);
    }
}

// The service while boxes are deferred: everything but boxes goes to the installed one.
class DeferringUi : public Ui {
public:
    int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) override
    {
        g_deferred.append({parent, parent != nullptr, text, caption, style});
        // The mask drops icon and default-button bits: MB_YESNO with MB_ICONWARNING is 0x34,
        // leaves 0x4 and answers IDNO. MB_YESNOCANCEL leaves 0x3 and falls to the default,
        // IDCANCEL.
        switch (style & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            return (style & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
        case MB_YESNO:
            return IDNO;
        default:
            return IDCANCEL;
        }
    }
    // Dialogs still open at once during a deferral, and through prompting(), so the before-prompt
    // action runs for them too.
    int runModal(QDialog* dialog) override { return prompting().runModal(dialog); }
    QString openFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        return prompting().openFileName(p, c, d, f);
    }
    QString saveFileName(QWidget* p, const QString& c, const QString& d, const QString& f) override
    {
        return prompting().saveFileName(p, c, d, f);
    }
    QString folderName(QWidget* p, const QString& c, const QString& d) override
    {
        return prompting().folderName(p, c, d);
    }
    std::optional<QColor> colour(QWidget* p, const QColor& i) override { return prompting().colour(p, i); }
    void beginWaitCursor() override { installed().beginWaitCursor(); }
    void endWaitCursor() override { installed().endWaitCursor(); }
    bool startProgram(const QString& p, const QStringList& a) override
    {
        return installed().startProgram(p, a);
    }
    bool openDocument(const QString& p) override { return installed().openDocument(p); }
    void defaultProgram(const QString& m, QObject* c, std::function<void(const QString&)> a) override
    {
        installed().defaultProgram(m, c, std::move(a));
    }
    QString defaultProgramNow(const QString& m) override { return installed().defaultProgramNow(m); }
};
} // namespace

Ui& Ui::instance()
{
    // Deferral is tested first so that the before-prompt action does not run when a box is merely
    // queued, but later, when showDeferred() really shows it.
    if (g_deferDepth > 0) {
        static DeferringUi deferring;
        return deferring;
    }
    return prompting();
}

// The previous action is kept here and put back by the destructor, so nested objects must be
// destroyed in reverse order. An empty action suspends the outer one for that time.
BeforePrompt::BeforePrompt(std::function<void()> action) : m_outer(std::move(g_beforePrompt))
{
    g_beforePrompt = std::move(action);
}

BeforePrompt::~BeforePrompt()
{
    g_beforePrompt = std::move(m_outer);
}

// The queue is shared by nested deferrals, and m_first marks where this one's part begins: with
// two boxes already queued it is 2, and texts() and discard() leave entries 0 and 1 alone.
BoxDeferral::BoxDeferral() : m_first(g_deferred.size())
{
    ++g_deferDepth;
}

BoxDeferral::~BoxDeferral()
{
    // An inner deferral only lowers the depth; its boxes wait for the outermost one. The zero
    // timer needs a running event loop to show them.
    if (--g_deferDepth == 0 && !g_deferred.isEmpty())
        QTimer::singleShot(0, [] { showDeferred(); });
}

QStringList BoxDeferral::texts() const
{
    QStringList list;
    for (qsizetype i = m_first; i < g_deferred.size(); ++i)
        list << g_deferred[i].text;
    return list;
}

void BoxDeferral::discard()
{
    // A nested event loop may have emptied the queue since construction, which leaves m_first past
    // its end; there is then nothing to remove.
    if (m_first < g_deferred.size())
        g_deferred.remove(m_first, g_deferred.size() - m_first);
}

std::shared_ptr<Ui> Ui::install(std::shared_ptr<Ui> ui)
{
    // This is null when no service has been used or installed yet. Passing that null back to
    // install() later still works, since null selects a new Qt service.
    auto old = std::move(current());
    current() = ui ? std::move(ui) : std::make_shared<QtUi>();
    return old;
}

} // namespace fw
