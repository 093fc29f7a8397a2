/*
 * Looks up resource bytes by type and number, either through a function exported by a loaded
 * library or in a map held in memory. One module is current for the whole program, and
 * loadResourceString asks that one for its texts. Look-ups return views, not copies, so the module
 * that owns the bytes must outlive their use. Failures come back as an empty optional or an empty
 * string.
 */
#include "resourcemodule.h"

#include "filekind.h"

#include <QFileInfo>

#include <cstring>

namespace fw {

LibraryResourceModule::LibraryResourceModule(const QString& path) : m_lib(QFileInfo(path).absoluteFilePath())
{
    // The loader would wait for ever on a pipe in the library's place.
    if (fileKind(path) == FileKind::Regular && m_lib.load())
        m_find = reinterpret_cast<TsmFindResourceFn>(m_lib.resolve("tsm_find_resource"));
}

LibraryResourceModule::~LibraryResourceModule()
{
    // The library stays mapped: texts and images may still point into it at shut-down.
}

std::optional<QByteArrayView> LibraryResourceModule::find(const char* type, uint32_t id) const
{
    if (!m_find || !type)
        return std::nullopt;
    const void* data = nullptr;
    unsigned int size = 0;
    // A zero result or a null pointer both mean not found. A found resource of size 0 gives an
    // empty view, which differs from nullopt.
    if (!m_find(type, id, &data, &size) || !data)
        return std::nullopt;
    return QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

void MemoryResourceModule::add(const char* type, uint32_t id, QByteArray bytes)
{
    // A second add with the same type and id replaces the bytes, so a view that find gave out for
    // them earlier must not be used afterwards.
    m_resources.insert({QByteArray(type), id}, std::move(bytes));
}

std::optional<QByteArrayView> MemoryResourceModule::find(const char* type, uint32_t id) const
{
    auto it = m_resources.constFind({QByteArray(type), id});
    if (it == m_resources.cend())
        return std::nullopt;
    return QByteArrayView(*it);
}

namespace {
std::shared_ptr<ResourceModule>& current()
{
    // Built on the first call, so it is ready even when another file's static initialiser asks for
    // it.
    static std::shared_ptr<ResourceModule> m;
    return m;
}
} // namespace

void setCurrentResourceModule(std::shared_ptr<ResourceModule> module)
{
    current() = std::move(module);
}

std::shared_ptr<ResourceModule> currentResourceModule()
{
    return current();
}

QString loadResourceString(uint32_t id)
{
    // This copy of the shared pointer keeps the module, and so the viewed bytes, alive until the
    // text is copied.
    const auto module = current();
    if (!module)
        return {};
    const auto bytes = module->find("STRING", id);
    if (!bytes)
        return {};
    // Two bytes make one QChar. An odd last byte is dropped: 7 bytes give 3 characters, and 6
    // bytes are copied.
    QString text(bytes->size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), bytes->data(), static_cast<size_t>(text.size()) * 2);
    return text;
}

std::optional<std::pair<uint32_t, uint32_t>> libraryFileVersion(const QString& path)
{
    if (fileKind(path) != FileKind::Regular)
        return std::nullopt;
    QLibrary lib(QFileInfo(path).absoluteFilePath());
    if (!lib.load())
        return std::nullopt;
    auto fn = reinterpret_cast<TsmFileVersionFn>(lib.resolve("tsm_file_version"));
    if (!fn)
        return std::nullopt;
    uint32_t ms = 0, ls = 0;
    fn(&ms, &ls);
    return std::make_pair(ms, ls);
}

} // namespace fw
