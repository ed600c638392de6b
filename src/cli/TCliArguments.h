#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The arguments of one command: options with a value ("--db FILE"), flags
// ("--ref") and the remaining positional arguments, in order. "--" ends the
// options, so a statement may begin with "--". Raises TCliUsageError for an
// unknown option or a missing value.
class TCliArguments
{
public:
    TCliArguments(const QStringList& args, const QStringList& valueOptions, const QStringList& flags);

    bool Has(const QString& option) const;
    QString Value(const QString& option) const;
    // The option's value as an integer; raises TCliUsageError when the option
    // is missing or its value is not an integer.
    int Integer(const QString& option) const;
    const QStringList& Positional() const { return m_positional; }
    // Raises TCliUsageError naming the first positional argument, if any.
    void RequireNoPositional() const;

private:
    QHash<QString, QString> m_values;
    QSet<QString> m_flags;
    QStringList m_positional;
};
