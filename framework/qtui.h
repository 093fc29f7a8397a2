#pragma once

#include "ui.h"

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
};

} // namespace fw
