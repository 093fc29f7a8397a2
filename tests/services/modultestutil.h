#pragma once

#include "standincontrol.h"
#include "support/hookguard.h"
#include "support/langtexts.h"
#include "support/testui.h"

#include <datalib/resmanager.h>
#include <framework/modulelibrary.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace modtest {

// The stand-in libraries built by tests/modules.
inline const char* kSolar = "standin_solar.so";
inline const char* kReport = "standin_report.so";
inline const char* kNoOrdinal3 = "standin_noord3.so";
inline const char* kNoVersion = "standin_nover.so";

// One stand-in library copied under a module's name into a folder; a fresh copy is a fresh
// module with its own state.
class Standin {
public:
    Standin(const QString& folder, const char* variant, const QString& fileName)
        : m_path(folder + u'/' + fileName)
    {
        QFile::remove(m_path);
        m_copied = QFile::copy(QStringLiteral(TSM_STANDIN_DIR "/") + QString::fromLatin1(variant), m_path);
        EXPECT_TRUE(m_copied) << m_path.toStdString();
        m_lib.setFileName(m_path);
        EXPECT_TRUE(m_lib.load()) << m_lib.errorString().toStdString();
    }

    const QString& path() const { return m_path; }

    void setVersion(uint32_t ms, uint32_t ls) { fn<StandinSetVersionFn>("standin_set_version")(ms, ls); }
    void setAnswer(uint32_t command, bool ok, const QString& text = {})
    {
        fn<StandinSetAnswerFn>("standin_set_answer")(command, ok ? 1 : 0, units(text),
                                                     static_cast<uint32_t>(text.size()));
    }
    void setValue(uint32_t id, bool ok, int32_t type, uint32_t bits, const QString& text = {})
    {
        fn<StandinSetValueFn>("standin_set_value")(id, ok ? 1 : 0, type, bits, units(text),
                                                   static_cast<uint32_t>(text.size()));
    }
    void setResult(int ordinal, bool ok)
    {
        fn<StandinSetResultFn>("standin_set_result")(ordinal, ok ? 1 : 0);
    }
    void setRequests(const std::vector<uint32_t>& ids, int32_t endStatus)
    {
        fn<StandinSetRequestsFn>("standin_set_requests")(ids.data(), static_cast<uint32_t>(ids.size()),
                                                         endStatus);
    }
    // Store mode: the module keeps the gains and collector yields it is given (standincontrol.h).
    void setStore(bool on) { fn<StandinSetStoreFn>("standin_set_store")(on ? 1 : 0); }
    void setEnde(bool senden) { fn<StandinSetEndFn>("standin_set_end")(senden ? 1 : 0); }
    // The calls the module got, one line each.
    QStringList log()
    {
        uint32_t length = 0;
        const uint16_t* data = fn<StandinLogFn>("standin_log")(&length);
        QStringList lines = QString(reinterpret_cast<const QChar*>(data), length).split(u'\n');
        lines.removeAll(QString());
        return lines;
    }
    int32_t resourceSize(const char* type, uint32_t id)
    {
        return fn<StandinResourceSizeFn>("standin_resource_size")(type, id);
    }

private:
    template <class F> F fn(const char* name)
    {
        auto f = reinterpret_cast<F>(m_lib.resolve(name));
        if (!f)
            throw std::runtime_error(std::string("stand-in without ") + name);
        return f;
    }
    static const uint16_t* units(const QString& text)
    {
        return reinterpret_cast<const uint16_t*>(text.utf16());
    }

    QString m_path;
    QLibrary m_lib;
    bool m_copied = false;
};

// A test whose program folder is a fresh temporary folder, with the English texts loaded.
class ModulTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_ordner = hooks::programFolder(m_dir.path());
        ASSERT_TRUE(loadLanguageTexts(QStringLiteral("en")));
    }
    void TearDown() override { CResManager::freeRes(); }
    QString folder() const { return m_dir.path(); }

    // "Text\n(detail)" as the error box shows it.
    static QString box(const QString& text, const QString& detail = {})
    {
        return detail.isEmpty() ? text : text + "\n(" + detail + ")";
    }

    QTemporaryDir m_dir;
    HookGuard m_ordner;
};

// The separator of argument and result texts.
inline const QString kSep = QStringLiteral(u"\u00A7#\u00A7");

// The fields joined, each followed by the separator.
inline QString fields(const QStringList& values)
{
    QString s;
    for (const QString& v : values)
        s += v + kSep;
    return s;
}

} // namespace modtest
