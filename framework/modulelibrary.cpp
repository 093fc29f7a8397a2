#include "modulelibrary.h"

#include "resourcemodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace fw {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    folderOverride() = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
}

ModuleLibrary::ModuleLibrary(const QString& fileName)
{
    // A bare name only: nothing outside the program's folder is ever loaded.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName == u"." || fileName == u"..")
        return;
    const QString folder = programFolder();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;
    m_path = QDir(folder).absoluteFilePath(fileName);
    // QLibrary would go on to other names and the search path when the file is missing.
    if (!QFileInfo(m_path).isFile())
        return;
    m_lib.setFileName(m_path);
    m_loaded = m_lib.load();
}

void* ModuleLibrary::ordinal(int n)
{
    if (!m_loaded)
        return nullptr;
    const QByteArray name = QByteArray(TSM_ORDINAL_PREFIX) + QByteArray::number(n);
    return reinterpret_cast<void*>(m_lib.resolve(name.constData()));
}

std::optional<std::pair<uint32_t, uint32_t>> ModuleLibrary::fileVersion()
{
    if (!m_loaded)
        return std::nullopt;
    auto fn = reinterpret_cast<TsmFileVersionFunc>(m_lib.resolve("tsm_file_version"));
    if (!fn)
        return std::nullopt;
    uint32_t ms = 0, ls = 0;
    fn(&ms, &ls);
    return std::make_pair(ms, ls);
}

ModuleText::ModuleText(const QString& text) : m_text(text)
{
    attach(m_block, m_text);
}

void ModuleText::setText(const QString& text)
{
    m_text = text;
    attach(m_block, m_text);
}

void ModuleText::attach(TsmText& block, QString& owner)
{
    block.owner = &owner;
    block.assign = &ModuleText::assign;
    block.data = reinterpret_cast<const uint16_t*>(owner.utf16());
    block.length = static_cast<uint32_t>(owner.size());
}

void ModuleText::assign(TsmText* self, const uint16_t* data, uint32_t length)
{
    if (!self || !self->owner)
        return;
    auto* owner = static_cast<QString*>(self->owner);
    if (!data || length == 0)
        owner->clear();
    else
        *owner = QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(length));
    attach(*self, *owner);
}

ModuleValue::ModuleValue()
{
    clear();
}

void ModuleValue::clear()
{
    m_text.clear();
    m_value.type = TSM_VALUE_EMPTY;
    m_value.number.u = 0;
    ModuleText::attach(m_value.text, m_text);
}

void ModuleValue::setFloat(float v)
{
    clear();
    m_value.type = TSM_VALUE_FLOAT;
    m_value.number.f = v;
}

void ModuleValue::setInt(int32_t type, int32_t v)
{
    clear();
    m_value.type = type;
    m_value.number.i = v;
}

void ModuleValue::setUInt(int32_t type, uint32_t v)
{
    clear();
    m_value.type = type;
    m_value.number.u = v;
}

void ModuleValue::setText(const QString& text)
{
    clear();
    m_value.type = TSM_VALUE_STRING;
    m_text = text;
    ModuleText::attach(m_value.text, m_text);
}

namespace {
int32_t findResource(void*, const char* type, uint32_t id, const void** data, uint32_t* size)
{
    if (!type || !data || !size)
        return 0;
    const auto module = currentResourceModule();
    if (!module)
        return 0;
    const auto bytes = module->find(type, id);
    if (!bytes)
        return 0;
    *data = bytes->data();
    *size = static_cast<uint32_t>(bytes->size());
    return 1;
}
} // namespace

const TsmResourceHost* moduleResourceHost()
{
    static const TsmResourceHost host{&findResource, nullptr};
    return &host;
}

} // namespace fw
