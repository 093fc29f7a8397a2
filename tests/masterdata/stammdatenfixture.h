#pragma once

#include "support/appfixture.h"

#include <app/controls/namedlg.h>
#include <framework/controlid.h>
#include <framework/dialog.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}

// The program in maintenance mode on a copy of the sample database, with helpers to read the
// database file, to add records before the start, and to drive a master-data editor as the user
// does.
class StammdatenTest : public AppFixture {
protected:
    static QString text(const QByteArray& bib)
    {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bib.constData() + 2),
                                  (bib.size() - 2) / 2);
    }
    static QByteArray bytes(const QString& text)
    {
        QByteArray out("\xFF\xFE", 2);
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return out;
    }

    // Adds lines at the start of a section of the database before the program starts.
    void ergaenze(const QString& section, const QStringList& lines)
    {
        QString bib = text(lies(QStringLiteral("tsmdaten.bib")));
        const qsizetype start = bib.indexOf(QStringLiteral("[%1]").arg(section), 0, Qt::CaseInsensitive);
        ASSERT_GE(start, 0) << section.toStdString();
        bib.insert(bib.indexOf(u'\n', start) + 1, lines.join(u'\n') + u'\n');
        schreibe(QStringLiteral("tsmdaten.bib"), bytes(bib));
    }

    bool starteWartung(const QString& sprache = QStringLiteral("9"))
    {
        return starte({QStringLiteral("-PL"), sprache, QStringLiteral("-trevka")});
    }

    // The lines of a section of the database file as it stands.
    QStringList abschnitt(const QString& section) const
    {
        const QStringList lines = text(lies(QStringLiteral("tsmdaten.bib"))).split(u'\n');
        QStringList out;
        bool in = false;
        for (const QString& line : lines) {
            if (line.startsWith(u'[')) {
                in = line.compare(QStringLiteral("[%1]").arg(section), Qt::CaseInsensitive) == 0;
                continue;
            }
            if (in && !line.isEmpty())
                out << line;
        }
        return out;
    }
    // The value of a key; a null string when the section lacks it.
    QString wert(const QString& section, const QString& key) const
    {
        for (const QString& line : abschnitt(section))
            if (line.section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                return line.section(u'=', 1);
        return {};
    }
    bool gelistet(const QString& section, const QString& name) const
    {
        return abschnitt(section).contains(name, Qt::CaseInsensitive);
    }

    // Creates the dialog's window and makes it the active one, so that the focus moves in it.
    static void zeige(fw::Dialog& dlg)
    {
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        aktiviere(dlg);
    }
    static void aktiviere(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Selects the entry of a list as the user does.
    static void waehle(fw::Dialog& dlg, int id, const QString& entry)
    {
        auto* box = dlg.item<QComboBox>(id);
        const int i = box->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static QStringList eintraege(fw::Dialog& dlg, int id)
    {
        QStringList out;
        auto* box = dlg.item<QComboBox>(id);
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static void klicke(fw::Dialog& dlg, int id) { dlg.item<QAbstractButton>(id)->click(); }
    static QLineEdit* edit(fw::Dialog& dlg, int id) { return dlg.item<QLineEdit>(id); }

    // The name the user gives in the prompt of a new object; an empty name cancels it.
    static void nenne(const QString& name)
    {
        testUi().expectModal([name](QDialog* d) {
            qobject_cast<QLineEdit*>(fw::controlById(d, CNameDlg::IDC_NAME))->setText(name);
            qobject_cast<QPushButton*>(fw::controlById(d, name.isEmpty() ? fw::IDCANCEL : fw::IDOK))->click();
            return d->result();
        });
    }
};
