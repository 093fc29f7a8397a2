#pragma once

#include <QImage>
#include <QMdiArea>

// The area behind the project windows, with the background picture (bitmap 230) stretched over it.
class CMainFrameBkgnd : public QMdiArea {
    Q_OBJECT
public:
    explicit CMainFrameBkgnd(QWidget* parent = nullptr);
    bool HatBild() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
