/*
 * Wraps one prepared SQLite statement and turns its rows into JetResult values. The constructor
 * prepares the text. Run, ReadAll and ReadPages then step it through Step, which throws through
 * Fail on any SQLite error. Reading first builds a header of column names and Jet types from the
 * declared types, then converts each cell by that type in Value, falling back to RawValue.
 * Finally, undeclared expression columns are typed from their data. The destructor finalizes the
 * statement.
 */
#include "platform/jet/JetStatement.h"

#include "platform/jet/JetDateText.h"
#include "platform/jet/JetError.h"

#include <sqlite3.h>

#include <cmath>

JetStatement::JetStatement(sqlite3* db, const QString& sqliteSql, const QString& jetSql) : m_db(db), m_jetSql(jetSql)
{
    const QByteArray text = sqliteSql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, &tail) != SQLITE_OK)
        Fail();
    // SQLite reports success but yields no statement when the text holds only blanks or comments,
    // and that case is refused here.
    if (m_stmt == nullptr)
        throw JetError(QStringLiteral("Пустая инструкция"), m_jetSql);
}

JetStatement::~JetStatement()
{
    sqlite3_finalize(m_stmt);
}

qint64 JetStatement::Run()
{
    while (Step()) {
    }
    // sqlite3_changes64 reports the last INSERT, UPDATE or DELETE on the connection, so a
    // read-only statement reports 0 rather than an earlier count.
    return sqlite3_stmt_readonly(m_stmt) ? 0 : sqlite3_changes64(m_db);
}

JetResult JetStatement::ReadAll()
{
    JetResult result;
    ReadHeader(result);
    while (Step())
        result.rows.append(ReadRow(result));
    TypeExpressionColumns(result);
    return result;
}

void JetStatement::ReadPages(int pageRows, const std::function<void(JetResult& page)>& visit)
{
    JetResult header;
    ReadHeader(header);
    JetResult page = header;
    bool more = Step();
    while (more) {
        page.rows.append(ReadRow(page));
        more = Step();
        // Each page starts as a copy of the header, so expression column types are found per page
        // and may differ between pages. An empty result never calls visit, and a pageRows of 0 or
        // less gives pages of one row.
        if (!more || page.rows.size() >= pageRows) {
            TypeExpressionColumns(page);
            visit(page);
            page = header;
        }
    }
}

// Expression columns take the type of their first non-null value.
void JetStatement::TypeExpressionColumns(JetResult& result)
{
    // A column with no non-null value keeps Unknown, and any value that is neither QString nor
    // Double, such as qlonglong or QByteArray, counts as Long.
    for (int c = 0; c < result.types.size(); ++c) {
        if (result.types[c] != JetType::Unknown)
            continue;
        for (const auto& row : result.rows) {
            const QVariant& v = row[c];
            if (v.isNull())
                continue;
            const int id = v.typeId();
            result.types[c] = id == QMetaType::QString  ? JetType::Memo
                              : id == QMetaType::Double ? JetType::Double
                                                        : JetType::Long;
            break;
        }
    }
}

bool JetStatement::Step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fail();
}

void JetStatement::ReadHeader(JetResult& result) const
{
    const int count = sqlite3_column_count(m_stmt);
    for (int c = 0; c < count; ++c) {
        result.columns.append(QString::fromUtf8(sqlite3_column_name(m_stmt, c)));
        result.types.append(DeclaredType(c));
    }
}

JetType JetStatement::DeclaredType(int column) const
{
    const char* declared = sqlite3_column_decltype(m_stmt, column);
    if (declared == nullptr)
        return JetType::Unknown;
    const JetType type = JetTypeFromDeclared(QString::fromUtf8(declared));
    // Only a Long declared exactly INTEGER can be a COUNTER, and a failed metadata lookup leaves
    // it Long.
    if (type != JetType::Long || qstricmp(declared, "INTEGER") != 0)
        return type;
    // COUNTER columns are declared INTEGER PRIMARY KEY AUTOINCREMENT.
    int autoIncrement = 0;
    const int rc = sqlite3_table_column_metadata(
        m_db, sqlite3_column_database_name(m_stmt, column), sqlite3_column_table_name(m_stmt, column),
        sqlite3_column_origin_name(m_stmt, column), nullptr, nullptr, nullptr, nullptr, &autoIncrement);
    return rc == SQLITE_OK && autoIncrement ? JetType::Counter : type;
}

QVector<QVariant> JetStatement::ReadRow(const JetResult& result) const
{
    QVector<QVariant> row;
    row.reserve(result.types.size());
    for (int c = 0; c < result.types.size(); ++c)
        row.append(Value(c, result.types[c]));
    return row;
}

QVariant JetStatement::Value(int column, JetType declared) const
{
    const int storage = sqlite3_column_type(m_stmt, column);
    if (storage == SQLITE_NULL)
        return QVariant();
    switch (declared) {
    case JetType::Counter:
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
    case JetType::YesNo:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return int(std::nearbyint(sqlite3_column_double(m_stmt, column)));
        break;
    case JetType::Double:
    case JetType::Float:
    case JetType::Money:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return sqlite3_column_double(m_stmt, column);
        break;
    case JetType::Text:
    case JetType::Memo:
        // sqlite3_column_text converts any non-null storage, so an integer 5 in a TEXT column
        // reads as "5".
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)));
    case JetType::DateTime:
        if (storage == SQLITE_TEXT) {
            const QDateTime when = JetDateText::Parse(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column))));
            if (when.isValid())
                return when;
        }
        break;
    case JetType::Unknown:
        break;
    }
    return RawValue(column);
}

QVariant JetStatement::RawValue(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(m_stmt, column);
        // Integers that fit in 32 bits become int and wider ones qlonglong, as JetResult lays
        // down.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return int(v);
        return qlonglong(v);
    }
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    default:
        return QVariant();
    }
}

void JetStatement::Fail() const
{
    // Masking with 0xff keeps the primary code of an extended result code, so an extended BUSY or
    // LOCKED code still sets the flag passed to JetError.
    const int code = sqlite3_errcode(m_db) & 0xff;
    throw JetError(QString::fromUtf8(sqlite3_errmsg(m_db)), m_jetSql, code == SQLITE_BUSY || code == SQLITE_LOCKED);
}
