#include "registrierung.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <framework/application.h>
#include <framework/fontpreload.h>

#include <QFileInfo>
#include <QStringList>

namespace {

// The program database is read on a thread of its own while the window system comes up: in the
// folder of the executable, as the application object finds it later.
void LiesBibliothekVoraus(int argc, char** argv)
{
    const QString programm = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (programm.isEmpty())
        return;
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    CKorvexApp::LiesBibliothekVoraus(QFileInfo(programm).absolutePath(), argumente);
}

} // namespace

int main(int argc, char** argv)
{
    LiesBibliothekVoraus(argc, argv);
    const fw::FontPreload fonts;
    fw::Application app(argc, argv);
    InstallFehlerHandler();
    RegistriereBibliotheken();
    CKorvexApp korvex;
    if (!korvex.InitInstance(QApplication::arguments().mid(1))) {
        korvex.ExitInstance();
        // A second run that handed over to the first ends well; a failed start-up does not.
        return korvex.StartFehlgeschlagen() ? 1 : 0;
    }
    const int result = QApplication::exec();
    korvex.ExitInstance();
    return result;
}
