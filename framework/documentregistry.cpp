/*
 * Keeps the open documents in the order they were added, through pointers that become null when a
 * document is destroyed. documents() returns a copy without the null entries, so the loops that
 * ask or close documents are not disturbed when one leaves the registry meanwhile.
 */
#include "documentregistry.h"

#include "document.h"

namespace fw {

DocumentRegistry& DocumentRegistry::instance()
{
    // The registry is not destroyed at exit, so a document that goes late can still call remove().
    static DocumentRegistry* registry = new DocumentRegistry;
    return *registry;
}

void DocumentRegistry::add(Document* document)
{
    if (document && !m_documents.contains(document))
        m_documents.append(document);
}

void DocumentRegistry::remove(Document* document)
{
    m_documents.removeAll(document);
    m_documents.removeAll(nullptr);
    if (m_active == document || !m_active)
        setActive(nullptr);
}

QList<Document*> DocumentRegistry::documents() const
{
    QList<Document*> list;
    for (const QPointer<Document>& d : m_documents)
        if (d)
            list.append(d.data());
    return list;
}

void DocumentRegistry::setActive(Document* document)
{
    if (m_active == document)
        return;
    m_active = document;
    emit activeChanged(document);
}

bool DocumentRegistry::saveAllModified()
{
    // A refusal ends the round, but documents asked before it may already have been saved.
    for (Document* d : documents())
        if (!d->SaveModified())
            return false;
    return true;
}

bool DocumentRegistry::closeAll(bool ask)
{
    if (ask && !saveAllModified())
        return false;
    for (Document* d : documents())
        d->OnCloseDocument();
    return true;
}

} // namespace fw
