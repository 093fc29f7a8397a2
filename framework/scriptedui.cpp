/*
 * Stands in for the user: expect calls queue prepared answers, and a later dialog request takes
 * the front one through take(), which demands the matching kind. Whatever goes wrong is reported
 * through fail(), and the request still gets an answer, so the calling code runs on. Program
 * starts, opened documents and default-program questions need no expectation; they are only
 * recorded and answered from preset values. The failure handler is shared by all instances, while
 * queue and records belong to one.
 */
#include "scriptedui.h"

#include "guard.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace fw {

namespace {
std::function<void(const QString&)>& failureHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}

const char* kindName(ScriptedUi::Kind k)
{
    switch (k) {
    case ScriptedUi::Kind::Box:
        return "message box";
    case ScriptedUi::Kind::Modal:
        return "modal dialog";
    case ScriptedUi::Kind::OpenFile:
        return "open-file dialog";
    case ScriptedUi::Kind::SaveFile:
        return "save-file dialog";
    case ScriptedUi::Kind::Folder:
        return "folder dialog";
    case ScriptedUi::Kind::Colour:
        return "colour dialog";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new kind lacks its name.
    return "?";
}

// What a user closing the box without choosing would answer.
int closeAnswer(uint32_t style)
{
    // The mask strips icon and default-button bits, so MB_YESNO with a question icon still gives
    // IDNO. The types named here have no Cancel button; those that have one fall to the default.
    switch (style & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}
} // namespace

void ScriptedUi::setFailureHandler(std::function<void(const QString&)> handler)
{
    failureHandler() = std::move(handler);
}

void ScriptedUi::fail(const QString& message)
{
    if (failureHandler())
        failureHandler()(message);
    else
        std::fprintf(stderr, "ScriptedUi: %s\n", qPrintable(message));
}

ScriptedUi& ScriptedUi::expectBox(int answer, const QString& textContains)
{
    m_queue.push_back({Kind::Box, answer, textContains, {}, {}});
    return *this;
}

ScriptedUi& ScriptedUi::expectModal(std::function<int(QDialog*)> driver)
{
    m_queue.push_back({Kind::Modal, IDCANCEL, {}, {}, std::move(driver)});
    return *this;
}

ScriptedUi& ScriptedUi::expectOpenFile(const QString& answer)
{
    // For file and folder dialogs the text field carries the path to answer, while for a box it
    // holds the text to look for.
    m_queue.push_back({Kind::OpenFile, 0, answer, {}, {}});
    return *this;
}

ScriptedUi& ScriptedUi::expectSaveFile(const QString& answer)
{
    m_queue.push_back({Kind::SaveFile, 0, answer, {}, {}});
    return *this;
}

ScriptedUi& ScriptedUi::expectFolder(const QString& answer)
{
    m_queue.push_back({Kind::Folder, 0, answer, {}, {}});
    return *this;
}

ScriptedUi& ScriptedUi::expectColour(std::optional<QColor> answer)
{
    // An empty optional plays the user who cancels the colour dialog.
    m_queue.push_back({Kind::Colour, 0, {}, answer, {}});
    return *this;
}

void ScriptedUi::clear()
{
    // The start result and the shared failure handler are not reset here.
    m_queue.clear();
    m_boxes.clear();
    m_started.clear();
    m_opened.clear();
    m_waitDepth = 0;
    m_lastFolder.clear();
    m_programs.clear();
    m_queries.clear();
}

std::optional<ScriptedUi::Expectation> ScriptedUi::take(Kind kind, const QString& what)
{
    if (m_queue.empty()) {
        fail(QStringLiteral("unexpected %1: %2").arg(QLatin1String(kindName(kind)), what));
        return std::nullopt;
    }
    // On a mismatch the expectation stays at the front. With a box and then a modal dialog queued,
    // a modal request fails here, and the next box request still finds its answer.
    if (m_queue.front().kind != kind) {
        fail(QStringLiteral("expected a %1, got a %2: %3")
                 .arg(QLatin1String(kindName(m_queue.front().kind)), QLatin1String(kindName(kind)), what));
        return std::nullopt;
    }
    Expectation e = std::move(m_queue.front());
    m_queue.pop_front();
    return e;
}

int ScriptedUi::messageBox(QWidget*, const QString& text, const QString& caption, uint32_t style)
{
    int answer = closeAnswer(style);
    // A wrong text is reported, yet the scripted answer is used all the same. The closing answer
    // remains only when take() returns nothing.
    if (auto e = take(Kind::Box, text)) {
        if (!e->text.isEmpty() && !text.contains(e->text))
            fail(QStringLiteral("box text \"%1\" does not contain \"%2\"").arg(text, e->text));
        answer = e->answer;
    }
    // Unexpected boxes are recorded too, with the answer they were given.
    m_boxes.push_back({text, caption, style, answer});
    return answer;
}

int ScriptedUi::runModal(QDialog* dialog)
{
    const QString name =
        dialog ? QString::fromLatin1(dialog->metaObject()->className()) : QStringLiteral("null");
    // Taken before the dialog is checked, so a null dialog uses up its expectation as well.
    auto e = take(Kind::Modal, name);
    if (!e || !e->driver || !dialog)
        return IDCANCEL;
    // Shown without an event loop: the driver works on a visible dialog, and its return value is
    // the result, whatever code the dialog itself has set.
    dialog->show();
    const int result = e->driver(dialog);
    dialog->hide();
    return result;
}

QString ScriptedUi::openFileName(QWidget*, const QString& caption, const QString& dir, const QString&)
{
    // Noted before take(), so the folder is known even when the request was unexpected.
    m_lastFolder = dir;
    auto e = take(Kind::OpenFile, caption);
    // An empty name, scripted or for want of an expectation, means that the dialog was cancelled.
    return e ? e->text : QString();
}

QString ScriptedUi::saveFileName(QWidget*, const QString& caption, const QString& dir, const QString&)
{
    m_lastFolder = dir;
    auto e = take(Kind::SaveFile, caption);
    return e ? e->text : QString();
}

QString ScriptedUi::folderName(QWidget*, const QString& caption, const QString& dir)
{
    m_lastFolder = dir;
    auto e = take(Kind::Folder, caption);
    return e ? e->text : QString();
}

std::optional<QColor> ScriptedUi::colour(QWidget*, const QColor& initial)
{
    auto e = take(Kind::Colour, initial.name());
    return e ? e->colour : std::nullopt;
}

bool ScriptedUi::startProgram(const QString& program, const QStringList& arguments)
{
    // The program is element 0 of the record and its arguments follow.
    m_started.push_back(QStringList{program} + arguments);
    return m_startResult;
}

bool ScriptedUi::openDocument(const QString& pathOrUrl)
{
    m_opened.push_back(pathOrUrl);
    return m_startResult;
}

void ScriptedUi::setDefaultProgram(const QString& mimeType, const QString& command)
{
    m_programs.insert(mimeType, command);
}

void ScriptedUi::defaultProgram(const QString& mimeType, QObject* context,
                                std::function<void(const QString& command)> answer)
{
    m_queries.push_back(mimeType);
    // Looked up now and not when the timer fires, so a setDefaultProgram call in between does not
    // change this answer.
    const QString command = m_programs.value(mimeType);
    const QPointer<QObject> asker(context);
    // A null QPointer alone cannot tell a context that has been destroyed from one that was never
    // given. Only the first drops the answer; without a context it is still delivered.
    const bool hadContext = context != nullptr;
    QTimer::singleShot(0, [asker, hadContext, command, answer = std::move(answer)] {
        if (hadContext && !asker)
            return;
        if (answer)
            guard([&] { answer(command); });
    });
}

QString ScriptedUi::defaultProgramNow(const QString& mimeType)
{
    m_queries.push_back(mimeType);
    return m_programs.value(mimeType);
}

} // namespace fw
