#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QObject;
class QWidget;

namespace fw {

// Message-box styles and answers keep their Windows values: texts, options and callers
// combine them as numbers.
enum : uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_SYSTEMMODAL = 0x1000,
    MB_TOPMOST = 0x40000,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The one door to everything that waits for the user: message boxes, modal runs of dialogs,
// file, folder and colour dialogs, the wait cursor and outside programs. The real service uses
// Qt; tests install a scripted one.
class Ui {
public:
    virtual ~Ui() = default;

    // Shows a box and returns the answer (IDOK, IDYES, ...). style combines MB_* values.
    virtual int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) = 0;
    // Runs a dialog modally and returns its result code.
    virtual int runModal(QDialog* dialog) = 0;
    // Empty when the user cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString folderName(QWidget* parent, const QString& caption, const QString& dir) = 0;
    virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial) = 0;
    // Nested: the cursor is restored when every begin has its end.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
    // Starts an outside program with an argument list (never through a shell).
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or address with the desktop's application for it.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Looks up the desktop's default program for documents of the MIME type without waiting for
    // it: answer later gets the command line of the program's desktop entry, empty when there is
    // none. The answer comes from the event loop, and never once context has gone.
    virtual void defaultProgram(const QString& mimeType, QObject* context,
                                std::function<void(const QString& command)> answer) = 0;
    // The same lookup for a caller that needs the answer now: it waits a few seconds at most and
    // gives an empty command when the desktop did not answer in time.
    virtual QString defaultProgramNow(const QString& mimeType) = 0;

    static Ui& instance();
    // Installs a service and returns the one it replaces; null restores the Qt service.
    static std::shared_ptr<Ui> install(std::shared_ptr<Ui> ui);
};

// While one exists, message boxes are not shown at once: each is answered at once (OK for a box
// with only OK, else Cancel or No) and shown after control is back in the event loop. Painting
// runs inside one, so that no box is ever shown from a paint event. Nested.
class BoxDeferral {
public:
    BoxDeferral();
    ~BoxDeferral();
    BoxDeferral(const BoxDeferral&) = delete;
    BoxDeferral& operator=(const BoxDeferral&) = delete;

    // The texts of the boxes raised inside this deferral so far.
    QStringList texts() const;
    // Drops the boxes raised inside this deferral: they are never shown.
    void discard();

private:
    qsizetype m_first;
};

// While one exists, its action runs before every request that waits for the user (a box, also one
// that was deferred, a modal dialog, a file, folder or colour dialog): start-up hides its splash
// picture with it, so that nothing the user must answer lies beneath the picture. The innermost
// one acts.
class BeforePrompt {
public:
    explicit BeforePrompt(std::function<void()> action);
    ~BeforePrompt();
    BeforePrompt(const BeforePrompt&) = delete;
    BeforePrompt& operator=(const BeforePrompt&) = delete;

private:
    std::function<void()> m_outer;
};

// Keeps the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { Ui::instance().beginWaitCursor(); }
    ~WaitCursor() { Ui::instance().endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace fw
