/*
 * Reads the layout file, in which each record describes one column, and groups the records into
 * tables in the order the tables are first mentioned. Read checks the header and then, for each
 * record, checks the table name, parses the column with ParseColumn and files it under its table
 * via TableFor, rejecting a column named twice within one table. TcReferenceTable then renders the
 * CREATE TABLE statement and the INSERT prefix from these columns, with every name in square
 * brackets.
 */
#include "model/reference/TcReferenceLayout.h"

#include "model/reference/TcCsvReader.h"

#include <QRegularExpression>

namespace {

// The header is compared as a whole list: the same names, in the same order, with the same case,
// untrimmed.
const QStringList kLayoutHeader = {QStringLiteral("table"), QStringLiteral("column"), QStringLiteral("type"),
                                   QStringLiteral("key"), QStringLiteral("meaning")};

QString Bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The width of "TEXT(n)"; 0 for any other type.
int TextWidth(const QString& declared)
{
    // Anchored at both ends: TEXT(255) gives 255, while TEXT, COUNTER and TEXT(10) NOT NULL all
    // give 0.
    static const QRegularExpression sized(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = sized.match(declared);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

[[noreturn]] void Fail(const TcCsvReader& csv, int line, const QString& reason)
{
    throw TcCsvReader::LineError(csv.Path(), line, reason);
}

TcReferenceColumn ParseColumn(const TcCsvReader& csv, const TcCsvReader::Record& record)
{
    TcReferenceColumn column;
    column.name = record.fields.at(1).trimmed();
    // Uppercased before matching, so text(50) is accepted with width 50; the uppercased text is
    // what CreateSql writes.
    column.declared = record.fields.at(2).trimmed().toUpper();
    column.type = JetTypeFromDeclared(column.declared);
    column.width = TextWidth(column.declared);
    const QString key = record.fields.at(3).trimmed();
    // Only 1 marks a key; the check below rejects every value other than 1, 0 or empty.
    column.key = key == QLatin1String("1");
    if (column.name.isEmpty())
        Fail(csv, record.line, QStringLiteral("не указано имя поля"));
    // A declared type that JetTypeFromDeclared maps to no known type fails at the line that
    // declares it.
    if (column.type == JetType::Unknown)
        Fail(csv, record.line, QStringLiteral("неизвестный тип поля %1").arg(column.declared));
    if (!key.isEmpty() && key != QLatin1String("0") && !column.key)
        Fail(csv, record.line, QStringLiteral("признак ключа должен быть 1, 0 или пустым"));
    return column;
}

} // namespace

QString TcReferenceTable::InsertSql(const QStringList& columnNames) const
{
    QStringList bracketed;
    for (const QString& column : columnNames)
        bracketed.append(Bracketed(column));
    // For table t and names id, name this gives INSERT INTO [t] ([id], [name]) VALUES ( and the
    // caller appends the values and the closing parenthesis.
    return QStringLiteral("INSERT INTO ") + Bracketed(name) + QStringLiteral(" (")
           + bracketed.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (");
}

int TcReferenceTable::ColumnIndex(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name == column)
            return i;
    }
    return -1;
}

QString TcReferenceTable::CreateSql() const
{
    QStringList parts;
    for (const TcReferenceColumn& column : columns) {
        QString part = Bracketed(column.name) + QLatin1Char(' ') + column.declared;
        // Each column marked as a key gets the constraint, giving for example [id] COUNTER
        // CONSTRAINT PrimaryKey PRIMARY KEY.
        if (column.key)
            part += QStringLiteral(" CONSTRAINT PrimaryKey PRIMARY KEY");
        parts.append(part);
    }
    return QStringLiteral("CREATE TABLE ") + Bracketed(name) + QStringLiteral(" (") + parts.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

TcReferenceLayout TcReferenceLayout::Read(const QString& path)
{
    const TcCsvReader csv = TcCsvReader::Read(path);
    if (csv.Header() != kLayoutHeader)
        Fail(csv, 1, QStringLiteral("заголовок должен быть %1").arg(kLayoutHeader.join(QLatin1Char(','))));
    TcReferenceLayout layout;
    for (const TcCsvReader::Record& record : csv.Records()) {
        const QString tableName = record.fields.at(0).trimmed();
        if (tableName.isEmpty())
            Fail(csv, record.line, QStringLiteral("не указано имя таблицы"));
        const TcReferenceColumn column = ParseColumn(csv, record);
        // Tables are created on first mention, so a table's columns may come from lines that are
        // not next to each other.
        TcReferenceTable& table = layout.TableFor(tableName);
        // A column name may repeat across tables but not within one table.
        if (table.ColumnIndex(column.name) >= 0)
            Fail(csv, record.line, QStringLiteral("поле %1 таблицы %2 описано дважды").arg(column.name, tableName));
        table.columns.append(column);
    }
    return layout;
}

const TcReferenceTable* TcReferenceLayout::Find(const QString& table) const
{
    for (const TcReferenceTable& candidate : m_tables) {
        // The pointer points into m_tables and stays valid only while the layout is not changed.
        if (candidate.name == table)
            return &candidate;
    }
    return nullptr;
}

TcReferenceTable& TcReferenceLayout::TableFor(const QString& name)
{
    for (TcReferenceTable& table : m_tables) {
        if (table.name == name)
            return table;
    }
    // The returned reference points into m_tables and is valid only until the next append; Read
    // uses it before calling TableFor again.
    m_tables.append(TcReferenceTable{name, {}});
    return m_tables.last();
}
