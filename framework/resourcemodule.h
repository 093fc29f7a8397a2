#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLibrary>
#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// A resource library exports, with C linkage:
//   int tsm_find_resource(const char* type, unsigned int id, const void** data, unsigned int* size);
//   void tsm_file_version(uint32_t* ms, uint32_t* ls);
// Types are upper-case ASCII names ("LNG", "HTML", "BITMAP", "GIF", "STRING", ...). A "STRING"
// resource is one UTF-16LE text without byte-order mark.
extern "C" {
using TsmFindResourceFn = int (*)(const char* type, unsigned int id, const void** data, unsigned int* size);
using TsmFileVersionFn = void (*)(uint32_t* ms, uint32_t* ls);
}

namespace fw {

// A source of resources by type and id: the resource library of the chosen language.
class ResourceModule {
public:
    virtual ~ResourceModule() = default;
    // The bytes of the resource, or nothing when the module has no such resource.
    virtual std::optional<QByteArrayView> find(const char* type, uint32_t id) const = 0;
};

// A resource library loaded from a file.
class LibraryResourceModule : public ResourceModule {
public:
    // Loads the library by absolute path; isLoaded() tells whether it worked. Only a file is
    // loaded: a folder, a device or a pipe at the path is not.
    explicit LibraryResourceModule(const QString& path);
    ~LibraryResourceModule() override;
    bool isLoaded() const { return m_find != nullptr; }
    QString errorString() const { return m_lib.errorString(); }
    std::optional<QByteArrayView> find(const char* type, uint32_t id) const override;

private:
    QLibrary m_lib;
    TsmFindResourceFn m_find = nullptr;
};

// Resources held in memory (tests, and resources built into the program).
class MemoryResourceModule : public ResourceModule {
public:
    void add(const char* type, uint32_t id, QByteArray bytes);
    std::optional<QByteArrayView> find(const char* type, uint32_t id) const override;

private:
    QMap<std::pair<QByteArray, uint32_t>, QByteArray> m_resources;
};

// The module that resource look-ups use; null when none is set.
void setCurrentResourceModule(std::shared_ptr<ResourceModule> module);
std::shared_ptr<ResourceModule> currentResourceModule();

// A "STRING" resource of the current module, empty when there is none.
QString loadResourceString(uint32_t id);

// The file version of one of our shared libraries (exported tsm_file_version), as the two
// 32-bit halves of a Windows file version; nothing for a missing file or symbol, or for what is
// not a file.
std::optional<std::pair<uint32_t, uint32_t>> libraryFileVersion(const QString& path);

} // namespace fw
