/*
 * Parses the update description as INI text into a map from lowercased section name to a map from
 * lowercased key to trimmed value. Read loads a file as UTF-8 and passes it to Parse. Section then
 * turns one section into a TcUpdateEntry. Malformed lines are skipped silently, so a garbled
 * description only makes entries absent.
 */
#include "update/TcUpdateIni.h"

#include "base/TcError.h"
#include "base/TcIoReason.h"

#include <QFile>
#include <QStringList>

TcUpdateIni TcUpdateIni::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TcError(
            QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, TcIoReason::OfText(file.errorString())));
    return Parse(QString::fromUtf8(file.readAll()));
}

TcUpdateIni TcUpdateIni::Parse(const QString& text)
{
    TcUpdateIni ini;
    QString section;
    // Splitting on line feeds alone leaves a carriage return at the end of Windows lines, which
    // trimmed() removes.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            // Indexing creates the section even if it never gets a key.
            ini.m_sections[section];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without '=', or one starting with it, is ignored, as is any key before the first
        // header. Only the first '=' splits, so "a=b=c" gives key a and value "b=c". A repeated
        // key overwrites the earlier one.
        if (equals <= 0 || section.isEmpty())
            continue;
        ini.m_sections[section][line.left(equals).trimmed().toLower()] = line.mid(equals + 1).trimmed();
    }
    return ini;
}

TcUpdateEntry TcUpdateIni::Section(const QString& name) const
{
    TcUpdateEntry entry;
    const auto found = m_sections.constFind(name.toLower());
    if (found == m_sections.constEnd())
        return entry;
    entry.Version = found->value(QStringLiteral("version"));
    entry.Url = found->value(QStringLiteral("url"));
    entry.Hash = found->value(QStringLiteral("hash"));
    // A section without Version counts as absent even when Url and Hash are set.
    entry.Present = !entry.Version.isEmpty();
    return entry;
}
