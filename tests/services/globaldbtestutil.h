#pragma once

#include "modultestutil.h"

#include <datalib/globalexports.h>
#include <datalib/inifile.h>
#include <datalib/tsmglobapp.h>
#include <framework/resourcemodule.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace modtest {

// A fresh library state over the library file "tsmdaten.bib" of a temporary folder, which is the
// write target; the program's folder is the same folder; the English texts.
class BiboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_ordner = hooks::programFolder(m_dir.path());
        ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en")));
        m_oldApp = CTsmglobApp::install(std::make_unique<CTsmglobApp>());
        ASSERT_EQ(InitGlobalModul(std::make_shared<fw::MemoryResourceModule>(), nullptr, 0), 1);
    }
    void TearDown() override
    {
        CTsmglobApp::install(std::move(m_oldApp));
        CResManager::freeRes();
    }

    QString biboPfad() const { return m_dir.path() + QStringLiteral("/tsmdaten.bib"); }

    // Writes the library file (UTF-16LE with the byte-order mark) and names it as write target.
    void start(const QString& text)
    {
        writeFile(text);
        ASSERT_EQ(GlobalSetBiboDatei(CTsmString(biboPfad()), 1), 1);
    }
    void writeFile(const QString& text) const
    {
        QFile file(biboPfad());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\xFF\xFE", 2);
        file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    }
    QByteArray fileBytes() const
    {
        QFile file(biboPfad());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A store read afresh from the written file.
    std::unique_ptr<CIniFile> written() const
    {
        auto store = std::make_unique<CIniFile>(1);
        store->Init(CTsmString(biboPfad()), 1);
        return store;
    }
    static bool hasSection(CIniFile& store, const QString& section)
    {
        CTsmStringArray values;
        store.GetValuesFromSection(CTsmString(section), values);
        return !values.isEmpty();
    }
    static bool hasKey(CIniFile& store, const QString& section, const QString& key)
    {
        CTsmString value;
        return store.GetIniString(CTsmString(section), CTsmString(key), value, CTsmString()) != 0;
    }
    static QStringList values(CIniFile& store, const QString& section)
    {
        CTsmStringArray values;
        store.GetValuesFromSection(CTsmString(section), values);
        QStringList list;
        for (const CTsmString& v : values)
            list << v;
        return list;
    }

    QTemporaryDir m_dir;

private:
    HookGuard m_ordner;
    std::unique_ptr<CTsmglobApp> m_oldApp;
};

} // namespace modtest
