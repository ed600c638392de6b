/*
 * Turns one Jet DDL statement into a JetDdlCommand by reading tokens left to right from a
 * JetTokenStream. Parse picks the statement by its first word, and CREATE and ALTER go down
 * through Column, ColumnType and ColumnConstraint, which all advance the same stream. A token out
 * of place is reported through the stream's Expect and Fail calls.
 */
#include "platform/jet/JetDdlParser.h"

#include "platform/jet/JetSqlText.h"
#include "platform/jet/JetTokenStream.h"

#include <QRegularExpression>

bool JetDdlParser::IsDdl(const QString& jetSql)
{
    // Only the first word is checked, after any leading white space and in any letter case; "\b"
    // keeps "created" from matching, while "CREATE INDEX" passes here and is rejected later by
    // CreateTable.
    static const QRegularExpression start(QStringLiteral("^\\s*(create|alter|drop)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(jetSql).hasMatch();
}

JetDdlCommand JetDdlParser::Parse(const QString& jetSql)
{
    JetTokenStream stream(jetSql);
    JetDdlCommand command;
    if (stream.TakeWord("create")) {
        command = CreateTable(stream);
    } else if (stream.TakeWord("alter")) {
        command = AlterTable(stream);
    } else {
        stream.ExpectWord("drop");
        stream.ExpectWord("table");
        command.kind = JetDdlCommand::DropTable;
        command.table = stream.ExpectName();
    }
    // Text left after a complete statement, such as a second statement, is reported rather than
    // ignored.
    stream.ExpectEnd();
    return command;
}

JetDdlCommand JetDdlParser::CreateTable(JetTokenStream& stream)
{
    // Only tables can be created; CREATE INDEX or CREATE VIEW stop here.
    if (!stream.PeekWord("table"))
        stream.Fail(QStringLiteral("Поддерживается только CREATE TABLE"));
    stream.Take();
    JetDdlCommand command;
    command.table = stream.ExpectName();
    stream.ExpectSymbol("(");
    // The do-while reads at least one element, so "CREATE TABLE t ()" fails in Column. The name of
    // a table-level constraint is read and discarded, and a later PRIMARY KEY clause replaces an
    // earlier one.
    do {
        if (stream.TakeWord("constraint")) {
            stream.ExpectName();
            stream.ExpectWord("primary");
            stream.ExpectWord("key");
            command.primaryKey = NameList(stream);
        } else if (stream.TakeWord("primary")) {
            stream.ExpectWord("key");
            command.primaryKey = NameList(stream);
        } else {
            command.columns.append(Column(stream));
        }
    } while (stream.TakeSymbol(","));
    stream.ExpectSymbol(")");
    return command;
}

QStringList JetDdlParser::NameList(JetTokenStream& stream)
{
    QStringList names;
    stream.ExpectSymbol("(");
    do {
        names.append(stream.ExpectName());
    } while (stream.TakeSymbol(","));
    stream.ExpectSymbol(")");
    return names;
}

JetDdlCommand JetDdlParser::AlterTable(JetTokenStream& stream)
{
    stream.ExpectWord("table");
    JetDdlCommand command;
    command.table = stream.ExpectName();
    if (stream.TakeWord("add")) {
        // COLUMN is optional after ADD, ALTER and DROP, and each statement holds exactly one
        // action.
        stream.TakeWord("column");
        command.kind = JetDdlCommand::AddColumn;
        command.columns.append(Column(stream));
    } else if (stream.TakeWord("alter")) {
        stream.TakeWord("column");
        command.kind = JetDdlCommand::AlterColumn;
        // ALTER COLUMN takes a full new definition (type and constraints), the same as ADD.
        command.columns.append(Column(stream));
    } else {
        stream.ExpectWord("drop");
        stream.TakeWord("column");
        command.kind = JetDdlCommand::DropColumn;
        command.column = stream.ExpectName();
    }
    return command;
}

JetColumnDef JetDdlParser::Column(JetTokenStream& stream)
{
    JetColumnDef column;
    column.name = stream.ExpectName();
    ColumnType(stream, column);
    while (ColumnConstraint(stream, column)) {
    }
    // Constraints may come in any order and may repeat; a later NULL or NOT NULL wins. A COUNTER
    // column is made a key even without PRIMARY KEY.
    if (column.IsCounter())
        column.primaryKey = true;
    return column;
}

void JetDdlParser::ColumnType(JetTokenStream& stream, JetColumnDef& column)
{
    const JetToken typeName = stream.Take();
    if (typeName.kind != JetToken::Word)
        stream.Fail(QStringLiteral("Ожидался тип поля"));
    // The type is upper-cased together with its size, e.g. "text (50)" becomes "TEXT(50)", and
    // that text chooses the JetType. Only one size number is accepted.
    column.declared = typeName.text.toUpper();
    if (stream.TakeSymbol("(")) {
        const JetToken size = stream.Take();
        if (size.kind != JetToken::Number)
            stream.Fail(QStringLiteral("Ожидался размер поля"));
        stream.ExpectSymbol(")");
        column.declared += QLatin1Char('(') + size.text + QLatin1Char(')');
    }
    column.type = JetTypeFromDeclared(column.declared);
    if (column.type == JetType::Unknown)
        stream.Fail(QStringLiteral("Неизвестный тип поля %1").arg(typeName.text));
}

bool JetDdlParser::ColumnConstraint(JetTokenStream& stream, JetColumnDef& column)
{
    if (stream.TakeWord("not")) {
        stream.ExpectWord("null");
        column.notNull = true;
    } else if (stream.TakeWord("null")) {
        column.notNull = false;
    } else if (stream.TakeWord("default")) {
        column.defaultSql = DefaultValue(stream);
    } else if (stream.TakeWord("constraint")) {
        stream.ExpectName();
        stream.ExpectWord("primary");
        stream.ExpectWord("key");
        column.primaryKey = true;
    } else if (stream.TakeWord("primary")) {
        stream.ExpectWord("key");
        column.primaryKey = true;
    } else {
        // Any other token ends the column definition and is left for the caller's "," or ")".
        return false;
    }
    return true;
}

QString JetDdlParser::DefaultValue(JetTokenStream& stream)
{
    // A minus sign is allowed only before a number: "-5" gives "-5", while "-'x'" is rejected.
    // TRUE and FALSE become -1 and 0, Jet's truth values.
    const bool negative = stream.TakeSymbol("-");
    const JetToken value = stream.Take();
    if (value.kind == JetToken::Number)
        return (negative ? QStringLiteral("-") : QString()) + value.text;
    if (negative)
        stream.Fail(QStringLiteral("Недопустимое значение по умолчанию"));
    if (value.kind == JetToken::String)
        return JetSqlText::String(value.text);
    if (value.IsWord("true"))
        return QStringLiteral("-1");
    if (value.IsWord("false"))
        return QStringLiteral("0");
    if (value.IsWord("null"))
        return QStringLiteral("NULL");
    stream.Fail(QStringLiteral("Недопустимое значение по умолчанию"));
}
