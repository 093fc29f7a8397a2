#pragma once

#include "support/testui.h"

#include <app/frame/korvexapp.h>
#include <app/frame/korvexdoc.h>
#include <app/frame/mainframe.h>
#include <app/main/registrierung.h>
#include <app/services/optionsmanager.h>
#include <app/services/tsmdatenprovider2.h>
#include <datalib/resmanager.h>
#include <datalib/tsmdatenprovider.h>
#include <datalib/tsmglobapp.h>
#include <framework/commandregistry.h>
#include <framework/documentregistry.h>
#include <framework/modulelibrary.h>
#include <framework/resourcemodule.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// A folder of the program's build (TSM_BIN_DIR, else the build's bin folder).
inline QString buildBinPath(const QString& name)
{
    QByteArray dir = qgetenv("TSM_BIN_DIR");
    if (dir.isEmpty())
        dir = TSM_BUILD_BIN_DIR;
    return QDir(QString::fromLocal8Bit(dir)).filePath(name);
}

// The sample database with one list section emptied.
inline QByteArray OhneListe(const QByteArray& bib, const QString& section)
{
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
    const qsizetype start = text.indexOf(QStringLiteral("[%1]").arg(section), 0, Qt::CaseInsensitive);
    if (start < 0)
        return bib;
    const qsizetype body = text.indexOf(u'\n', start) + 1;
    const qsizetype end = text.indexOf(u'[', body);
    text.remove(body, end - body);
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out;
}

// The program in a temporary copy of its folder: the resource libraries and the sample database
// beside it, started in one language on Qt's offscreen platform with the scripted UI. Each test
// has its own folder, its own library state and its own single-instance socket.
class AppFixture : public ::testing::Test {
protected:
    // The program's files that a test folder holds.
    static QStringList ProgrammDateien()
    {
        return {QStringLiteral("tsmeditres.so"), QStringLiteral("tsmeditreseng.so"),
                QStringLiteral("tsmeditresita.so"), QStringLiteral("tsmdaten.bib")};
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir(m_dir.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toLocal8Bit());
        for (const QString& file : ProgrammDateien())
            kopiere(file);
        fw::setProgramFolder(m_dir.path());
        m_oldGlob = CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        m_oldModule = fw::currentResourceModule();
    }

    void TearDown() override
    {
        beende();
        fw::CommandRegistry::instance().reset();
        fw::setProgramFolder({});
        fw::setCurrentResourceModule(m_oldModule);
        CTsmglobApp::install(std::move(m_oldGlob));
        if (m_oldRuntime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    // Copies a file of the program's build into the test folder.
    void kopiere(const QString& file)
    {
        const QString target = m_dir.filePath(file);
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(buildBinPath(file), target)) << file.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Starts the program with the arguments; the language is English unless they name another.
    bool starte(QStringList arguments = {QStringLiteral("-PL"), QStringLiteral("9")})
    {
        RegistriereBibliotheken();
        m_app = std::make_unique<CKorvexApp>();
        return m_app->InitInstance(arguments);
    }

    // Ends the program: every project closed without questions, then shut-down.
    void beende()
    {
        if (!m_app)
            return;
        for (fw::Document* d : fw::DocumentRegistry::instance().documents())
            d->OnCloseDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (m_app->GetMainFrame())
            m_app->GetMainFrame()->m_bSchliessenAufAnfrage = true;
        m_app->ExitInstance();
        m_app.reset();
        GetOptionsManager()->DeleteAllOptions();
        CTsmdatenProvider2::release();
        CTsmdatenProvider::get().remove();
        CResManager::freeRes();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a project of the sample database.
    CKorvexDoc* oeffne(const QString& name) { return m_app->OpenDocumentFile(CTsmString(name)); }

    QString pfad(const QString& name) const { return m_dir.filePath(name); }
    void schreibe(const QString& name, const QByteArray& bytes)
    {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray lies(const QString& name) const
    {
        QFile f(pfad(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CKorvexApp> m_app;

private:
    QByteArray m_oldRuntime;
    std::unique_ptr<CTsmglobApp> m_oldGlob;
    std::shared_ptr<fw::ResourceModule> m_oldModule;
};
