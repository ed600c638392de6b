#pragma once

#include "cli/TCliCommand.h"

#include <memory>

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
    // Opens an existing file; a missing one is an error naming it.
    static std::unique_ptr<JetDatabase> OpenFile(const QString& path);
    // Returns true when the statement printed a result.
    static bool RunStatement(JetDatabase& db, const QString& statement, bool separate, QTextStream& out);
};
