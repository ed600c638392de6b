/*
 * Classifies a file by its leading bytes: existence and readability first, then the SQLite
 * signature, then the Jet signature and its engine byte.
 */
#include "upgrade/mdb/TcDataFileKind.h"

#include <QFile>

namespace {
const QByteArray kSqliteMagic("SQLite format 3\0", 16);
const QByteArray kJetMagic("Standard Jet DB\0", 16);
// The engine version byte after the signature: 0 Jet 3, 1 Jet 4.
const int kJetVersionOffset = 0x14;
}

TcDataFileKind::Kind TcDataFileKind::Detect(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Other;
    // Reads up to 21 bytes, enough to reach the Jet version byte; a shorter non-empty file fails
    // the Jet test and ends as Other.
    const QByteArray head = file.read(kJetVersionOffset + 1);
    if (head.isEmpty())
        return SQLite;
    if (head.startsWith(kSqliteMagic))
        return SQLite;
    // The Jet signature starts at byte 4, not at the file's start.
    if (head.size() > kJetVersionOffset && head.mid(4, kJetMagic.size()) == kJetMagic) {
        switch (head[kJetVersionOffset]) {
        case 0:
            return Jet3;
        case 1:
            return Jet4;
        default:
            return Other;
        }
    }
    return Other;
}
