#include "upgrade/mdb/TcMdbReader.h"

// glib first: mdbtools.h includes it inside extern "C", where its C++ parts
// cannot be.
#include "base/TcError.h"
#include "platform/jet/JetDateText.h"

#include <QFile>
#include <QtEndian>

#include <glib.h>
#include <mdbtools.h>

#include <charconv>
#include <cstring>
#include <vector>

namespace {
// Room for the longest memo the program ever wrote, converted to UTF-8.
const size_t kBindSize = 4 * 1024 * 1024;
const size_t kTextBufferSize = 4096;
// A row's start on its page; the bits above are the row's flags.
const int kRowOffsetMask = 0x1fff;

struct TableCloser
{
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

template <typename T>
T Fixed(const unsigned char* page, int start)
{
    T value;
    std::memcpy(&value, page + start, sizeof value);
    return qFromLittleEndian(value);
}

// A single as the shortest decimal that reads back as it, so 0.1 stays 0.1;
// from_chars, unlike strtod, reads the point under every locale.
double FromSingle(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0.0;
    std::from_chars(text, end, result);
    return result;
}

bool IsText(int type)
{
    return type == MDB_TEXT || type == MDB_MEMO;
}

JetType TypeOf(const MdbColumn& column)
{
    switch (column.col_type) {
    case MDB_BOOL:
        return JetType::YesNo;
    case MDB_BYTE:
        return JetType::Byte;
    case MDB_INT:
        return JetType::Short;
    case MDB_LONGINT:
        return column.is_long_auto ? JetType::Counter : JetType::Long;
    case MDB_MONEY:
        return JetType::Money;
    case MDB_FLOAT:
        return JetType::Float;
    case MDB_DOUBLE:
        return JetType::Double;
    case MDB_DATETIME:
        return JetType::DateTime;
    case MDB_TEXT:
        return JetType::Text;
    case MDB_MEMO:
        return JetType::Memo;
    default:
        return JetType::Unknown;
    }
}

// Which columns of the row just fetched are null: the bound values do not
// tell a null text from one of no characters. The row is the one before the
// table's cursor, on the page in the buffer.
void NullFlags(MdbTableDef* table, std::vector<MdbField>& fields, std::vector<bool>& isNull)
{
    MdbHandle* mdb = table->entry->mdb;
    int start = 0;
    size_t size = 0;
    std::fill(isNull.begin(), isNull.end(), false);
    if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row - 1), &start, &size) != 0)
        return;
    const int found = mdb_crack_row(table, start & kRowOffsetMask, size, fields.data());
    for (int i = 0; i < found; ++i) {
        const auto column = size_t(fields[size_t(i)].colnum);
        if (column < isNull.size())
            isNull[column] = fields[size_t(i)].is_null != 0;
    }
}
}

struct TcMdbReader::Handle
{
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

TcMdbReader::TcMdbReader(const QString& path) : m_handle(std::make_unique<Handle>()), m_path(path)
{
    m_handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!m_handle->mdb || !mdb_read_catalog(m_handle->mdb, MDB_TABLE))
        throw TcError(QStringLiteral("Не удалось прочитать базу данных Access %1").arg(path));
    mdb_set_bind_size(m_handle->mdb, kBindSize);
}

TcMdbReader::~TcMdbReader() = default;

bool TcMdbReader::IsJet3() const
{
    return m_handle->mdb->f->jet_version == MDB_VER_JET3;
}

QStringList TcMdbReader::Tables() const
{
    QStringList tables;
    MdbHandle* mdb = m_handle->mdb;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            tables.append(QString::fromUtf8(entry->object_name));
    }
    return tables;
}

void TcMdbReader::Read(const QString& name, const ColumnsVisitor& begin, const RowVisitor& visit)
{
    MdbHandle* mdb = m_handle->mdb;
    QByteArray tableName = name.toUtf8();
    std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE));
    if (!table || !mdb_read_columns(table.get()))
        throw TcError(QStringLiteral("Не удалось прочитать таблицу %1 базы данных Access %2").arg(name, m_path));

    const unsigned int count = table->num_cols;
    QVector<TcMdbColumn> columns;
    std::vector<std::vector<char>> buffers(count);
    std::vector<int> lengths(count, 0);
    for (unsigned int i = 0; i < count; ++i) {
        auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        TcMdbColumn read;
        read.name = QString::fromUtf8(column->name);
        read.type = TypeOf(*column);
        read.accessType = column->col_type;
        // Jet 4 keeps text as two bytes a character.
        if (column->col_type == MDB_TEXT)
            read.size = IsJet3() ? column->col_size : column->col_size / 2;
        const char* required = mdb_col_get_prop(column, "Required");
        read.required = required && qstrcmp(required, "yes") == 0;
        columns.append(read);
        if (IsText(column->col_type)) {
            // A text of at most 255 characters needs far less than a memo;
            // the library writes only the converted text and its end.
            buffers[i].assign(column->col_type == MDB_MEMO ? kBindSize + 1 : kTextBufferSize, 0);
            mdb_bind_column(table.get(), int(i + 1), buffers[i].data(), &lengths[i]);
        }
    }

    begin(columns);
    mdb_rewind_table(table.get());
    QVector<QVariant> row(static_cast<qsizetype>(count));
    std::vector<MdbField> fields(MDB_MAX_COLS);
    std::vector<bool> isNull(count, true);
    unsigned long fetched = 0;
    while (mdb_fetch_row(table.get())) {
        ++fetched;
        const unsigned char* page = mdb->pg_buf;
        NullFlags(table.get(), fields, isNull);
        for (unsigned int i = 0; i < count; ++i) {
            auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
            const int start = column->cur_value_start;
            const bool empty = column->cur_value_len == 0;
            QVariant& value = row[qsizetype(i)];
            value = QVariant();
            switch (column->col_type) {
            case MDB_BOOL:
                // The null bit holds the value: set means true.
                value = column->cur_value_len == 0;
                break;
            case MDB_BYTE:
                if (!empty)
                    value = qint64(page[start]);
                break;
            case MDB_INT:
                if (!empty)
                    value = qint64(Fixed<qint16>(page, start));
                break;
            case MDB_LONGINT:
                if (!empty)
                    value = qint64(Fixed<qint32>(page, start));
                break;
            case MDB_MONEY:
                if (!empty)
                    value = double(Fixed<qint64>(page, start)) / 10000.0;
                break;
            case MDB_FLOAT:
                if (!empty) {
                    const quint32 bits = Fixed<quint32>(page, start);
                    float single;
                    std::memcpy(&single, &bits, sizeof single);
                    value = FromSingle(single);
                }
                break;
            case MDB_DOUBLE:
            case MDB_DATETIME:
                if (!empty) {
                    const quint64 bits = Fixed<quint64>(page, start);
                    double number;
                    std::memcpy(&number, &bits, sizeof number);
                    if (column->col_type == MDB_DOUBLE)
                        value = number;
                    else
                        value = JetDateText::FromDayNumber(number);
                }
                break;
            case MDB_TEXT:
            case MDB_MEMO:
                // A text of no characters is not a null.
                if (!isNull[i])
                    value = QString::fromUtf8(buffers[i].data(), lengths[i]);
                break;
            default:
                break;
            }
        }
        visit(row);
    }
    // A damaged page ends the fetch early: the table is not to be taken
    // without its rows.
    if (fetched != table->num_rows)
        throw TcError(QStringLiteral("Таблица %1 базы данных Access %2 прочитана не полностью: %3 строк из %4")
                          .arg(name, m_path)
                          .arg(fetched)
                          .arg(table->num_rows));
}
