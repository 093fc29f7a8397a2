/*
 * Links a document with its views in both directions and takes it from opening through change
 * notices to closing. AddView and RemoveView keep m_views and each view's m_document in step.
 * OnCloseDocument announces the end by signal, leaves the registry and defers the deletion, and
 * the destructor cuts whatever links remain.
 */
#include "document.h"

#include "documentregistry.h"
#include "frameworktexts.h"
#include "ui.h"
#include "view.h"

namespace fw {

Document::Document() = default;

Document::~Document()
{
    // A view may outlive the document, so its pointer back is cleared before it would dangle.
    for (View* v : std::as_const(m_views))
        v->m_document = nullptr;
    DocumentRegistry::instance().remove(this);
}

void Document::SetPathName(const QString& path)
{
    m_pathName = path;
    SetTitle(path);
}

void Document::SetTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(title);
}

void Document::AddView(View* view)
{
    if (!view || m_views.contains(view))
        return;
    // RemoveView sets m_document to null, so it has to run before the new document is entered.
    if (view->m_document)
        view->m_document->RemoveView(view);
    view->m_document = this;
    m_views.append(view);
}

void Document::RemoveView(View* view)
{
    if (m_views.removeAll(view) > 0)
        view->m_document = nullptr;
}

void Document::UpdateAllViews(View* sender, int hint, const std::any& payload)
{
    // A view may go while the hint is passed on.
    const QList<View*> views = m_views;
    // The loop runs over a copy; the look-up in m_views skips a view that an earlier OnUpdate
    // removed, before its pointer is followed.
    for (View* v : views)
        if (v != sender && m_views.contains(v))
            v->OnUpdate(sender, hint, payload);
}

bool Document::IsModified()
{
    return m_modified;
}

void Document::SetModifiedFlag(bool modified)
{
    m_modified = modified;
}

bool Document::SaveModified()
{
    if (!IsModified())
        return true;
    const int answer =
        Ui::instance().messageBox(nullptr, frameworkText(FrameworkText::SaveChanges).arg(m_title),
                                  applicationTitle(), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return false;
    // The answer No falls through to true: closing may go on, and the modified flag stays set.
    if (answer == IDYES)
        return OnSaveDocument();
    return true;
}

bool Document::OnSaveDocument()
{
    SetModifiedFlag(false);
    return true;
}

bool Document::OnOpenDocument(const QString& pathName)
{
    SetPathName(pathName);
    SetModifiedFlag(false);
    return true;
}

void Document::OnCloseDocument()
{
    // A slot of closing() may end up here again; the flag, set before the signal, turns that call
    // into nothing.
    if (m_closing)
        return;
    m_closing = true;
    emit closing();
    DocumentRegistry::instance().remove(this);
    deleteLater();
}

} // namespace fw
