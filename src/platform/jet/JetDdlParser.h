#pragma once

#include "platform/jet/JetDdlCommand.h"

class JetTokenStream;

// Parses CREATE TABLE, DROP TABLE and ALTER TABLE (ADD [COLUMN], ALTER
// [COLUMN], DROP [COLUMN]) in Jet's DDL dialect.
class JetDdlParser
{
public:
    static bool IsDdl(const QString& jetSql);
    static JetDdlCommand Parse(const QString& jetSql);

private:
    static JetDdlCommand CreateTable(JetTokenStream& stream);
    static JetDdlCommand AlterTable(JetTokenStream& stream);
    static JetColumnDef Column(JetTokenStream& stream);
    static void ColumnType(JetTokenStream& stream, JetColumnDef& column);
    static bool ColumnConstraint(JetTokenStream& stream, JetColumnDef& column);
    static QString DefaultValue(JetTokenStream& stream);
    static QStringList NameList(JetTokenStream& stream);
};
