#pragma once

#include "commandtarget.h"

#include <QList>
#include <QObject>
#include <QString>

#include <any>
#include <type_traits>

namespace fw {

class View;

// A document of the program: its name, its views and the commands it answers. The document
// registry holds the open documents; closing asks SaveModified first.
class Document : public QObject, public CommandTarget {
    Q_OBJECT
public:
    Document();
    ~Document() override;

    // The name the document was opened by and its title.
    const QString& GetPathName() const { return m_pathName; }
    void SetPathName(const QString& path);
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

    virtual void AddView(View* view);
    void RemoveView(View* view);
    const QList<View*>& views() const { return m_views; }
    // Tells every view but sender of the change.
    void UpdateAllViews(View* sender, int hint = 0, const std::any& payload = {});
    // The same with the program's typed hint, which travels as its number.
    template <class Hint>
    requires std::is_enum_v<Hint>
    void UpdateAllViews(View* sender, Hint hint, const std::any& payload = {})
    {
        UpdateAllViews(sender, static_cast<int>(hint), payload);
    }

    virtual bool IsModified();
    virtual void SetModifiedFlag(bool modified = true);
    // Asks whether unsaved changes are to be saved; false keeps the document open. The default
    // asks only when the document is modified.
    virtual bool SaveModified();
    // Saves the document; the default has nothing to save.
    virtual bool OnSaveDocument();
    // Opens the document by its name; false when it cannot be opened.
    virtual bool OnOpenDocument(const QString& pathName);
    // Closes the document: it leaves the registry and is deleted when control is back in the
    // event loop.
    virtual void OnCloseDocument();

signals:
    void titleChanged(const QString& title);
    // The document goes; its windows close.
    void closing();

private:
    QString m_pathName;
    QString m_title;
    QList<View*> m_views;
    bool m_modified = false;
    bool m_closing = false;
};

} // namespace fw
