/*
 * Tests that the data and reference files stay readable and writable by stock SQLite while the
 * program still reads them with its Jet meanings, and that files in the older layout are converted
 * to that stock layout. SetUp copies the built reference file and creates the data schema.
 * MakeOldLayout rewrites a file into the older layout, which TcUpdater::Check or
 * JetDatabase::ConvertToStockLayout then converts. ChangeWithStockTools and ReadWithTheProgram run
 * in that order after the program's connections are closed, so the program reads what the stock
 * tool wrote.
 */
#include "upgrade/TcUpdateLayout.h"

#include "model/schema/TcDataSchema.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetTableSql.h"
#include "storage/TcDbHelper.h"
#include "support/StorageFixture.h"
#include "upgrade/TcUpdater.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

namespace {

// A connection of the plain SQLite library: none of the program's functions
// or collations.
class StockConnection
{
public:
    explicit StockConnection(const QString& path)
    {
        // Opened read-write without SQLITE_OPEN_CREATE, so the file must already exist.
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~StockConnection() { sqlite3_close(m_db); }
    StockConnection(const StockConnection&) = delete;
    StockConnection& operator=(const StockConnection&) = delete;

    // The error of the statement; empty when it ran.
    QString Exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
            return {};
        // sqlite3_exec's own message comes first; when it gives none, the connection's last error
        // is used, and the buffer is released either way.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        return message;
    }

    // The first column of every row.
    QStringList Column(const QString& sql)
    {
        QStringList values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            // A statement that won't prepare comes back as one "error: …" entry, so a compared
            // list shows the message.
            values.append(QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
            return values;
        }
        // Only the first statement is run. Stepping stops at the first result that isn't a row,
        // and a NULL becomes an empty string.
        while (sqlite3_step(statement) == SQLITE_ROW)
            values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        return values;
    }

private:
    sqlite3* m_db = nullptr;
};

// The data database and the generated reference database in a temporary
// folder.
class TcUpdateLayoutTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // QFile::copy carries over the source's permissions, so the copy is made owner-writable
        // before the program opens it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), Path(ReferenceFile())));
        QFile::setPermissions(Path(ReferenceFile()), QFile::ReadOwner | QFile::WriteOwner);
        TcDataSchema::Create(*TcDbHelper::GetConnection());
        // Closed so each test starts with no program connection holding the files.
        TcDbHelper::Close();
    }

    static QString DataFile() { return TcDbHelper::DataFileName(); }
    static QString ReferenceFile() { return TcDbHelper::ReferenceFileName(); }

    // Writes the file back to the layout older builds made: text columns with
    // the layer's own collation, type triggers calling its functions.
    void MakeOldLayout(const QString& name) const
    {
        StockConnection stock(Path(name));
        // First, every trigger of each table is dropped through a connection that knows none of
        // the program's functions.
        for (const QString& table :
             stock.Column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            for (const QString& sql : JetTableSql::DropTriggers(table))
                ASSERT_EQ(stock.Exec(sql), QString());
        }
        // Then the stored CREATE TABLE text is edited so that NOCASE text columns use the
        // JETNOCASE collation.
        ASSERT_EQ(stock.Exec(QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = "
                                            "replace(sql, ' COLLATE NOCASE', ' COLLATE JETNOCASE') "
                                            "WHERE type = 'table'; PRAGMA writable_schema = OFF;")),
                  QString());
        // The schema version is raised so that the edited schema is read afresh rather than from a
        // cached copy.
        const int version = stock.Column(QStringLiteral("PRAGMA schema_version")).value(0).toInt();
        ASSERT_EQ(stock.Exec(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1)), QString());
        // This connection knows the collation and can list the tables' columns. Its exact
        // triggers, made as temporary jet_exact triggers on main, are turned into permanent
        // jet_fix triggers stored in the file.
        JetDatabase reopened(Path(name));
        for (const QString& table : reopened.Tables()) {
            for (QString trigger : JetTableSql::ExactTriggers(table, ColumnDefs(reopened, table))) {
                trigger.replace(QStringLiteral("CREATE TEMP TRIGGER \"jet_exact:"),
                                QStringLiteral("CREATE TRIGGER \"jet_fix:"));
                trigger.replace(QStringLiteral(" ON main."), QStringLiteral(" ON "));
                ASSERT_EQ(stock.Exec(trigger), QString()) << trigger.toStdString();
            }
        }
        // The file must now count as not having the stock layout; otherwise the conversion tests
        // would prove nothing.
        ASSERT_FALSE(JetDatabase(Path(name)).HasStockLayout());
    }

    // Only name and type are filled; the other fields keep their defaults.
    static QVector<JetColumnDef> ColumnDefs(JetDatabase& db, const QString& table)
    {
        QVector<JetColumnDef> defs;
        for (const JetColumn& column : db.Columns(table)) {
            JetColumnDef def;
            def.name = column.name;
            def.type = column.type;
            defs.append(def);
        }
        return defs;
    }

    // An unopenable file hashes to an empty array.
    QByteArray Hash(const QString& name) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }

    // What a user does to both files with a stock SQLite tool: sort, insert
    // with 1 as a YESNO value, update, delete.
    void ChangeWithStockTools() const
    {
        StockConnection data(Path(DataFile()));
        // YESNO columns get 1 and 0 here, the way a stock tool writes booleans.
        EXPECT_EQ(data.Exec(QStringLiteral("INSERT INTO org (id_org, name, small_business, expanded) "
                                           "VALUES (1, 'Бета', 1, 0), (2, 'альфа', 0, 1), (3, 'Гамма', 1, 1)")),
                  QString());
        EXPECT_EQ(data.Column(QStringLiteral("SELECT name FROM org ORDER BY name")).size(), 3);
        // Stock SQLite compares Cyrillic with case, so 'бета' misses 'Бета'.
        EXPECT_EQ(data.Column(QStringLiteral("SELECT name FROM org WHERE name = 'бета'")), QStringList());
        EXPECT_EQ(data.Exec(QStringLiteral("UPDATE org SET name = 'БЕТА', small_business = 5 WHERE id_org = 1")),
                  QString());
        EXPECT_EQ(data.Exec(QStringLiteral("DELETE FROM org WHERE id_org = 3")), QString());
        // The file turns every non-zero YESNO into -1 even under stock SQLite. Row 1 reads -1
        // after its inserted 1 and its updated 5, row 2's 0 stays 0, and row 3 is gone.
        EXPECT_EQ(data.Column(QStringLiteral("SELECT small_business FROM org ORDER BY id_org")),
                  (QStringList{QStringLiteral("-1"), QStringLiteral("0")}));
        EXPECT_EQ(data.Column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});

        StockConnection reference(Path(ReferenceFile()));
        EXPECT_EQ(reference.Column(QStringLiteral("SELECT name FROM DirAtmosphere ORDER BY name LIMIT 1")).size(), 1);
        EXPECT_EQ(reference.Exec(QStringLiteral("INSERT INTO DirAtmosphere (id, code, name, is_associated_gas) "
                                                "VALUES (900001, '99999', 'Ёлочный газ', 1)")),
                  QString());
        EXPECT_EQ(reference.Exec(QStringLiteral("UPDATE DirAtmosphere SET note = 'Проба' WHERE id = 900001")),
                  QString());
        // A row naming only id and name is accepted too, then removed.
        EXPECT_EQ(reference.Exec(QStringLiteral("INSERT INTO DirAtmosphere (id, name) VALUES (900002, 'x')")),
                  QString());
        EXPECT_EQ(reference.Exec(QStringLiteral("DELETE FROM DirAtmosphere WHERE id = 900002")), QString());
    }

    // The program reads the rows with its own meaning: Jet booleans,
    // Cyrillic compared and sorted without case.
    static void ReadWithTheProgram()
    {
        // The program's comparison ignores case: lower-case 'бета' finds the row renamed 'БЕТА'
        // and reads the stored -1.
        EXPECT_EQ(
            TcDbHelper::ScalarInteger(QStringLiteral("small_business"),
                                      QStringLiteral("SELECT [small_business] FROM [org] WHERE [name] = \"бета\"")),
            -1);
        QStringList names;
        const auto query = TcDbHelper::Query(QStringLiteral("SELECT [name] FROM [org] ORDER BY [name]"));
        for (const auto& row : query->Result().rows)
            names.append(row[0].toString());
        // By code point 'БЕТА' would come first, as Б precedes а; the program sorts without case,
        // so 'альфа' leads.
        EXPECT_EQ(names, (QStringList{QStringLiteral("альфа"), QStringLiteral("БЕТА")}));
        // The name and note the stock tool wrote match here in another case, and the 1 it inserted
        // reads -1.
        EXPECT_EQ(TcDbHelper::SprScalarInteger(QStringLiteral("g"),
                                               QStringLiteral("SELECT [is_associated_gas] AS g FROM [DirAtmosphere] "
                                                              "WHERE [name] = \"ЁЛОЧНЫЙ ГАЗ\" AND [note] = \"проба\"")),
                  -1);
        EXPECT_EQ(TcDbHelper::SprScalarInteger(QStringLiteral("g"),
                                               QStringLiteral("SELECT [is_associated_gas] AS g FROM [DirAtmosphere] "
                                                              "WHERE [id] = 900001")),
                  -1);
    }
};

} // namespace

TEST_F(TcUpdateLayoutTest, StockSqliteReadsAndChangesBothFilesAndTheProgramKeepsItsMeaning)
{
    EXPECT_TRUE(TcDbHelper::GetConnection()->HasStockLayout());
    EXPECT_TRUE(TcDbHelper::GetSprConnection()->HasStockLayout());
    // Closed so the stock connections work on the files alone.
    TcDbHelper::Close();
    ChangeWithStockTools();
    ReadWithTheProgram();
}

TEST_F(TcUpdateLayoutTest, TheProgramKeepsJetConversionsThatPlainSqlCannotMake)
{
    // The user's decimal comma and short date, halves to even.
    TcDbHelper::Exec(QStringLiteral("CREATE TABLE [t] ([id] LONG, [m] MONEY, [b] YESNO, [d] DATETIME)"));
    TcDbHelper::Exec(QStringLiteral("INSERT INTO [t] ([id], [m], [b], [d]) VALUES (1, 0.03125, 1, \"2024-03-05\")"));
    TcDbHelper::Exec(
        QStringLiteral("INSERT INTO [t] ([id], [m], [b], [d]) VALUES (2, 0.09375, 0, \"05.03.2024 9:05\")"));
    const auto rows = TcDbHelper::Query(QStringLiteral("SELECT [m], [b], [d] FROM [t] ORDER BY [id]"))->Result().rows;
    ASSERT_EQ(rows.size(), 2);
    // 0.03125 keeps its even 2 and gives 0.0312, while 0.09375 rounds its odd 7 up to 0.0938. Both
    // booleans read as Jet values, 1 as -1.
    EXPECT_DOUBLE_EQ(rows[0][0].toDouble(), 0.0312);
    EXPECT_EQ(rows[0][1].toInt(), -1);
    EXPECT_DOUBLE_EQ(rows[1][0].toDouble(), 0.0938);
    EXPECT_EQ(rows[1][1].toInt(), 0);
    TcDbHelper::Close();
    StockConnection stock(Path(DataFile()));
    // On disk the dates are ISO text: the day-first date with time, 05.03.2024 9:05, is stored as
    // 2024-03-05 09:05:00.
    EXPECT_EQ(stock.Column(QStringLiteral("SELECT d FROM t ORDER BY id")),
              (QStringList{QStringLiteral("2024-03-05"), QStringLiteral("2024-03-05 09:05:00")}));
    // The stock tool's own conversions of the same forms.
    EXPECT_EQ(stock.Exec(QStringLiteral("INSERT INTO t (id, m, b, d) VALUES (3, '1,23456', 'x', '05.03.2024'), "
                                        "(4, 2.5, -7, 45356)")),
              QString());
    // Plain SQL in the file still converts. '1,23456' becomes 1.2346, 'x' becomes 0 and -7 becomes
    // -1, and both the day-first text and the number 45356 become 2024-03-05.
    EXPECT_EQ(stock.Column(QStringLiteral("SELECT m || '|' || b || '|' || d FROM t WHERE id > 2 ORDER BY id")),
              (QStringList{QStringLiteral("1.2346|0|2024-03-05"), QStringLiteral("2.5|-1|2024-03-05")}));
}

TEST_F(TcUpdateLayoutTest, OlderFilesAreConvertedOnceAtStartWithABackup)
{
    // Both files are put back into the older layout and hashed before any conversion.
    MakeOldLayout(DataFile());
    MakeOldLayout(ReferenceFile());
    const QByteArray oldData = Hash(DataFile());
    const QByteArray oldReference = Hash(ReferenceFile());

    // The first start converts both files and saves the old ones as backups, byte for byte as they
    // were.
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_TRUE(TcDbHelper::GetConnection()->HasStockLayout());
    EXPECT_TRUE(TcDbHelper::GetSprConnection()->HasStockLayout());
    EXPECT_EQ(Hash(TcUpdateLayout::DataBackupName()), oldData);
    EXPECT_EQ(Hash(TcUpdateLayout::ReferenceBackupName()), oldReference);
    TcDbHelper::Close();
    ChangeWithStockTools();
    ReadWithTheProgram();

    // A second start changes nothing and keeps the first backups.
    const QByteArray converted = Hash(DataFile());
    ASSERT_TRUE(TcUpdater::Check());
    TcDbHelper::Close();
    EXPECT_EQ(Hash(DataFile()), converted);
    EXPECT_EQ(Hash(TcUpdateLayout::DataBackupName()), oldData);
}

TEST_F(TcUpdateLayoutTest, TheTextOrderAndTheTriggersSurviveTheConversion)
{
    TcDbHelper::Exec(QStringLiteral("CREATE TABLE [w] ([name] TEXT(20) CONSTRAINT PrimaryKey PRIMARY KEY, [b] YESNO)"));
    for (const char* name : {"ёж", "Еда", "жук", "Ель", "абв"})
        TcDbHelper::Exec(
            QStringLiteral("INSERT INTO [w] ([name], [b]) VALUES (\"%1\", 1)").arg(QString::fromUtf8(name)));
    TcDbHelper::Close();
    MakeOldLayout(DataFile());
    JetDatabase db(Path(DataFile()));
    // Converted directly, without TcUpdater::Check.
    db.ConvertToStockLayout();
    EXPECT_TRUE(db.HasStockLayout());
    QStringList names;
    for (const auto& row : db.Query(QStringLiteral("SELECT [name] FROM [w] ORDER BY [name]")).rows)
        names.append(row[0].toString());
    // Case is ignored, and ё falls between the е-words and ж. By code point, Е would come before а
    // and ё after ж.
    EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromUtf8("абв Еда Ель ёж жук"));
    // Looked up in upper case, the 1 stored for 'Ель' reads -1.
    EXPECT_EQ(db.Query(QStringLiteral("SELECT [b] FROM [w] WHERE [name] = \"ЕЛЬ\"")).rows.value(0).value(0).toInt(),
              -1);
}
