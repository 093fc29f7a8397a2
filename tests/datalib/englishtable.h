#pragma once

#include "langtable.h"
#include "support/testui.h"

#include <datalib/resmanager.h>

#include <framework/userexception.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

// Loads the shipped English language table, as the English resource library holds it.
inline void loadEnglishTable()
{
    QFile file(QStringLiteral(TSM_FIXTURES_DIR "/../../resources/en/lang.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QString lines = QString::fromUtf8(file.readAll());
    lines.replace(u'\n', QStringLiteral("\r\n"));
    CResManager::setLangFromResource(utf16Table(lines), 250);
}

// A test on the English language table; the table is emptied afterwards.
class EnglishTableTest : public ::testing::Test {
protected:
    void SetUp() override { loadEnglishTable(); }
    void TearDown() override { CResManager::freeRes(); }
};

// Runs the call, expecting the library error box of the text with the detail (none when empty),
// then the user exception.
template <class F> void expectGlobError(F&& call, const QString& text, const QString& detail)
{
    const QString shown =
        detail.isEmpty() ? text : text + QStringLiteral("\n(") + detail + QStringLiteral(")");
    testUi().expectBox(1, shown);
    try {
        call();
        ADD_FAILURE() << "no error: " << shown.toStdString();
    } catch (const fw::UserException&) {
    }
    ASSERT_FALSE(testUi().boxes().isEmpty());
    EXPECT_EQ(testUi().boxes().last().text, shown);
}

inline const QString kDataWrongText = QStringLiteral("Required data missing or data wrong");
inline const QString kSwitchWrongText = QStringLiteral("Switch constant wrong");
