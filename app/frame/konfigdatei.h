#pragma once

#include <QString>

// The settings file beside the program ("tesmar.cfg"): a profile of sections and "key=value"
// lines, kept as UTF-16LE behind its byte-order mark as the program writes it. A file without the
// mark is read as UTF-8.
class CKonfigDatei {
public:
    explicit CKonfigDatei(QString path);

    const QString& path() const { return m_path; }
    bool Existiert() const;
    // Creates the file holding only the byte-order mark FF FE; false when it cannot.
    bool ErzeugeLeer() const;

    int ReadInt(const QString& section, const QString& key, int def) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Writes the key (adding section and key when missing); false when the file cannot be
    // written.
    bool WriteString(const QString& section, const QString& key, const QString& value) const;

private:
    QStringList Lines() const;
    bool WriteLines(const QStringList& lines) const;

    QString m_path;
};
