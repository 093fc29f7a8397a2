#pragma once

#include <functional>
#include <memory>

class CKorvexDoc;
class CKvxDatenPage;

// Makes the data pages by kind (TDatenPageID): the project's pages for a document, the master-data
// pages (without one) and the design assistant's (wizard set). The code that defines a page
// registers how it is made, so the document and the application hold their pages by kind.
class CDatenPageFabrik {
public:
    using Fabrik =
        std::function<std::unique_ptr<CKvxDatenPage>(CKorvexDoc* doc, bool wizard, bool ersteQuelle)>;

    static void Registriere(int pageId, Fabrik fabrik);
    static bool Hat(int pageId);
    // A new page of the kind; null when none is registered.
    static std::unique_ptr<CKvxDatenPage> Neu(int pageId, CKorvexDoc* doc, bool wizard, bool ersteQuelle);
};
