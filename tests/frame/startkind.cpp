// The child process of the start tests: the program's application object started in a folder as
// the program starts, with every box answered as the user closes it. It is built beside the test
// programs, never beside the program.
//   frame_startkind <folder> <nobody|self> <program arguments...>
// prints "box: <text>" for every box (line breaks as " / "), then "start 1" or "start 0", and
// exits 0 when the program started, 1 when its start failed. With "nobody", run by root, it first
// becomes the user nobody, for whom file permissions hold; 2 when it cannot.
#include "kindprozess.h"

#include <app/frame/korvexapp.h>
#include <framework/application.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (std::strcmp(argv[2], "nobody") == 0 && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::printf("cannot become nobody\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fw::Application app(argc, argv);
    const auto ui = RichteKindEin(argv[1]);
    bool started = false;
    {
        CKorvexApp korvex;
        started = korvex.InitInstance(QApplication::arguments().mid(3));
        korvex.ExitInstance();
    }
    DruckeBoxen(*ui);
    std::printf("start %d\n", started ? 1 : 0);
    return started ? 0 : 1;
}
