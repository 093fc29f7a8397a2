#pragma once

#include "tsmstring.h"

// Folders of the Morvane edition's pictures and texts, relative to the program's folder.
class CMorvaneDaten {
public:
    virtual ~CMorvaneDaten();

    static CTsmString getBildOrdner();
    static CTsmString getTextOrdner();

private:
    CMorvaneDaten() = default;
};
