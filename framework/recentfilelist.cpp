/*
 * Keeps a bounded list of distinct, non-empty names, newest first, and carries it between runs in
 * an INI file, where the entry at index 0 is stored as File1.
 */
#include "recentfilelist.h"

#include "filekind.h"

#include <QSettings>

namespace fw {

namespace {
const QString kSection = QStringLiteral("Recent File List");
}

// A size of zero or less becomes 1, so the newest name always has a place.
RecentFileList::RecentFileList(int size) : m_size(size > 0 ? size : 1) {}

void RecentFileList::add(const QString& name)
{
    if (name.isEmpty())
        return;
    // Removing the name first keeps it unique and moves a known one to the front: A, B, C becomes
    // C, A, B when C is added.
    m_entries.removeAll(name);
    m_entries.prepend(name);
    while (m_entries.size() > m_size)
        m_entries.removeLast();
}

void RecentFileList::remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void RecentFileList::load(const QString& profilePath)
{
    m_entries.clear();
    // A folder, pipe or device in the file's place holds no list: opening a pipe would block the
    // start for good.
    if (profilePath.isEmpty() || fileKind(profilePath) != FileKind::Regular)
        return;
    QSettings profile(profilePath, QSettings::IniFormat);
    profile.beginGroup(kSection);
    // Gaps and repeats are skipped, so File1 and File3 alone load as entries 0 and 1.
    for (int i = 1; i <= m_size; ++i) {
        const QString name = profile.value(QStringLiteral("File%1").arg(i)).toString();
        if (!name.isEmpty() && !m_entries.contains(name))
            m_entries.append(name);
    }
}

bool RecentFileList::save(const QString& profilePath) const
{
    // Never written into what is not a file.
    const FileKind kind = fileKind(profilePath);
    if (profilePath.isEmpty() || kind == FileKind::Folder || kind == FileKind::Special)
        return false;
    QSettings profile(profilePath, QSettings::IniFormat);
    profile.beginGroup(kSection);
    // Runs over every slot, not just the entries, so that keys of an earlier, longer list don't
    // come back on load.
    for (int i = 1; i <= m_size; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_entries.size())
            profile.setValue(key, m_entries[i - 1]);
        else
            profile.remove(key);
    }
    profile.endGroup();
    // Writes now, so that the status below covers the write itself.
    profile.sync();
    return profile.status() == QSettings::NoError;
}

} // namespace fw
