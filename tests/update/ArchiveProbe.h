#pragma once

#include <QByteArray>
#include <QString>

class TZLBArchive;

// Runs arbitrary bytes through the archive reader as a user would: open the
// file, then extract every entry it lists with the CRC check on. Shared by
// the seed corpus test and the fuzz target, so both hold the reader to the
// same rule: every input either reads back consistently or fails with one of
// the container's own errors, and nothing else happens.
class ArchiveProbe
{
public:
    // `scratchFile`: where the bytes are written to be opened.
    explicit ArchiveProbe(const QString& scratchFile);

    // Empty when the bytes behaved; otherwise what went wrong.
    QString Check(const QByteArray& bytes) const;

    // The same bytes with the trailer's CRC made to match, so a damaged
    // registry or entry gets past the first check and is read for real.
    static QByteArray WithMatchingCrc(const QByteArray& bytes);

private:
    QString CheckEntries(TZLBArchive& archive) const;

    QString m_scratchFile;
};
