/*
 * Pending lists the wizard markers found in local_config, in a fixed order. When that table is
 * missing it returns an empty list.
 */
#include "upgrade/TcUpdateMarkers.h"

#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"

QStringList TcUpdateMarkers::Pending()
{
    QStringList pending;
    if (!TcDbHelper::TableExists(QStringLiteral("local_config")))
        return pending;
    for (const QString& marker : {UndefinedOktmo(), DuplicatedOktmo(), UndefinedFkko()}) {
        if (TcLocalConfig::Exists(marker))
            pending.append(marker);
    }
    return pending;
}
