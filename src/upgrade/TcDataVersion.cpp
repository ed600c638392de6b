/*
 * Sorts a stored data version into one of four verdicts and words the two that stop a start. Judge
 * first checks the exact text against the known list. It then reads the text as dot-separated
 * digits and compares it numerically with the current version.
 */
#include "upgrade/TcDataVersion.h"

#include <QDir>

#include <algorithm>

TcDataVersion::Verdict TcDataVersion::Judge(const QString& version, const QStringList& known, const QString& current)
{
    // This is an exact text match: "3.6.0" is not the listed "3.6", so it goes on to the numeric
    // test.
    if (known.contains(version))
        return Verdict::Known;
    const QList<int> numbers = Numbers(version);
    if (numbers.isEmpty())
        return Verdict::Unreadable;
    // Missing parts count as 0, so "3.10" against "3.9.3" is Newer, while "3.6.0" against "3.6" is
    // Unknown.
    return Greater(numbers, Numbers(current)) ? Verdict::Newer : Verdict::Unknown;
}

QString TcDataVersion::Message(Verdict verdict, const QString& version, const QString& current, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (verdict) {
    case Verdict::Newer:
        return QStringLiteral("Файл данных %1 создан более новой версией программы: версия файла %2, а эта программа "
                              "работает с версией %3. Установите новую версию программы. Файл оставлен без изменений.")
            .arg(file, version, current);
    case Verdict::Unreadable:
        return QStringLiteral("Не удалось определить версию файла данных %1: %2. Файл оставлен без изменений.")
            .arg(file, version.isEmpty() ? QStringLiteral("версия не записана")
                                         : QStringLiteral("записано «%1»").arg(version));
    case Verdict::Known:
    case Verdict::Unknown:
        // An older version the chain does not know changes nothing and lets
        // the program start, as it always has.
        break;
    }
    return QString();
}

QList<int> TcDataVersion::Numbers(const QString& version)
{
    QList<int> numbers;
    // Any empty part, as in "3..6" or "3.", or an empty text, makes the whole version unreadable.
    for (const QString& part : version.split(QLatin1Char('.'))) {
        // Digits only: no sign, no blanks.
        bool ok = !part.isEmpty() && std::all_of(part.cbegin(), part.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // A part of digits alone can still overflow int, which toInt reports through ok.
        const int number = ok ? part.toInt(&ok) : 0;
        if (!ok)
            return {};
        numbers.append(number);
    }
    return numbers;
}

bool TcDataVersion::Greater(const QList<int>& left, const QList<int>& right)
{
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int l = i < left.size() ? left[i] : 0;
        const int r = i < right.size() ? right[i] : 0;
        if (l != r)
            return l > r;
    }
    return false;
}
