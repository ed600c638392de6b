#include "cli/TCliValueFormatter.h"

#include <QDateTime>

QString TCliValueFormatter::Format(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("yyyy-MM-dd"))
                                            : moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

void TCliValueFormatter::Print(const JetResult& result, QTextStream& out)
{
    out << result.columns.join(QLatin1Char('\t')) << '\n';
    for (const QVector<QVariant>& row : result.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant& value : row)
            cells << Format(value);
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}
