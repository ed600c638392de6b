#pragma once

#include <QByteArray>
#include <QString>

class TZLBArchive;

// Runs arbitrary bytes through the archive reader as a user would: open the
// file, extract every entry it lists into memory with the CRC check on, then
// all of them into a folder with their stored paths. Shared by the seed
// corpus test and the fuzz target, so both hold the reader to the same
// rule: every input either reads back consistently or fails with one of the
// container's own errors (or, when writing files, an I/O error the file
// system gave), and no file lands outside the destination.
class ArchiveProbe
{
public:
    // `scratchFolder`: an empty folder the probe may fill and clear.
    explicit ArchiveProbe(const QString& scratchFolder);

    // Empty when the bytes behaved; otherwise what went wrong.
    QString Check(const QByteArray& bytes) const;

    // The same bytes with the trailer's CRC made to match, so a damaged
    // registry or entry gets past the first check and is read for real.
    static QByteArray WithMatchingCrc(const QByteArray& bytes);

private:
    QString CheckEntries(TZLBArchive& archive) const;
    QString CheckExtractAll(TZLBArchive& archive) const;
    static bool IsEntryError(const QString& text, int count);

    QString m_folder;
    QString m_archive;
    QString m_destination;
};
