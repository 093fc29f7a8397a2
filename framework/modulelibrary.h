#pragma once

#include "moduleabi.h"

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace fw {

// The folder the program finds its libraries, modules and data in: the folder of its own
// executable, unless set otherwise (tests point it at a folder of their own).
QString programFolder();
// An empty folder goes back to the executable's folder.
void setProgramFolder(const QString& folder);

// A module library (moduleabi.h) of the program's folder. Only a bare file name is accepted and
// only the file of that name in the program's folder is loaded, by its absolute path; a missing
// file is simply not loaded. The library is never unloaded.
class ModuleLibrary {
public:
    explicit ModuleLibrary(const QString& fileName);
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    bool isLoaded() const { return m_loaded; }
    // The absolute path looked at; empty for a name with a folder part.
    const QString& path() const { return m_path; }
    // The export of ordinal n ("tsm_ordinal_<n>"), null when missing.
    void* ordinal(int n);
    // The exported file version as its two 32-bit halves; nothing without the export.
    std::optional<std::pair<uint32_t, uint32_t>> fileVersion();

private:
    QString m_path;
    QLibrary m_lib;
    bool m_loaded = false;
};

// A text block owned by this side of the module boundary.
class ModuleText {
public:
    explicit ModuleText(const QString& text = {});
    ModuleText(const ModuleText&) = delete;
    ModuleText& operator=(const ModuleText&) = delete;

    TsmText* block() { return &m_block; }
    const TsmText* block() const { return &m_block; }
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void clear() { setText({}); }

    // Attaches block to the storage of owner (used for the text inside a TsmValue).
    static void attach(TsmText& block, QString& owner);

private:
    static void assign(TsmText* self, const uint16_t* data, uint32_t length);

    QString m_text;
    TsmText m_block{};
};

// A tagged value owned by this side of the module boundary.
class ModuleValue {
public:
    ModuleValue();
    ModuleValue(const ModuleValue&) = delete;
    ModuleValue& operator=(const ModuleValue&) = delete;

    TsmValue* value() { return &m_value; }
    const TsmValue* value() const { return &m_value; }
    int32_t type() const { return m_value.type; }
    const QString& text() const { return m_text; }

    void clear();
    void setFloat(float v);
    void setInt(int32_t type, int32_t v);
    void setUInt(int32_t type, uint32_t v);
    void setText(const QString& text);

private:
    QString m_text;
    TsmValue m_value{};
};

// The resource host handed to modules: finds resources in fw::currentResourceModule().
const TsmResourceHost* moduleResourceHost();

} // namespace fw
