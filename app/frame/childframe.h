#pragma once

#include <QMdiSubWindow>

class CKorvexDoc;

// The frame of an open project: always maximised, without a system menu. Closing it closes the
// project after the document agreed.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CKorvexDoc* doc, QWidget* view);

    CKorvexDoc* GetDokument() const { return m_pDoc; }
    void ActivateFrame();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CKorvexDoc* m_pDoc;
};
