#include "resmanager.h"

#include "textids.h"

#include <framework/numbers.h>
#include <framework/resourcemodule.h>
#include <framework/ui.h>
#include <framework/userexception.h>

#include <QFile>
#include <QFileInfo>

#include <cstring>

std::map<uint16_t, std::unique_ptr<CTsmString>> CResManager::m_mapLang;
CTsmString CResManager::m_sLangFile;
unsigned int CResManager::m_uiLngResId = 0;

namespace {
constexpr const char* kLangResourceType = "LNG";

// UTF-16LE units of raw bytes; an odd last byte is ignored. Copied, since resource bytes need not
// be aligned for 16-bit access.
QString unitsOf(const char* data, qsizetype bytes)
{
    QString s(bytes / 2, Qt::Uninitialized);
    if (!s.isEmpty())
        std::memcpy(s.data(), data, static_cast<size_t>(s.size()) * 2);
    return s;
}
} // namespace

void CResManager::init()
{
    setEntry(txt::ProductName, QStringLiteral("Application"));
    setEntry(txt::ProductTitle, QStringLiteral("Application"));
}

void CResManager::clearTable()
{
    m_mapLang.clear();
    m_sLangFile.clear();
    m_uiLngResId = 0;
}

void CResManager::enter(QStringView idPart, QStringView text)
{
    const auto id = static_cast<uint16_t>(fw::toULong(idPart));
    m_mapLang.insert_or_assign(id, std::make_unique<CTsmString>(text.toString()));
}

void CResManager::setLang(unsigned int resourceId)
{
    if (resourceId == 0)
        return;
    clearTable();
    m_uiLngResId = resourceId;
    const auto module = fw::currentResourceModule();
    if (!module)
        return;
    const auto data = module->find(kLangResourceType, resourceId);
    if (!data)
        return;
    setLangFromResource(*data, resourceId);
}

void CResManager::setLangFromResource(QByteArrayView data, unsigned int resourceId)
{
    clearTable();
    m_uiLngResId = resourceId;
    const QString all = unitsOf(data.data(), data.size());
    // The first unit is the byte-order mark; the size, not a terminating null, ends the data. A
    // line is read when CR LF ends it, it is longer than two units and "##" follows its first
    // unit; a last line without CR LF is not read. One pass over the units finds both.
    const char16_t* const begin = reinterpret_cast<const char16_t*>(all.constData());
    const char16_t* const end = begin + all.size();
    const char16_t* line = begin + std::min<qsizetype>(1, all.size());
    while (line < end) {
        const char16_t* hashes = nullptr;
        const char16_t* p = line;
        for (; p + 1 < end && !(p[0] == u'\r' && p[1] == u'\n'); ++p) {
            if (!hashes && p[0] == u'#' && p[1] == u'#')
                hashes = p;
        }
        if (p + 1 >= end)
            break;
        if (p - line > 2 && hashes && hashes > line)
            enter(QStringView(line, hashes), QStringView(hashes + 2, p));
        line = p + 2;
    }
}

void CResManager::setLang(const CTsmString& filePath)
{
    if (filePath.isEmpty() || !QFileInfo(filePath).isFile())
        return;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        const QString text = QStringLiteral("%1: %2").arg(filePath, file.errorString());
        fw::Ui::instance().messageBox(nullptr, text, QString(), fw::MB_OK | fw::MB_ICONSTOP);
        throw fw::UserException(text);
    }
    const QByteArray bytes = file.readAll();
    clearTable();
    m_sLangFile = filePath;

    // The file holds the lines of the resource: UTF-16LE after a two-byte mark. A file saved as
    // UTF-8 with its three-byte mark is read as UTF-8.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    else if (bytes.size() > 2)
        text = unitsOf(bytes.constData() + 2, bytes.size() - 2);

    const QStringView all(text);
    qsizetype pos = 0;
    while (pos < all.size()) {
        qsizetype eol = all.indexOf(u'\n', pos);
        if (eol < 0)
            eol = all.size();
        QStringView line = all.mid(pos, eol - pos);
        pos = eol + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype hashes = line.indexOf(u"##");
        if (line.isEmpty() || hashes <= 0)
            continue;
        enter(line.left(hashes).trimmed(), line.mid(hashes + 2));
    }
}

const CTsmString& CResManager::getLangText(unsigned int textId)
{
    const auto key = static_cast<uint16_t>(textId);
    auto it = m_mapLang.find(key);
    if (it == m_mapLang.end()) {
        CTsmString text;
        text.Format(u"Msg: %li", static_cast<int>(textId));
        it = m_mapLang.emplace(key, std::make_unique<CTsmString>(std::move(text))).first;
    }
    return *it->second;
}

void CResManager::setEntry(unsigned int textId, const CTsmString& text)
{
    m_mapLang[static_cast<uint16_t>(textId)] = std::make_unique<CTsmString>(text);
}

void CResManager::freeLangRes()
{
    clearTable();
}

void CResManager::freeRes()
{
    clearTable();
}

bool CResManager::hasLangFile()
{
    return !m_sLangFile.isEmpty();
}

bool CResManager::hasLangRes()
{
    return m_uiLngResId != 0;
}

bool CResManager::hasLang()
{
    return hasLangFile() || hasLangRes();
}

void CResManager::getLangVersion(CTsmString& version)
{
    version = QStringLiteral("?.?");
}
