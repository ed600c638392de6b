#pragma once

#include <QString>

// Version texts of the update check. Normalize gives the shown form (first
// part, second part, third part padded to three digits); comparison is
// numeric part by part, so 3.10.0 is newer than 3.9.3. Missing or
// non-numeric parts read as 0.
class TcUpdateVersion
{
public:
    static QString Normalize(const QString& version);
    // Negative, zero or positive as first is older than, equal to or newer
    // than second.
    static int Compare(const QString& first, const QString& second);
    static bool IsNewer(const QString& offered, const QString& installed);

private:
    static QList<int> Parts(const QString& version);
};
