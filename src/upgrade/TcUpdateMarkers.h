#pragma once

#include <QString>
#include <QStringList>

// The settings the migration chain leaves for the repair wizards that run at
// the next start, and the one that records a finished name refresh.
class TcUpdateMarkers
{
public:
    static QString UndefinedOktmo() { return QStringLiteral("has_undefined_oktmo_codes"); }
    static QString DuplicatedOktmo() { return QStringLiteral("has_duplicated_oktmo_codes"); }
    static QString UndefinedFkko() { return QStringLiteral("has_undefined_fkko_codes"); }
    static QString FkkoNamesPatched() { return QStringLiteral("3_6_fkko_names_patched"); }

    // The wizard markers set in the data database, in the wizards' order.
    static QStringList Pending();
};
