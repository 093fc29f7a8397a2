#pragma once

#include "fuzzsupport.h"

#include <datalib/inifile.h>

#include <QByteArray>
#include <QString>
#include <QStringView>

// What the file-store targets share: the list sections of the library, the text of a written file
// and a fresh load of it.
namespace fuzz {

// Whether the section, named without its brackets, is a list of the library: its store writes the
// entries as bare values and keeps no keys for them.
inline bool isListSection(QStringView name)
{
    static const char16_t* const names[] = {
        u"projekte",    u"klimaorte",       u"wetterorte",     u"sonnenorte",        u"tarife",
        u"wpumpen",     u"umhuellungenabs", u"materialienabs", u"frostschutzmittel", u"bodenorte",
        u"bodenarten",  u"laender",         u"solaranlagen",   u"solarkollektoren",  u"kollektorensolar",
        u"h\u00E4user", u"wquellen",        u"kuehlanlagen",   u"abluftanlagen",     u"wpmanager",
        u"pvanlagen",   u"kollektorenpv"};
    for (const char16_t* n : names) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The text of a file the store wrote: UTF-16LE after the byte-order mark, or a finding.
inline QString writtenText(const QByteArray& bytes)
{
    if (!bytes.startsWith("\xFF\xFE") || bytes.size() % 2 != 0)
        finding("written file is not UTF-16LE with its mark");
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                              (bytes.size() - 2) / 2);
}

// Loads the file the store wrote into a new store as a program does at its start; a file the store
// wrote never switches a firm mode on.
inline void loadWritten(CIniFile& store, const QString& file)
{
    CIniFile::ResetFirmModes();
    store.Init(CTsmString(file), 1);
    if (CIniFile::IsFirmReadMode() || CIniFile::IsFirmWriteMode())
        finding("a written file switched on a firm mode");
}

} // namespace fuzz
