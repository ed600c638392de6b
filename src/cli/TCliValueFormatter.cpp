/*
 * Turns a JetResult into tab-separated lines for scripts. Print writes a header line and then one
 * line per row, passing each value through Format, which picks the text by type, and then through
 * Escape, which keeps each cell on one line.
 */
#include "cli/TCliValueFormatter.h"

#include <QDateTime>

QString TCliValueFormatter::Format(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // 'g' with 15 significant digits: 0.1 prints as "0.1" and 1/3 as "0.333333333333333".
        // QString::number always uses "." whatever the locale.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Bool:
        // true prints as -1, not 1.
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // A date-time exactly at 00:00:00 prints as the date alone; any other time adds hh:mm:ss.
        return moment.time() == QTime(0, 0) ? moment.toString(QStringLiteral("yyyy-MM-dd"))
                                            : moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString TCliValueFormatter::Escape(const QString& text)
{
    QString escaped;
    // Reserving the input size covers the usual case of no escapes; the string grows when escapes
    // occur.
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash itself is doubled, so literal text "\t" (backslash, t) becomes "\\t" and
        // stays distinct from an escaped tab.
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void TCliValueFormatter::Print(const JetResult& result, QTextStream& out)
{
    QStringList header;
    for (const QString& column : result.columns)
        header << Escape(column);
    // The header is written even when there are no rows.
    out << header.join(QLatin1Char('\t')) << '\n';
    for (const QVector<QVariant>& row : result.rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant& value : row)
            cells << Escape(Format(value));
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}
