#pragma once

#include <QString>
#include <QStringList>

namespace fw {

// The most recently used names, newest first, kept in the profile file (section
// "Recent File List", keys "File1" to "FileN").
class RecentFileList {
public:
    explicit RecentFileList(int size = 4);

    int size() const { return m_size; }
    const QStringList& entries() const { return m_entries; }
    // Puts the name first; an equal entry (compared with case) moves there.
    void add(const QString& name);
    void remove(int index);

    // Reads and writes the list in the profile file; a missing file gives an empty list. A folder,
    // a pipe or a device in the file's place reads as an empty list and is never written.
    void load(const QString& profilePath);
    bool save(const QString& profilePath) const;

private:
    int m_size;
    QStringList m_entries;
};

} // namespace fw
