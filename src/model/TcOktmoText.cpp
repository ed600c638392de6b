#include "model/TcOktmoText.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDbHelper.h"

QString TcOktmoText::Display(const QString& code)
{
    if (code.isEmpty())
        return QString();
    return QLatin1Char('[') + code + QStringLiteral("] ") + Region(code);
}

QString TcOktmoText::Region(const QString& code)
{
    if (code.isEmpty())
        return QString();
    // The code is typed by the user, so it is quoted as any text.
    return TcDbHelper::SprScalarString(QStringLiteral("region"),
                                       QStringLiteral("SELECT [region] from [oktmo] WHERE [oktmo] = ")
                                           + TcSqlLiteral::Text(code));
}
