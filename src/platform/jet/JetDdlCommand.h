#pragma once

#include "platform/jet/JetColumnDef.h"

#include <QStringList>
#include <QVector>

// One parsed Jet DDL statement.
struct JetDdlCommand
{
    enum Kind { CreateTable, DropTable, AddColumn, AlterColumn, DropColumn };

    Kind kind = CreateTable;
    QString table;
    QVector<JetColumnDef> columns; // CreateTable: all; AddColumn / AlterColumn: one
    QStringList primaryKey;        // a table-level PRIMARY KEY (columns)
    QString column;                // DropColumn
};
