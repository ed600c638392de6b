#pragma once

#include "cli/TCliCommand.h"

class JetDatabase;

// sql [--db FILE | --dir DIR [--ref]] STATEMENT...: runs Jet-dialect
// statements one after another and prints the rows of those that return any.
class TCliSqlCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("sql"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    // Returns true when the statement printed a result.
    static bool RunStatement(JetDatabase& db, const QString& statement, bool separate, QTextStream& out);
};
