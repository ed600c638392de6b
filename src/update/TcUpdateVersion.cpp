/*
 * Splits dotted version texts into integer parts, and builds both the shown form and the ordering
 * from them. Parts always returns at least three numbers, so Normalize can index the first three
 * without checks.
 */
#include "update/TcUpdateVersion.h"

#include <QList>
#include <QStringList>

namespace {
constexpr int kThirdPartDigits = 3;
constexpr int kShownParts = 3;
} // namespace

QList<int> TcUpdateVersion::Parts(const QString& version)
{
    QList<int> parts;
    const QStringList texts = version.trimmed().split(QLatin1Char('.'));
    for (const QString& text : texts)
        parts << text.trimmed().toInt();
    while (parts.size() < kShownParts)
        parts << 0;
    return parts;
}

QString TcUpdateVersion::Normalize(const QString& version)
{
    const QList<int> parts = Parts(version);
    // Example: "3.9.3" gives "3.9.003" and "3.10" gives "3.10.000"; any parts past the third
    // follow unpadded.
    QString text = QString::number(parts[0]) + QLatin1Char('.') + QString::number(parts[1]) + QLatin1Char('.')
                   + QStringLiteral("%1").arg(parts[2], kThirdPartDigits, 10, QLatin1Char('0'));
    for (qsizetype i = kShownParts; i < parts.size(); ++i)
        text += QLatin1Char('.') + QString::number(parts[i]);
    return text;
}

int TcUpdateVersion::Compare(const QString& first, const QString& second)
{
    QList<int> a = Parts(first);
    QList<int> b = Parts(second);
    while (a.size() < b.size())
        a << 0;
    while (b.size() < a.size())
        b << 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool TcUpdateVersion::IsNewer(const QString& offered, const QString& installed)
{
    return Compare(offered, installed) > 0;
}
