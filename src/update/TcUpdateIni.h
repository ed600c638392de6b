#pragma once

#include "update/TcUpdateEntry.h"

#include <QHash>
#include <QString>

// The description file "updates.ini" the update server serves: sections
// Executable, Dictionary and Help with the keys Version, Url and Hash. Read
// by hand rather than with QSettings, which would split an address at its
// commas. Section and key names are case-insensitive, as in INI files.
class TcUpdateIni
{
public:
    // Raises TcError when the file cannot be read.
    static TcUpdateIni Read(const QString& path);
    static TcUpdateIni Parse(const QString& text);

    TcUpdateEntry Section(const QString& name) const;

private:
    QHash<QString, QHash<QString, QString>> m_sections;
};
