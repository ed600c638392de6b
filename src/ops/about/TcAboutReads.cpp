/*
 * Reads the reference database's version for the about window, falling back to "1.0" when the
 * version table is absent.
 */
#include "ops/about/TcAboutReads.h"

#include "storage/TcDbHelper.h"

QString TcAboutReads::ReferenceVersion()
{
    const QString table = QStringLiteral("Version");
    if (!TcDbHelper::SprTableExists(table))
        return QStringLiteral("1.0");
    return TcDbHelper::SprScalarString(QStringLiteral("Version"), QStringLiteral("select [Version] from [Version]"))
        .trimmed();
}
