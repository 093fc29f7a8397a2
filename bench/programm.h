/*
 * Ties the whole program's life to one object: the constructor installs the global application
 * object and registers the libraries before it initialises the application, and the destructor
 * closes the documents, then the application, then the shared singletons. A failed start still
 * leaves an application object, so ok() needs checking before app() is used.
 */
#pragma once

#include <app/frame/korvexapp.h>
#include <app/main/registrierung.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmglobapp.h>
#include <framework/commandregistry.h>
#include <framework/document.h>
#include <framework/documentregistry.h>

#include <QCoreApplication>

#include <memory>

// Starts the program (in English) and ends it again.
class Programm {
public:
    Programm()
    {
        CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        RegistriereBibliotheken();
        m_app = std::make_unique<CKorvexApp>();
        m_ok = m_app->InitInstance({QStringLiteral("-PL"), QStringLiteral("9")});
    }
    ~Programm()
    {
        for (fw::Document* d : fw::DocumentRegistry::instance().documents())
            d->OnCloseDocument();
        // Carries out pending deleteLater() calls now, while the application still exists, without
        // waiting for an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app->ExitInstance();
        // Explicit, because the member would otherwise outlive the singletons released below.
        m_app.reset();
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        CResManager::freeRes();
        fw::CommandRegistry::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    bool ok() const { return m_ok; }
    CKorvexApp& app() { return *m_app; }

private:
    std::unique_ptr<CKorvexApp> m_app;
    bool m_ok = false;
};
