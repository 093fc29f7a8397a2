// The language table's readers: the resource form from its bytes and the file form.
#include "fuzzsupport.h"

#include <datalib/resmanager.h>

#include <QByteArrayView>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size: the reader must stop at the size, not at a null.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CResManager::setLangFromResource(QByteArrayView(bytes.constData(), bytes.size()), 101);
    if (!CResManager::hasLangRes())
        fuzz::finding("resource table not marked as loaded");
    for (unsigned id : {0u, 1u, 12u, 3102u, 65535u, 65536u + 12u})
        (void)CResManager::getLangText(id).size();

    const QString file = fuzz::scratchPath(QStringLiteral("sprache.lng"));
    fuzz::writeFile(file, data, size);
    CResManager::setLang(CTsmString(file));
    if (!CResManager::hasLangFile())
        fuzz::finding("file table not marked as loaded");
    for (unsigned id : {0u, 12u, 3102u})
        (void)CResManager::getLangText(id).size();
    CResManager::freeRes();
    return 0;
}
