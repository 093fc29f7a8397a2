#pragma once

#include <any>

namespace fw {

class Document;

// A view of a document: told of every change through the document's update hints.
class View {
public:
    virtual ~View();

    Document* document() const { return m_document; }
    // A change of the document: hint says what changed, payload carries what the hint needs.
    virtual void OnUpdate(View* sender, int hint, const std::any& payload) = 0;
    // The first update after the view joined its document.
    virtual void OnInitialUpdate();

private:
    friend class Document;
    Document* m_document = nullptr;
};

} // namespace fw
