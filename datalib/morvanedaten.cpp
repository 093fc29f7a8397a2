#include "morvanedaten.h"

CMorvaneDaten::~CMorvaneDaten() = default;

// Folder names end with the platform's separator.
CTsmString CMorvaneDaten::getBildOrdner()
{
    return CTsmString(u"Bilder/");
}

CTsmString CMorvaneDaten::getTextOrdner()
{
    return CTsmString(u"Texte/");
}
