/*
 * Tests the conversion of old Access data files, Jet 3 and Jet 4, into the SQLite form the program
 * uses. TcDataFileKind::Detect tells a file's kind, TcMdbImport::Convert writes a converted copy
 * and returns the columns it left out, and ConvertDataFile replaces the data file in place,
 * keeping the Access original as a numbered backup. TcUpdater::Check runs that conversion before
 * the migration chain. Both sample files come from the TUNDRAVIS_MDB_TESTDATA directory, and every
 * test is skipped when either is missing. ExpectSameRows checks whole tables by reading them with
 * TcMdbReader and from the converted database, passing both through Canonical.
 */
#include "upgrade/mdb/TcMdbImport.h"

#include "base/TcError.h"
#include "platform/jet/JetDatabase.h"
#include "support/CLibraryLocale.h"
#include "support/RecordedMessages.h"
#include "upgrade/OldLayoutFixture.h"
#include "upgrade/TcUpdater.h"
#include "upgrade/mdb/TcDataFileKind.h"
#include "upgrade/mdb/TcMdbReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// A Jet 4 sample holding one table, DateTest.
const QString kJet4 = QStringLiteral("DateTestDatabase.mdb");
// A Jet 3 sample with nine tables, including a non-ASCII table name and OLE picture columns.
const QString kJet3 = QStringLiteral("nwind.mdb");

// The real Access files live outside the tree.
QString Sample(const QString& name)
{
    return QDir(QStringLiteral(TUNDRAVIS_MDB_TESTDATA)).filePath(name);
}

class TcMdbImportTest : public OldLayoutFixture
{
protected:
    void SetUp() override
    {
        OldLayoutFixture::SetUp();
        // Skipping comes after the base SetUp, so the fixture is always prepared first.
        if (!QFileInfo::exists(Sample(kJet4)) || !QFileInfo::exists(Sample(kJet3)))
            GTEST_SKIP() << "Access test files not found in " << TUNDRAVIS_MDB_TESTDATA;
    }

    // The data file replaced by a copy of the sample.
    void UseAsDataFile(const QString& sample) const
    {
        // The connection is closed so the old data file can be removed and replaced.
        TcDbHelper::Close();
        QFile::remove(DataFile());
        ASSERT_TRUE(QFile::copy(Sample(sample), DataFile()));
        // QFile::copy keeps the sample's permissions, so the owner is given write access for the
        // conversion to replace the file.
        QFile(DataFile()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QString DataFile() const { return Path(TcDbHelper::DataFileName()); }

    // Gives an empty array when the file cannot be opened.
    static QByteArray HashOf(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }

    // A value as text, the same whichever side read it.
    static QString Canonical(const TcMdbColumn& column, const QVariant& value)
    {
        if (value.isNull())
            return QStringLiteral("NULL");
        switch (column.type) {
        case JetType::YesNo:
            return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
        case JetType::DateTime:
            return value.toDateTime().toString(Qt::ISODate);
        case JetType::Text:
        case JetType::Memo:
            return value.toString();
        default:
            return QString::number(value.toDouble(), 'g', 17);
        }
    }

    // Every row of every table, as read from the Access file and from the
    // converted database, sorted (a counter column orders the SQLite table).
    static void ExpectSameRows(const QString& access, JetDatabase& db)
    {
        TcMdbReader reader(access);
        for (const QString& table : reader.Tables()) {
            QVector<TcMdbColumn> columns;
            QStringList expected;
            // The first callback receives the table's columns before any row; the second builds
            // one canonical line per row from them.
            reader.Read(
                table, [&](const QVector<TcMdbColumn>& read) { columns = read; },
                [&](const QVector<QVariant>& row) {
                    QStringList values;
                    for (qsizetype i = 0; i < columns.size(); ++i) {
                        // Columns of unknown type are left out on both sides; these are the
                        // columns Convert reports as skipped.
                        if (columns[i].type != JetType::Unknown)
                            values.append(Canonical(columns[i], row[i]));
                    }
                    expected.append(values.join(QLatin1Char('|')));
                });
            QStringList names;
            QVector<TcMdbColumn> kept;
            for (const TcMdbColumn& column : columns) {
                if (column.type != JetType::Unknown) {
                    // Brackets let names with spaces, like those in "Order Details", be selected.
                    names.append(QLatin1Char('[') + column.name + QLatin1Char(']'));
                    kept.append(column);
                }
            }
            QStringList actual;
            const JetResult rows = db.Query(QStringLiteral("select ") + names.join(QStringLiteral(", "))
                                            + QStringLiteral(" from [") + table + QLatin1Char(']'));
            for (const auto& row : rows.rows) {
                QStringList values;
                for (qsizetype i = 0; i < kept.size(); ++i)
                    values.append(Canonical(kept[i], row[i]));
                actual.append(values.join(QLatin1Char('|')));
            }
            // Both sides are sorted, because row order is not kept.
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            // Every table but DateTest must yield rows, so two empty lists cannot pass as equal.
            EXPECT_FALSE(expected.isEmpty() && table != QStringLiteral("DateTest")) << table.toStdString();
            EXPECT_EQ(actual, expected) << table.toStdString();
        }
    }

    // Describes a converted column as "type/size" with " not null" when set, or an empty string
    // when the column is absent.
    static QString TypeOf(JetDatabase& db, const QString& table, const QString& column)
    {
        for (const JetColumn& found : db.Columns(table)) {
            if (found.name == column) {
                return QStringLiteral("%1/%2%3")
                    .arg(int(found.type))
                    .arg(found.size)
                    .arg(found.notNull ? QStringLiteral(" not null") : QString());
            }
        }
        return QString();
    }
    // Builds the same text as TypeOf, for example the Text type's number followed by "/255".
    static QString Type(JetType type, int size = 0, bool notNull = false)
    {
        return QStringLiteral("%1/%2%3").arg(int(type)).arg(size).arg(notNull ? QStringLiteral(" not null")
                                                                              : QString());
    }
};
}

TEST_F(TcMdbImportTest, TellsTheKindOfAFile)
{
    QFile text(Path(QStringLiteral("text.dll")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Это не база данных, а просто текст достаточной длины.");
    text.close();
    // Creating a table makes the data file a SQLite database.
    TcDbHelper::Exec(QStringLiteral("CREATE TABLE [t] ([id] LONG)"));
    EXPECT_EQ(TcDataFileKind::Detect(DataFile()), TcDataFileKind::SQLite);
    EXPECT_EQ(TcDataFileKind::Detect(Path(QStringLiteral("text.dll"))), TcDataFileKind::Other);
    EXPECT_EQ(TcDataFileKind::Detect(Path(QStringLiteral("none.dll"))), TcDataFileKind::Missing);
    EXPECT_EQ(TcDataFileKind::Detect(Sample(kJet4)), TcDataFileKind::Jet4);
    EXPECT_EQ(TcDataFileKind::Detect(Sample(kJet3)), TcDataFileKind::Jet3);
    QFile(Path(QStringLiteral("empty.dll"))).open(QIODevice::WriteOnly);
    // An empty file is taken as SQLite, a new database, not as a foreign file.
    EXPECT_EQ(TcDataFileKind::Detect(Path(QStringLiteral("empty.dll"))), TcDataFileKind::SQLite);
}

TEST_F(TcMdbImportTest, AJet4FileKeepsItsLayoutDatesAndTexts)
{
    const QString target = Path(QStringLiteral("converted.dll"));
    // An empty list means no column was left out.
    EXPECT_TRUE(TcMdbImport::Convert(Sample(kJet4), target).isEmpty());
    JetDatabase db(target, JetDatabase::OpenMode::MustExist);
    EXPECT_EQ(db.Tables(), QStringList({QStringLiteral("DateTest")}));
    const QString table = QStringLiteral("DateTest");
    EXPECT_EQ(TypeOf(db, table, QStringLiteral("IDCol")), Type(JetType::Long));
    EXPECT_EQ(TypeOf(db, table, QStringLiteral("DateTimeCol")), Type(JetType::DateTime));
    EXPECT_EQ(TypeOf(db, table, QStringLiteral("LongTextCol")), Type(JetType::Memo));
    EXPECT_EQ(TypeOf(db, table, QStringLiteral("ShortTextCol")), Type(JetType::Text, 255));

    const JetResult rows = db.Query(QStringLiteral(
        "select [IDCol], [DateTimeCol], [DateCol], [TimeCol], [LongTextCol], [ShortTextCol] from [DateTest] order by "
        "[IDCol]"));
    ASSERT_EQ(rows.rows.size(), 6);
    // Dates are expected at midnight, which is how date-only and time columns come back here.
    const auto date = [](int y, int m, int d) { return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0))); };
    EXPECT_EQ(rows.rows[0], QVector<QVariant>({1, date(2021, 12, 2), date(2021, 12, 2), date(2021, 12, 2),
                                               QStringLiteral("Hello"), QStringLiteral("Hello")}));
    EXPECT_EQ(rows.rows[1], QVector<QVariant>({2, date(9999, 1, 1), date(9999, 1, 1), date(9999, 1, 1),
                                               QStringLiteral("Year 9999"), QStringLiteral("Year 1999")}));
    // Dates before 1900 and before 1000 must survive the conversion.
    EXPECT_EQ(rows.rows[2], QVector<QVariant>({3, date(1898, 1, 1), date(1899, 1, 1), date(1900, 1, 1),
                                               QStringLiteral("Pre-1900 years"), QStringLiteral("Pre-1900 years")}));
    EXPECT_EQ(rows.rows[3], QVector<QVariant>({4, date(632, 1, 1), date(633, 1, 1), date(634, 1, 1),
                                               QStringLiteral("Pre-1000 years"), QStringLiteral("Pre-1000 years")}));
    // A literal backslash sequence stays as text, while a real CR LF in the next row stays as a
    // line break.
    EXPECT_EQ(rows.rows[4][4], QVariant(QStringLiteral("Escaped new line \\r\\n in field")));
    EXPECT_EQ(rows.rows[5][4], QVariant(QStringLiteral("New line\r\nin field")));
    EXPECT_EQ(rows.rows[5][5], QVariant(QStringLiteral("No new line")));
    ExpectSameRows(Sample(kJet4), db);
}

TEST_F(TcMdbImportTest, AJet3FileKeepsEveryTableTypeRowAndAccent)
{
    const QString target = Path(QStringLiteral("converted.dll"));
    // The pictures are OLE objects, which the program's data never held.
    EXPECT_EQ(TcMdbImport::Convert(Sample(kJet3), target),
              QStringList({QStringLiteral("Categories.Picture"), QStringLiteral("Employees.Photo")}));
    JetDatabase db(target, JetDatabase::OpenMode::MustExist);
    QStringList tables = db.Tables();
    tables.sort();
    EXPECT_EQ(tables, QStringList({"Categories", "Customers", "Employees", "Order Details", "Orders", "Products",
                                   "Shippers", "Suppliers", "Umsätze"}));
    // The row count of every table, the accented one included.
    for (const auto& [table, count] : {std::pair{"Order Details", 2155},
                                       {"Orders", 830},
                                       {"Umsätze", 830},
                                       {"Products", 77},
                                       {"Customers", 91},
                                       {"Suppliers", 29},
                                       {"Employees", 9},
                                       {"Categories", 8},
                                       {"Shippers", 3}}) {
        EXPECT_EQ(db.Query(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table))).rows[0][0],
                  QVariant(count))
            << table;
    }
    const QString orders = QStringLiteral("Orders");
    EXPECT_EQ(TypeOf(db, orders, QStringLiteral("OrderID")), Type(JetType::Counter));
    EXPECT_EQ(TypeOf(db, orders, QStringLiteral("Freight")), Type(JetType::Money));
    EXPECT_EQ(TypeOf(db, orders, QStringLiteral("OrderDate")), Type(JetType::DateTime));
    EXPECT_EQ(TypeOf(db, orders, QStringLiteral("CustomerID")), Type(JetType::Text, 5));
    // Columns that are required in Access keep not null.
    EXPECT_EQ(TypeOf(db, QStringLiteral("Order Details"), QStringLiteral("Quantity")), Type(JetType::Short, 0, true));
    EXPECT_EQ(TypeOf(db, QStringLiteral("Order Details"), QStringLiteral("Discount")), Type(JetType::Float, 0, true));
    // A yes/no column is never null.
    EXPECT_EQ(TypeOf(db, QStringLiteral("Products"), QStringLiteral("Discontinued")), Type(JetType::YesNo, 0, true));
    EXPECT_EQ(TypeOf(db, QStringLiteral("Products"), QStringLiteral("ProductName")), Type(JetType::Text, 40, true));
    EXPECT_EQ(TypeOf(db, QStringLiteral("Employees"), QStringLiteral("Notes")), Type(JetType::Memo));

    // Accented text, singles as their decimals, money, dates and flags.
    EXPECT_EQ(db.Query(QStringLiteral("select [ShipAddress] from [Orders] where [OrderID] = 10330")).rows[0][0],
              QVariant(QStringLiteral("Carrera 52 con Ave. Bolívar #65-98 Llano Largo")));
    // The accented table name can be queried and holds money and dates.
    EXPECT_EQ(db.Query(QStringLiteral("select [Freight], [OrderDate] from [Umsätze] where [OrderID] = 10330")).rows[0],
              QVector<QVariant>({12.75, QDateTime(QDate(1994, 11, 16), QTime(0, 0))}));
    // Exact equality with 0.05 shows a single is stored as its shortest decimal, not as its
    // widened binary value.
    EXPECT_GT(
        db.Query(QStringLiteral("select count(*) from [Order Details] where [Discount] = 0.05")).rows[0][0].toInt(), 0);
    EXPECT_EQ(db.Query(QStringLiteral("select count(*) from [Customers] where [City] = \"México D.F.\"")).rows[0][0],
              QVariant(5));
    // Nulls stay nulls.
    EXPECT_EQ(db.Query(QStringLiteral("select count(*) from [Customers] where [Region] is null")).rows[0][0],
              QVariant(60));
    EXPECT_EQ(db.Query(QStringLiteral("select count(*) from [Customers] where [Fax] is null")).rows[0][0],
              QVariant(22));
    EXPECT_TRUE(db.Query(QStringLiteral("select [Notes] from [Employees] where [EmployeeID] = 1"))
                    .rows[0][0]
                    .toString()
                    .startsWith(QStringLiteral("Education includes a BA in psychology")));
    ExpectSameRows(Sample(kJet3), db);
}

// A single is read back from its shortest decimal: under a locale with a
// decimal comma (as Qt sets the C library's from the user's environment)
// 0.05 stays 0.05, not 0.
TEST_F(TcMdbImportTest, SinglesKeepTheirDecimalsUnderALocaleWithADecimalComma)
{
    // Switches the C library's locale for the test's scope; skipped when the system lacks it.
    const CLibraryLocale russian(CLibraryLocale::kRussian);
    if (!russian.Active())
        GTEST_SKIP() << "the system lacks the locale " << CLibraryLocale::kRussian;
    const QString target = Path(QStringLiteral("converted.dll"));
    // The skipped columns are known from the Jet 3 test, so the return value is not checked here.
    TcMdbImport::Convert(Sample(kJet3), target);
    JetDatabase db(target, JetDatabase::OpenMode::MustExist);
    EXPECT_GT(
        db.Query(QStringLiteral("select count(*) from [Order Details] where [Discount] = 0.05")).rows[0][0].toInt(), 0);
}

// The data file converted in place; the Access file kept, never replaced.
TEST_F(TcMdbImportTest, TheDataFileIsConvertedAndTheAccessFileKept)
{
    UseAsDataFile(kJet4);
    // The original's hash, which must reappear in the backup.
    const QByteArray access = HashOf(DataFile());
    // True reports that a conversion took place.
    ASSERT_TRUE(TcMdbImport::ConvertDataFile());
    EXPECT_EQ(TcDataFileKind::Detect(DataFile()), TcDataFileKind::SQLite);
    EXPECT_EQ(HashOf(Path(QStringLiteral("object_access.bak"))), access);
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("DateTest"), QString()), 6);
    // The temporary file used during the conversion must be gone afterwards.
    EXPECT_FALSE(QFileInfo::exists(DataFile() + QStringLiteral(".converting")));
    // The file is now SQLite, so a second call converts nothing and returns false.
    EXPECT_FALSE(TcMdbImport::ConvertDataFile());

    UseAsDataFile(kJet3);
    // A second Access file gets object_access_2.bak, leaving the first backup as it was.
    ASSERT_TRUE(TcMdbImport::ConvertDataFile());
    EXPECT_EQ(HashOf(Path(QStringLiteral("object_access.bak"))), access);
    EXPECT_EQ(HashOf(Path(QStringLiteral("object_access_2.bak"))), HashOf(Sample(kJet3)));
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("Shippers"), QString()), 3);
}

TEST_F(TcMdbImportTest, AFileOfAnotherKindIsLeftUntouched)
{
    TcDbHelper::Close();
    QFile file(DataFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' match neither SQLite nor Jet, so Detect calls the file Other.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QByteArray before = HashOf(DataFile());
    try {
        // The call must throw; getting to FAIL means it returned.
        TcMdbImport::ConvertDataFile();
        FAIL() << "no error";
    } catch (const TcError& error) {
        // The error's text is exactly the message UnknownFileMessage gives for this path.
        EXPECT_EQ(error.Message(), TcMdbImport::UnknownFileMessage(DataFile()));
        EXPECT_TRUE(error.Message().contains(QStringLiteral("не является базой данных программы")));
    }
    EXPECT_EQ(HashOf(DataFile()), before);
    // No backup of any name is written for a foreign file.
    EXPECT_EQ(QDir(Path(QString())).entryList({QStringLiteral("*.bak")}), QStringList());
}

// A damaged Access file stays where it was, and nothing is left beside it.
TEST_F(TcMdbImportTest, AFailedConversionLeavesTheOriginal)
{
    TcDbHelper::Close();
    QFile sample(Sample(kJet4));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QFile file(DataFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first 4096 bytes of the Jet 4 sample, enough to look like Access but not to be
    // read.
    file.write(sample.read(4096));
    file.close();
    const QByteArray before = HashOf(DataFile());
    // The damaged file makes the conversion throw TcError.
    EXPECT_THROW(TcMdbImport::ConvertDataFile(), TcError);
    // The original stays byte for byte, with no backup and no temporary file beside it.
    EXPECT_EQ(HashOf(DataFile()), before);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("object_access.bak"))));
    EXPECT_FALSE(QFileInfo::exists(DataFile() + QStringLiteral(".converting")));
}

// A reference database of another version stops the start before the data
// file is touched.
TEST_F(TcMdbImportTest, TheStartConvertsOnlyWithTheRightReference)
{
    UseAsDataFile(kJet4);
    const QByteArray access = HashOf(DataFile());
    // A 3.9.2 reference makes Check stop at the version check, before the conversion would run.
    Spr({"CREATE TABLE [Version] ([Version] TEXT(20))", "insert into [Version] ([Version]) values (\"3.9.2\")"});
    RecordedMessages messages;
    EXPECT_FALSE(TcUpdater::Check());
    EXPECT_EQ(HashOf(DataFile()), access);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("object_access.bak"))));
}

// The converted file goes through the migration chain like any old data
// file, its own tables kept.
TEST_F(TcMdbImportTest, AConvertedFileGoesThroughTheChain)
{
    CreateReference(true);
    UseAsDataFile(kJet4);
    // The converted file is SQLite, so the old layout can be built in it next to DateTest.
    ASSERT_TRUE(TcMdbImport::ConvertDataFile());
    CreateLayout25();
    FillLayout25();
    RecordedMessages messages;
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    // The chain keeps the foreign DateTest table with its six rows.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("DateTest"), QString()), 6);
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("atmosphere"), QString()), 2);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("object_access.bak"))));
    // Both the Access backup and the chain's own backup exist side by side.
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("object_backup_3_0.bak"))));
}

// The start itself converts an Access data file before the chain runs.
TEST_F(TcMdbImportTest, TheStartConvertsAnAccessDataFile)
{
    CreateReference(true);
    UseAsDataFile(kJet4);
    RecordedMessages messages;
    QStringList waits;
    TcUpdater::SetWaitWindow([&](bool shown) {
        // Records whether the window is shown (1 or 0) and the data file's kind at that moment.
        waits.append(QStringLiteral("%1 %2").arg(shown).arg(int(TcDataFileKind::Detect(DataFile()))));
    });
    // The sample holds none of the program's tables, so the chain stops at
    // its first step, on the converted file.
    EXPECT_ANY_THROW(TcUpdater::Check());
    TcUpdater::SetWaitWindow({});
    // The wait window covers the conversion, then the step from the oldest
    // layout.
    ASSERT_GE(waits.size(), 2);
    // The window opens while the file is still Jet 4; the next record is taken after it has become
    // SQLite.
    EXPECT_EQ(waits[0], QStringLiteral("1 %1").arg(int(TcDataFileKind::Jet4)));
    EXPECT_EQ(waits[1], QStringLiteral("0 %1").arg(int(TcDataFileKind::SQLite)));
    EXPECT_EQ(TcDataFileKind::Detect(DataFile()), TcDataFileKind::SQLite);
    // The backup is the unchanged sample.
    EXPECT_EQ(HashOf(Path(QStringLiteral("object_access.bak"))), HashOf(Sample(kJet4)));
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("DateTest"), QString()), 6);
}

// A table whose pages are damaged is read only in part: that is an error
// naming the table, never a table taken with rows missing.
TEST_F(TcMdbImportTest, ATableReadInPartIsAnErrorNamingIt)
{
    QFile sample(Sample(kJet3));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    const QString damaged = Path(QStringLiteral("damaged.mdb"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Keeping only the first third of the file leaves some tables with pages missing.
    file.write(whole.left(whole.size() / 3));
    file.close();
    try {
        // The conversion must throw, never produce a target file with rows missing.
        TcMdbImport::Convert(damaged, Path(QStringLiteral("converted")));
        ADD_FAILURE() << "converted";
    } catch (const TcError& error) {
        // The error names the Orders table and counts its rows: 132 of 830 read.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Таблица Orders базы данных Access %1 прочитана не "
                                                              "полностью: 132 строк из 830")
                                                   .arg(damaged)))
            << error.Message().toStdString();
    }
    // No target file is left after the failure.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("converted"))));
}
