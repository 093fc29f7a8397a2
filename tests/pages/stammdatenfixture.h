#pragma once

#include "support/appfixture.h"

#include <app/controls/gridctrl.h>
#include <app/pages/tarifpage.h>
#include <app/pages/wp1page.h>
#include <app/pages/wp2page.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <ostream>

// Texts in test messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The program on a copy of the sample database with its master-data sheet at hand.
class StammdatenFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }

    CWP2Page* wp2() const { return dynamic_cast<CWP2Page*>(m_app->m_pWP2Page.get()); }
    CWP1Page* wp1() const { return dynamic_cast<CWP1Page*>(m_app->m_pWP1Page.get()); }
    CTarifPage* tarif() const { return dynamic_cast<CTarifPage*>(m_app->m_pTarifPage.get()); }
    CKvxDatenSheet& sheet() const { return m_app->GetStammdatenSheet(); }

    // The database file as text.
    QString datenbank() const
    {
        const QByteArray b = lies(QStringLiteral("tsmdaten.bib"));
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
    }
    // The lines of a section of the database file; empty when it has none.
    QStringList sektion(const QString& name) const
    {
        const QString db = datenbank();
        const QString kopf = QStringLiteral("[%1]").arg(name);
        const qsizetype start = db.indexOf(kopf, 0, Qt::CaseInsensitive);
        if (start < 0)
            return {};
        const qsizetype ende = db.indexOf(QStringLiteral("\n["), start + kopf.size());
        QStringList zeilen = db.mid(start + kopf.size(), ende < 0 ? -1 : ende - start - kopf.size())
                                 .split(u'\n', Qt::SkipEmptyParts);
        for (QString& z : zeilen)
            z = z.trimmed();
        zeilen.removeAll(QString());
        return zeilen;
    }
    // The entries of a list section, sorted (the store keeps no order).
    QString liste(const QString& name) const
    {
        QStringList eintraege = sektion(name);
        eintraege.sort(Qt::CaseInsensitive);
        return eintraege.join(u'|');
    }
    // The value of a key in a section of the database file.
    QString wert(const QString& name, const QString& key) const
    {
        for (const QString& z : sektion(name))
            if (z.startsWith(key + u'=', Qt::CaseInsensitive))
                return z.mid(key.size() + 1);
        return {};
    }

    // Shows the heat pump (kind 3) or tariff (kind 2) on the master-data sheet with free choice.
    void zeige(int kind, const QString& name) { m_app->ShowStammdatenPage(kind, true, CTsmString(name)); }
    // The user chooses the entry in a selection box.
    static void waehle(fw::Form* form, int id, const QString& name)
    {
        auto* box = form->item<QComboBox>(id);
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // The user types the text into an edit.
    static void tippe(fw::Form* form, int id, const QString& text)
    {
        auto* edit = form->item<QLineEdit>(id);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The user types the text into a cell of the grid (replacing what it held) and ends with Return.
    static void tippeZelle(CGridCtrl* grid, int row, int col, const QString& text)
    {
        grid->SetFocusCellChecked(row, col);
        grid->BeginCellEdit(row, col, VK_LBUTTON);
        ASSERT_NE(grid->GetInPlaceEditor(), nullptr);
        grid->GetInPlaceEditor()->selectAll();
        QTest::keyClick(grid->GetInPlaceEditor(), Qt::Key_Delete);
        QTest::keyClicks(grid->GetInPlaceEditor(), text);
        QTest::keyClick(grid->GetInPlaceEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The user pastes the text from the clipboard into a cell of the grid and ends with Return.
    static void fuegeEin(CGridCtrl* grid, int row, int col, const QString& text)
    {
        grid->SetFocusCellChecked(row, col);
        grid->BeginCellEdit(row, col, VK_LBUTTON);
        ASSERT_NE(grid->GetInPlaceEditor(), nullptr);
        grid->GetInPlaceEditor()->selectAll();
        QGuiApplication::clipboard()->setText(text);
        grid->GetInPlaceEditor()->paste();
        QTest::keyClick(grid->GetInPlaceEditor(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // A number typed into a field that the page's save refuses, with the whole message, which
    // names the field and its range.
    struct BereichsFall {
        int feld;
        QString text;
        QString meldung;
    };
    // Types each case into its field of the page, refilled from its record, and saves, answering
    // first the boxes that fragen expects: the save is refused with the message, nothing is
    // written, the page stays modified and at the field.
    void PruefeBereiche(CKvxDatenPage* page, std::initializer_list<BereichsFall> faelle,
                        const std::function<void()>& fragen = {})
    {
        for (const BereichsFall& f : faelle) {
            SCOPED_TRACE(f.meldung.toStdString());
            page->FillPageDaten(false);
            const QByteArray vorher = lies(QStringLiteral("tsmdaten.bib"));
            tippe(page, f.feld, f.text);
            if (fragen)
                fragen();
            testUi().expectBox(fw::IDOK, f.meldung);
            EXPECT_FALSE(page->SaveModifiedData());
            EXPECT_EQ(testUi().pending(), 0u);
            EXPECT_EQ(testUi().boxes().last().text, f.meldung);
            EXPECT_EQ(lies(QStringLiteral("tsmdaten.bib")), vorher);
            EXPECT_TRUE(page->IsModified());
            EXPECT_EQ(page->focusWidget(), page->GetDlgItem(f.feld));
            EXPECT_EQ(page->item<QLineEdit>(f.feld)->text(), f.text);
        }
        // The stored values back, so that leaving the last field refuses nothing and nothing is
        // left to save.
        page->FillPageDaten(false);
        page->m_bModified = false;
        page->UpdateSaveButton();
    }

    // Source temperatures of the stored rows "LeistDaten0".."LeistDaten11" of a heat pump, in key
    // order; a missing key ends the list.
    std::vector<int> gespeicherteTemps(const QString& name) const
    {
        std::vector<int> temps;
        for (int i = 0; i < 12; ++i) {
            const QString zeile = wert(name, QStringLiteral("LeistDaten%1").arg(i));
            if (zeile.isEmpty())
                break;
            temps.push_back(zeile.split(u'#').value(2).toInt());
        }
        return temps;
    }
};
