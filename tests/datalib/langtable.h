#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a language table as a resource library holds it: UTF-16LE with byte-order mark.
inline QByteArray utf16Table(const QString& lines)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : lines) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}
