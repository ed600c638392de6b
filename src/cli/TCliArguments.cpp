/*
 * Splits a command's arguments once, in the constructor, into flags, option values and positional
 * arguments, throwing TCliUsageError on anything it cannot place. The query methods then only read
 * those three collections; Integer and RequireNoPositional add their own usage errors for the
 * caller's checks.
 */
#include "cli/TCliArguments.h"

#include "cli/TCliUsageError.h"

TCliArguments::TCliArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flags)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Any argument not starting with "--", a single-dash one such as "-x" included, is
        // positional, as is every argument after "--".
        if (optionsEnded || !arg.startsWith(QStringLiteral("--"))) {
            m_positional << arg;
        } else if (arg == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (flags.contains(arg)) {
            m_flags.insert(arg);
        } else if (valueOptions.contains(arg)) {
            // A value option as the last argument has nothing to take, so it fails instead of
            // reading past the end.
            if (i + 1 >= args.size())
                throw TCliUsageError(QStringLiteral("Параметру %1 нужно значение").arg(arg));
            // The value is consumed by advancing i. A repeated option replaces the earlier value:
            // "--db a --db b" keeps "b".
            m_values.insert(arg, args.at(++i));
        } else {
            throw TCliUsageError(QStringLiteral("Неизвестный параметр %1").arg(arg));
        }
    }
}

bool TCliArguments::Has(const QString& option) const
{
    return m_flags.contains(option) || m_values.contains(option);
}

QString TCliArguments::Value(const QString& option) const
{
    // Empty for a flag or an absent option.
    return m_values.value(option);
}

int TCliArguments::Integer(const QString& option) const
{
    if (!Has(option))
        throw TCliUsageError(QStringLiteral("Не указан параметр %1").arg(option));
    bool ok = false;
    // toInt fails on text such as "12a" or an empty value, so "--id 12a" raises the error while
    // "--id 7" gives 7.
    const int value = Value(option).toInt(&ok);
    if (!ok)
        throw TCliUsageError(
            QStringLiteral("Параметр %1 должен быть целым числом, а не «%2»").arg(option, Value(option)));
    return value;
}

void TCliArguments::RequireNoPositional() const
{
    // Only the first extra argument is named, even when there are several.
    if (!m_positional.isEmpty())
        throw TCliUsageError(QStringLiteral("Лишний аргумент %1").arg(m_positional.first()));
}
