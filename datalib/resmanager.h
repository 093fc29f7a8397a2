#pragma once

#include "tsmstring.h"

#include <QByteArrayView>

#include <cstdint>
#include <map>
#include <memory>

// The language table of the process: texts by numeric id, filled at start-up from the resource
// library of the chosen language or from a language file. Lines read "id##text".
class CResManager {
public:
    virtual ~CResManager() = default;

    // Enters "Application" under 3168 and 3548 so captions have a text before a language is loaded.
    static void init();
    // Fills the table from the "LNG" resource of the id in the current resource module; 0 does
    // nothing. A missing resource leaves the table empty.
    static void setLang(unsigned int resourceId);
    // Fills the table from a language file; a missing file changes nothing.
    static void setLang(const CTsmString& filePath);
    // Fills the table from the bytes of a resource (UTF-16LE with byte-order mark, CR LF lines).
    static void setLangFromResource(QByteArrayView data, unsigned int resourceId);
    // The text of the id; an unknown id gets and keeps the entry "Msg: <id>".
    static const CTsmString& getLangText(unsigned int textId);
    static void setEntry(unsigned int textId, const CTsmString& text);
    static void freeLangRes();
    static void freeRes();
    static bool hasLangFile();
    static bool hasLangRes();
    static bool hasLang();
    static void getLangVersion(CTsmString& version);

    static const CTsmString& langFile() { return m_sLangFile; }
    static unsigned int langResId() { return m_uiLngResId; }

private:
    CResManager() = default;

    static void clearTable();
    static void enter(QStringView idPart, QStringView text);

    // Entries own their texts: a reference handed out stays valid until its entry changes.
    static std::map<uint16_t, std::unique_ptr<CTsmString>> m_mapLang;
    static CTsmString m_sLangFile;
    static unsigned int m_uiLngResId;
};
