#pragma once

#include "support/appfixture.h"
#include "support/bibdatei.h"

#include <app/pages/wq1page.h>
#include <app/pages/wq2page.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>

// The heat-source pages of an example project, driven as the user drives them.
class WQSeitenFixture : public AppFixture {
protected:
    static QString Sonden() { return QStringLiteral("Example new build probes_(bib)"); }
    static QString Kollektor() { return QStringLiteral("Example new build collector_(bib)"); }
    static QString Datei() { return QStringLiteral("tsmdaten.bib"); }

    // Starts the program (English) and opens the project.
    CKorvexDoc* oeffneProjekt(const QString& projekt)
    {
        if (!starte())
            return nullptr;
        return oeffne(projekt);
    }

    // Adds lines to a section of the program's database before the program starts (the section
    // is made at the end when the file has none).
    void ergaenzeBib(const QString& abschnitt, const QString& zeilen)
    {
        QString bib = BibText(lies(Datei()));
        const QString kopf = u'[' + abschnitt.toLower() + QStringLiteral("]\n");
        const qsizetype pos = bib.indexOf(kopf, 0, Qt::CaseInsensitive);
        if (pos < 0)
            bib += u'\n' + kopf + zeilen;
        else
            bib.insert(pos + kopf.size(), zeilen);
        schreibe(Datei(), BibBytes(bib));
    }

    // Shows the page of a heat source (first or second) in the data sheet.
    static CWQ1Page* seite1(CKorvexDoc* doc, bool erste = true)
    {
        doc->OnEditDatenPage(erste ? 4 : 6);
        return dynamic_cast<CWQ1Page*>(erste ? doc->m_pWQ1Page.get() : doc->m_pWQ1Page2.get());
    }
    static CWQ2Page* seite2(CKorvexDoc* doc, bool erste = true)
    {
        doc->OnEditDatenPage(erste ? 5 : 7);
        return dynamic_cast<CWQ2Page*>(erste ? doc->m_pWQ2Page.get() : doc->m_pWQ2Page2.get());
    }

    // The file as it stands once the record has been written as it was loaded, so that a later
    // comparison shows only what a page changed.
    QByteArray basis(const CTsmwerteListe& record)
    {
        CTsmdatenProvider::get().save(record, 1);
        return lies(Datei());
    }
    QStringList geaendert(const QByteArray& vorher) const { return BibUnterschiede(vorher, lies(Datei())); }

    // The user's actions.
    static void tippe(fw::Form* form, int id, const QString& text)
    {
        form->item<QLineEdit>(id)->setText(text);
    }
    static void verlasse(fw::Form* form, int id)
    {
        QFocusEvent aus(QEvent::FocusOut);
        QCoreApplication::sendEvent(form->GetDlgItem(id), &aus);
    }
    static void waehle(fw::Form* form, int id, int index)
    {
        QComboBox* liste = form->item<QComboBox>(id);
        liste->setCurrentIndex(index);
        emit liste->activated(index);
    }
    static void waehleText(fw::Form* form, int id, const QString& text)
    {
        waehle(form, id, form->item<QComboBox>(id)->findText(text, Qt::MatchExactly));
    }
    static void klicke(fw::Form* form, int id) { form->item<QAbstractButton>(id)->click(); }
    static QString text(fw::Form* form, int id) { return form->itemText(id); }
    static QString auswahl(fw::Form* form, int id) { return form->item<QComboBox>(id)->currentText(); }

    // Types the number and saves: the save is refused with the whole message and the page stays at
    // the field with the typed text, modified, the file as it was.
    void speichereVerweigert(CKvxDatenPage* page, int feld, const QString& zahl, const QString& meldung)
    {
        const QByteArray vorher = lies(Datei());
        tippe(page, feld, zahl);
        testUi().expectBox(fw::IDOK, meldung);
        EXPECT_FALSE(page->SaveModifiedData());
        EXPECT_EQ(testUi().boxes().last().text, meldung);
        EXPECT_EQ(page->focusWidget(), page->GetDlgItem(feld));
        EXPECT_TRUE(page->IsModified());
        EXPECT_EQ(text(page, feld), zahl);
        EXPECT_EQ(lies(Datei()), vorher);
    }
};
