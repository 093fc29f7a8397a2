#pragma once

#include "ui.h"

#include <QHash>
#include <QList>

#include <deque>
#include <functional>

namespace fw {

// The UI service of tests: records every request and answers from a queue of expectations
// in order. A request nobody expected is reported to the failure handler (the test main makes
// it a test failure) and answered as the user would by closing the box.
class ScriptedUi : public Ui {
public:
    enum class Kind { Box, Modal, OpenFile, SaveFile, Folder, Colour };

    struct Box {
        QString text;
        QString caption;
        uint32_t style = 0;
        int answer = 0;
    };

    // Expects a message box; when textContains is not empty the box's text must contain it.
    ScriptedUi& expectBox(int answer, const QString& textContains = {});
    // Expects a modal run; the driver gets the dialog (shown, not running a loop) and returns
    // the result code. Without a driver the run answers IDCANCEL.
    ScriptedUi& expectModal(std::function<int(QDialog*)> driver = {});
    ScriptedUi& expectOpenFile(const QString& answer);
    ScriptedUi& expectSaveFile(const QString& answer);
    ScriptedUi& expectFolder(const QString& answer);
    ScriptedUi& expectColour(std::optional<QColor> answer);

    const QList<Box>& boxes() const { return m_boxes; }
    const QList<QStringList>& startedPrograms() const { return m_started; }
    const QStringList& openedDocuments() const { return m_opened; }
    int waitCursorDepth() const { return m_waitDepth; }
    // The folder the last file or folder dialog was to start in.
    const QString& lastDialogFolder() const { return m_lastFolder; }
    // Expectations not yet consumed.
    size_t pending() const { return m_queue.size(); }
    void clear();

    // Whether startProgram and openDocument report success.
    void setStartResult(bool ok) { m_startResult = ok; }
    // The command that defaultProgram and defaultProgramNow answer for the MIME type (none unless
    // set), and the MIME types asked so far by either.
    void setDefaultProgram(const QString& mimeType, const QString& command);
    const QStringList& defaultProgramQueries() const { return m_queries; }

    static void setFailureHandler(std::function<void(const QString&)> handler);

    int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) override;
    int runModal(QDialog* dialog) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override;
    void beginWaitCursor() override { ++m_waitDepth; }
    void endWaitCursor() override
    {
        if (m_waitDepth > 0)
            --m_waitDepth;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openDocument(const QString& pathOrUrl) override;
    // Answers from the event loop, as the desktop does.
    void defaultProgram(const QString& mimeType, QObject* context,
                        std::function<void(const QString& command)> answer) override;
    QString defaultProgramNow(const QString& mimeType) override;

private:
    struct Expectation {
        Kind kind;
        int answer = 0;
        QString text;
        std::optional<QColor> colour;
        std::function<int(QDialog*)> driver;
    };

    // Pops the next expectation when it is of the given kind; reports a failure otherwise.
    std::optional<Expectation> take(Kind kind, const QString& what);
    static void fail(const QString& message);

    std::deque<Expectation> m_queue;
    QList<Box> m_boxes;
    QList<QStringList> m_started;
    QStringList m_opened;
    int m_waitDepth = 0;
    QString m_lastFolder;
    bool m_startResult = true;
    QHash<QString, QString> m_programs;
    QStringList m_queries;
};

} // namespace fw
