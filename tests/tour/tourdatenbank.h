#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The database file as the store reads it: sections of keys, both in lower case; a bare value
// (the entries of a list section) is a key of its own, "=" and the value, with an empty value.
class TourDatenbank {
public:
    using Abschnitt = QMap<QString, QString>;

    explicit TourDatenbank(const QByteArray& bib);

    const QMap<QString, Abschnitt>& abschnitte() const { return m_abschnitte; }
    bool hat(const QString& abschnitt) const { return m_abschnitte.contains(abschnitt.toLower()); }
    // The value of a key; nothing when the section or the key is missing.
    std::optional<QString> wert(const QString& abschnitt, const QString& key) const;

private:
    QMap<QString, Abschnitt> m_abschnitte;
};

// What the tour changed in the database: the keys it wrote, the values a save computes anew, and
// the sections it made or removed. Everything else must mean what it meant before.
struct TourErwartung {
    // Section, key and the value the key must have now (by meaning); nothing: the key is gone.
    QMap<QString, QMap<QString, std::optional<QString>>> werte;
    // "section/key" of values a save computes; their new value is not compared.
    QSet<QString> berechnet;
    // Records a save wrote whole: they may gain the keys they lacked, with any value.
    QSet<QString> ganz;
    // Sections that must exist now (true) or be gone (false); their keys are compared only where
    // the keys of a section made are given in werte.
    QMap<QString, bool> abschnitte;
};

// Whether two texts of a key mean the same: equal texts, or numbers equal to float precision.
bool GleichBedeutend(const QString& a, const QString& b);

// Every difference between the database after the tour and the one expected, one line each.
QStringList Abweichungen(const TourDatenbank& vorher, const TourDatenbank& nachher,
                         const TourErwartung& erwartet);
