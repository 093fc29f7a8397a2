#pragma once

#include "ui.h"

#include <memory>
#include <vector>

class QMessageBox;

namespace fw {

// The UI service of the running program, over Qt's dialogs.
class QtUi : public Ui {
public:
    int messageBox(QWidget* parent, const QString& text, const QString& caption, uint32_t style) override;
    int runModal(QDialog* dialog) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override;
    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override;
    std::optional<QColor> colour(QWidget* parent, const QColor& initial) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool openDocument(const QString& pathOrUrl) override;
    // Asks xdg-mime, at most for a few seconds, and reads the Exec line of the entry it names. The
    // query and what it started end with the asker, with the application object when there is no
    // asker, and with the program.
    void defaultProgram(const QString& mimeType, QObject* context,
                        std::function<void(const QString& command)> answer) override;
    // The same, waited for.
    QString defaultProgramNow(const QString& mimeType) override;

    // The box that messageBox shows, made ready but not shown: its buttons are Qt's standard
    // buttons, in the language of Qt's translation.
    static std::unique_ptr<QMessageBox> createMessageBox(QWidget* parent, const QString& text,
                                                         const QString& caption, uint32_t style);
    // The answer (IDOK, IDYES, ...) that such a box gives after it was shown.
    static int answerOf(uint32_t style, QMessageBox& box);

private:
    // For each wait under way, whether it set the wait cursor.
    std::vector<bool> m_waits;
};

} // namespace fw
