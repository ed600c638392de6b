/*
 * Converts date texts and Jet day numbers to QDateTime and back to a single canonical ISO text.
 * Parse tries fixed ISO and dotted forms first, then the locale's short date, then its short
 * date-time. ParseJetLiteral tries month-first forms before falling back to Parse.
 */
#include "platform/jet/JetDateText.h"

#include <QLocale>

#include <cmath>

namespace {

QDateTime WithFormats(const QString& text, const QStringList& formats)
{
    for (const QString& format : formats) {
        const QDateTime when = QDateTime::fromString(text, format);
        if (when.isValid())
            return when;
    }
    return QDateTime();
}

QDateTime FixCentury(QDateTime when, const QString& format)
{
    // Two-digit years: 00..29 are this century, as Windows reads them.
    if (when.isValid() && !format.contains(QLatin1String("yyyy")) && when.date().year() < 1930)
        when = when.addYears(100);
    return when;
}

} // namespace

QDateTime JetDateText::Parse(const QString& source)
{
    const QString text = source.trimmed();
    static const QStringList fixed = {
        QStringLiteral("yyyy-MM-dd"),          QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
        QStringLiteral("dd.MM.yyyy"),          QStringLiteral("d.M.yyyy"),
        QStringLiteral("dd.MM.yyyy H:mm:ss"),  QStringLiteral("dd.MM.yyyy H:mm"),
    };
    QDateTime when = WithFormats(text, fixed);
    if (when.isValid())
        return when;
    const QLocale locale;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // The short date has no time part, so the result is set to midnight.
    when = FixCentury(QDateTime(locale.toDate(text, shortDate), QTime(0, 0)), shortDate);
    if (when.isValid())
        return when;
    const QString shortDateTime = locale.dateTimeFormat(QLocale::ShortFormat);
    return FixCentury(locale.toDateTime(text, shortDateTime), shortDateTime);
}

QDateTime JetDateText::ParseJetLiteral(const QString& source)
{
    static const QStringList formats = {
        QStringLiteral("M/d/yyyy"),   QStringLiteral("M/d/yyyy H:mm:ss"),   QStringLiteral("M/d/yyyy H:mm"),
        QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM-dd H:mm:ss"),
    };
    const QDateTime when = WithFormats(source.trimmed(), formats);
    // "3/4/2020" is read here as 4 March; text that none of these forms accepts is passed on to
    // Parse.
    return when.isValid() ? when : Parse(source);
}

QDateTime JetDateText::FromDayNumber(double days)
{
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // floor keeps the fraction as the time of day, so 1.5 gives 1899-12-31 12:00:00, with the
    // fraction rounded to whole seconds.
    const double whole = std::floor(days);
    const qint64 seconds = qint64(std::llround((days - whole) * 86400.0));
    return epoch.addDays(qint64(whole)).addSecs(seconds);
}

QString JetDateText::Canonical(const QDateTime& when)
{
    if (when.time() == QTime(0, 0))
        return when.date().toString(QStringLiteral("yyyy-MM-dd"));
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
