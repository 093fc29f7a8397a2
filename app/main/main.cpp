#include "registrierung.h"

#include <app/frame/korvexapp.h>
#include <app/services/fehler.h>
#include <framework/application.h>
#include <framework/fontpreload.h>

int main(int argc, char** argv)
{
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
