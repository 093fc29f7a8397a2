#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace fw {

class Document;

// The open documents and the active one (the document of the active window).
class DocumentRegistry : public QObject {
    Q_OBJECT
public:
    static DocumentRegistry& instance();

    void add(Document* document);
    void remove(Document* document);
    QList<Document*> documents() const;

    Document* active() const { return m_active.data(); }
    void setActive(Document* document);

    // Asks every document to save its changes, in the order they were opened; false as soon as
    // one refuses.
    bool saveAllModified();
    // Closes every document; with ask, only after each agreed (saveAllModified). False when one
    // refused: then none is closed.
    bool closeAll(bool ask = true);

signals:
    void activeChanged(Document* document);

private:
    DocumentRegistry() = default;
    QList<QPointer<Document>> m_documents;
    QPointer<Document> m_active;
};

} // namespace fw
