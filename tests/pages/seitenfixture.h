#pragma once

#include "support/appfixture.h"

#include <app/frame/korvexdoc.h>
#include <app/frame/kvxdatenpage.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMap>
#include <QStringList>

#include <initializer_list>

// The keys of the database file by section, both in lower case as the program writes them (the
// sample's own file holds them as they were typed).
using BibWerte = QMap<QString, QMap<QString, QString>>;

inline BibWerte LiesBibWerte(const QByteArray& bib)
{
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2), (bib.size() - 2) / 2);
    BibWerte werte;
    QString section;
    for (const QString& zeile : text.split(u'\n')) {
        const QString z = zeile.trimmed();
        if (z.startsWith(u'[') && z.endsWith(u']'))
            section = z.mid(1, z.size() - 2).toLower();
        else if (const qsizetype gleich = z.indexOf(u'='); gleich > 0 && !section.isEmpty())
            werte[section][z.left(gleich).toLower()] = z.mid(gleich + 1);
    }
    return werte;
}

// "section/key" of every key that the second file holds with another value or holds alone.
inline QStringList GeaenderteSchluessel(const QByteArray& vorher, const QByteArray& nachher)
{
    const BibWerte a = LiesBibWerte(vorher);
    const BibWerte b = LiesBibWerte(nachher);
    QStringList geaendert;
    for (auto s = b.begin(); s != b.end(); ++s)
        for (auto k = s->begin(); k != s->end(); ++k)
            if (a.value(s.key()).value(k.key(), QStringLiteral("\x01")) != k.value())
                geaendert << s.key() + u'/' + k.key();
    return geaendert;
}

// The program started in English on a copy of the sample database, with helpers to open a
// project's pages, type into them and compare the database before and after.
class SeitenFixture : public AppFixture {
protected:
    static constexpr const char16_t* kSonden = u"Example new build probes_(bib)";
    static constexpr const char16_t* kLuft = u"Example renovation air-water_(bib)";

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(starte());
    }

    QByteArray bib() const { return lies(QStringLiteral("tsmdaten.bib")); }
    QString wert(const QString& section, const QString& key) const
    {
        return LiesBibWerte(bib()).value(section.toLower()).value(key.toLower());
    }

    // Opens the project and shows its page of the kind.
    template <class Page> Page* zeige(const char16_t* projekt, int pageId)
    {
        m_doc = oeffne(QString::fromUtf16(projekt));
        if (!m_doc)
            return nullptr;
        m_doc->OnEditDatenPage(pageId);
        QCoreApplication::processEvents();
        return dynamic_cast<Page*>(m_doc->GetDatenSheet().GetActivePage());
    }

    static void tippe(CKvxDatenPage* page, int id, const QString& text)
    {
        page->item<QLineEdit>(id)->setText(text);
    }
    static void klicke(fw::Form* form, int id) { form->item<QAbstractButton>(id)->click(); }
    static void verlasse(fw::Form* form, int id)
    {
        QFocusEvent event(QEvent::FocusOut);
        QCoreApplication::sendEvent(form->GetDlgItem(id), &event);
    }

    // A number typed into a field that the page's save refuses, with the whole message, which
    // names the field and its range.
    struct BereichsFall {
        int feld;
        QString text;
        QString meldung;
    };
    // Types each case into its field of the page, refilled from its records, and saves: the save is
    // refused with the message, nothing is written, the page stays modified and at the field.
    void PruefeBereiche(CKvxDatenPage* page, std::initializer_list<BereichsFall> faelle)
    {
        for (const BereichsFall& f : faelle) {
            SCOPED_TRACE(f.meldung.toStdString());
            page->FillPageDaten(false);
            const QByteArray vorher = bib();
            tippe(page, f.feld, f.text);
            testUi().expectBox(fw::IDOK, f.meldung);
            EXPECT_FALSE(page->SaveModifiedData());
            EXPECT_EQ(testUi().boxes().last().text, f.meldung);
            EXPECT_EQ(bib(), vorher);
            EXPECT_TRUE(page->IsModified());
            EXPECT_EQ(page->focusWidget(), page->GetDlgItem(f.feld));
            EXPECT_EQ(page->item<QLineEdit>(f.feld)->text(), f.text);
        }
        // The stored values back, so that leaving the last field refuses nothing.
        page->FillPageDaten(false);
    }

    CKorvexDoc* m_doc = nullptr;
};
