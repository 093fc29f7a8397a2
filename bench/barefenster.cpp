// The yardstick of the start-up benchmark: a bare Qt Widgets main window with one menu, shown as
// soon as the application exists.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Bare main window"));
    fenster.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    fenster.show();
    return QApplication::exec();
}
