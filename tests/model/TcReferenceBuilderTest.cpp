/*
 * Builds the reference database from the CSV sources under data/reference and checks the result
 * through JetDatabase queries. TcReferenceBuilderTest builds the committed sources once per suite
 * into a temporary folder and shares one open database among its tests, which only read from it.
 * Those tests check table columns, row counts against the source files, known values, Cyrillic
 * names and the statements of the reference dialogs. TcReferenceBuilderSourceTest instead gets a
 * fresh folder for each test, writes a one-table layout.csv and small faulty CSV files, and checks
 * that Build throws a TcError naming file and line, leaves no output behind and keeps a database
 * built before.
 */
#include "model/TcCsvReader.h"
#include "model/TcReferenceBuilder.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The reference tables with the columns the program reads from them.
struct ExpectedTable
{
    const char* name;
    // Only the columns that must be present; the table may have more and still pass, because the
    // check below uses contains.
    std::vector<const char*> columns;
};

// Each listed table must exist in the built database, including the ones that stay empty; names
// are matched exactly as written here, including the Cyrillic column names of okato.
const std::vector<ExpectedTable> kReferenceTables = {
    {"Version", {"Version"}},
    {"DirAtmosphere", {"id", "code", "code1", "name", "note", "PDV", "VSV", "year", "code_adicom",
                       "is_associated_gas", "class_danger", "PDKmr", "PDKss", "OBUV"}},
    {"DirWater", {"id", "code", "code1", "name", "PDS", "VSS", "year", "code_adicom"}},
    {"DirTransport", {"id", "type_fuel", "code_moscow", "norm_pay", "unit_measure", "year", "density"}},
    {"DirGarbage", {"id", "name", "class_danger"}},
    {"fkko", {"fkko", "title"}},
    {"fkko_converter", {"old_fkko", "new_fkko"}},
    {"okato", {"code", "Поле2", "Поле3", "Поле4"}},
    {"oktmo", {"oktmo", "okato", "region"}},
    {"infl", {"year", "infl_03", "infl_05"}},
    {"rpn", {"id", "full_name", "short_name", "old_name", "rpn_code"}},
    {"factor_ecol", {"id", "area", "factor1", "factor2"}},
    {"factor_water", {"id", "id_subject", "river", "factor"}},
    {"subject", {"id", "subject"}},
    {"factor_water_converter", {"cb4", "cb5", "cb6", "water_factor_id"}},
    {"factor_gas", {"id", "factor_gas"}},
};

QString SourceDir()
{
    // TUNDRAVIS_SOURCE_DIR must be a string literal defined by the build, because it is joined to
    // the suffix at compile time.
    return QStringLiteral(TUNDRAVIS_SOURCE_DIR "/data/reference");
}

} // namespace

// The shipped reference database, built once from the committed sources.
class TcReferenceBuilderTest : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. If any source is bad, Build throws and the
    // suite fails before a database is opened. The database is opened only after Build has written
    // objects.dll, because it opens that file.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        TcReferenceBuilder(SourceDir()).Build(s_dir->filePath(QStringLiteral("objects.dll")));
        s_db = std::make_unique<JetDatabase>(s_dir->filePath(QStringLiteral("objects.dll")));
    }

    static void TearDownTestSuite()
    {
        // The database is released first, so that it lets go of objects.dll before the temporary
        // folder and the file in it are removed.
        s_db.reset();
        s_dir.reset();
    }

    // Returns the first column of the first row. An empty result gives an invalid QVariant, which
    // converts to 0, 0.0 or an empty string, so a missing row shows up as one of those values.
    static QVariant Scalar(const QString& sql)
    {
        const JetResult result = s_db->Query(sql);
        return result.rows.isEmpty() ? QVariant() : result.rows.first().first();
    }

    // Shared by every test of this fixture, so the tests may only read from the database, never
    // change it.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<JetDatabase> s_db;
};

std::unique_ptr<QTemporaryDir> TcReferenceBuilderTest::s_dir;
std::unique_ptr<JetDatabase> TcReferenceBuilderTest::s_db;

TEST_F(TcReferenceBuilderTest, EveryReferenceTableHasItsColumns)
{
    // ASSERT stops the test at the first missing table, while each missing column of a table that
    // does exist is reported on its own, with table and column in the message.
    for (const ExpectedTable& table : kReferenceTables) {
        const QString name = QString::fromUtf8(table.name);
        ASSERT_TRUE(s_db->TableExists(name)) << table.name;
        QStringList actual;
        for (const JetColumn& column : s_db->Columns(name))
            actual.append(column.name);
        for (const char* column : table.columns)
            EXPECT_TRUE(actual.contains(QString::fromUtf8(column))) << table.name << "." << column;
    }
}

TEST_F(TcReferenceBuilderTest, EverySourceRowArrived)
{
    const QDir tables(SourceDir() + QStringLiteral("/tables"));
    const QStringList files = tables.entryList({QStringLiteral("*.csv")}, QDir::Files);
    // Guards the loop below: with a wrong path the list would be empty and the test would pass
    // without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        // The count comes from TcCsvReader rather than from lines of the file, so a quoted field
        // that spans several lines still counts as one row.
        const int expected = TcCsvReader::Read(tables.filePath(file)).Records().size();
        // Each table is named after its file: "okato.csv" loses its last four characters and
        // becomes "okato".
        const QString table = file.chopped(4);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt(), expected)
            << table.toStdString();
    }
}

TEST_F(TcReferenceBuilderTest, VersionIsTheOneTheProgramDemands)
{
    // trimmed lets the stored text carry surrounding spaces and still match.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Version] from [Version]")).toString().trimmed(),
              QStringLiteral("3.9.3"));
}

TEST_F(TcReferenceBuilderTest, IdsThatTheProgramFixesExistAndMeanWhatTheyShould)
{
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [area] from [factor_ecol] WHERE [id] = 8")).toString(),
              QStringLiteral("Уральский"));
    // Through Scalar a missing row reads as 0.0, so these checks fail both when the row is absent
    // and when the value is wrong.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [factor1] from [factor_ecol] WHERE [id] = 13")).toDouble(), 1.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [factor2] from [factor_ecol] WHERE [id] = 13")).toDouble(), 1.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [factor] from [factor_water] WHERE [id] = 66")).toDouble(), 1.0);
    // The subquery ties the two tables together: the subject is looked up by the id_subject of the
    // factor_water row with id 66.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [subject] FROM [subject] WHERE [id] = (SELECT [id_subject] FROM "
                                    "[factor_water] WHERE [id] = 66)")).toString(),
              QStringLiteral("Республика Башкортостан"));
    // Only presence is required here; a missing row would read as an empty string.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT [full_name] FROM [rpn] WHERE [id] = 36")).toString().isEmpty());
    // endsWith accepts any text in front of the name.
    EXPECT_TRUE(Scalar(QStringLiteral("select [name] from [DirAtmosphere] where [id] = 441"))
                    .toString().endsWith(QStringLiteral("Дихлорпропан")));
    EXPECT_EQ(Scalar(QStringLiteral("select [name] from [DirAtmosphere] where [id] = 1743")).toString(),
              QStringLiteral("Пыль аминопластов"));
}

TEST_F(TcReferenceBuilderTest, CyrillicColumnsAreReadBack)
{
    // order by makes the row that Scalar returns, the first of the Поле2 = 2 rows, the same on
    // every run.
    EXPECT_EQ(Scalar(QStringLiteral("select [Поле3] from [okato] where [Поле2] = 2 order by [Поле3]")).toString(),
              QStringLiteral("Республика Башкортостан"));
    // Code values are written as Jet string literals in double quotes, while Поле2 is compared
    // with a bare number and read back as 3.
    EXPECT_EQ(Scalar(QStringLiteral("select [Поле2] from [okato] where [code] = \"80401000000\"")).toInt(), 3);
    const JetResult places = s_db->Query(QStringLiteral("select [Поле3], [Поле4] from [okato] where [code] = "
                                                        "\"80401000000\""));
    // Guards the index access on the next line.
    ASSERT_EQ(places.rows.size(), 1);
    EXPECT_EQ(places.rows[0][0].toString(), QStringLiteral("г Уфа"));
}

TEST_F(TcReferenceBuilderTest, CyrillicNamesAreFoundWhateverTheirCase)
{
    // The stored name has a capital only at its start, so this query and the like below pass only
    // if text comparison ignores the case of Cyrillic letters.
    EXPECT_EQ(Scalar(QStringLiteral("select [id] from [DirAtmosphere] where [name] = \"ПЫЛЬ АМИНОПЛАСТОВ\"")).toInt(),
              1743);
    EXPECT_EQ(Scalar(QStringLiteral("select [region] from [oktmo] where [region] like \"%ГОРОД УФА%\"")).toString(),
              QStringLiteral("город Уфа"));
    // At least one row, since several codes may contain 733 and also match the title.
    EXPECT_GE(Scalar(QStringLiteral("select count(*) from [fkko] where [fkko] like \"%733%\" and [title] like "
                                    "\"%мусор от офисных%\"")).toInt(), 1);
}

TEST_F(TcReferenceBuilderTest, RatesAndCoefficientsCarryTheSourceValues)
{
    // year is matched as quoted text and filled in by arg, so one statement serves each year.
    const QString air = QStringLiteral("select [PDV], [VSV], [code], [code_adicom] from [DirAtmosphere] where "
                                       "[code1] = \"301\" and [year] = \"%1\"");
    const JetResult y2025 = s_db->Query(air.arg(2025));
    ASSERT_EQ(y2025.rows.size(), 1);
    EXPECT_EQ(y2025.rows[0][0].toDouble(), 209.59);
    EXPECT_EQ(y2025.rows[0][1].toDouble(), 1047.95); // five times the rate
    // code keeps its leading zero as text, while code_adicom reads back as the number 301.
    EXPECT_EQ(y2025.rows[0][2].toString(), QStringLiteral("0301"));
    EXPECT_EQ(y2025.rows[0][3].toInt(), 301);
    // value(0) on the rows and then on the row gives an invalid QVariant instead of going out of
    // range, so a missing row fails here as 0.0.
    EXPECT_EQ(s_db->Query(air.arg(2026)).rows.value(0).value(0).toDouble(), 219.0);
    // The coefficient for suspended matter is bound to this exact name.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [DirWater] where [name] = \"Взвешенные вещества\""))
                  .toInt(), 6);
    const JetResult infl = s_db->Query(QStringLiteral("select [infl_03], [infl_05] from [infl] where [year] = 2006"));
    ASSERT_EQ(infl.rows.size(), 1);
    EXPECT_EQ(infl.rows[0][0].toDouble(), 1.3);
    EXPECT_EQ(infl.rows[0][1].toDouble(), 1.08);
    // The aliases do not matter: the check reads the two columns by position.
    const JetResult range = s_db->Query(QStringLiteral("select min(year) as firstYear, max(year) as lastYear from [infl]"));
    EXPECT_EQ(range.rows[0][0].toInt(), 2003);
    EXPECT_EQ(range.rows[0][1].toInt(), 2030);
    // row[1] is the second column of select *, so this relies on the value column coming right
    // after id; the values are compared as their text.
    QStringList gas;
    for (const auto& row : s_db->Query(QStringLiteral("select * from [factor_gas] order by [id]")).rows)
        gas.append(row[1].toString());
    EXPECT_EQ(gas, QStringList({"1", "4.5", "6", "12", "25", "120"}));
}

TEST_F(TcReferenceBuilderTest, WasteCatalogueMarksItsHeadings)
{
    // A waste reads 0 and the heading above it, whose code ends in zeros, reads -1.
    EXPECT_EQ(Scalar(QStringLiteral("select [is_group] from [fkko] where [fkko] = \"73310001724\"")).toInt(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select [is_group] from [fkko] where [fkko] = \"73310000000\"")).toInt(), -1);
    // Every heading above a waste is there, up to its block.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [fkko] where [fkko] = \"70000000000\"")).toInt(), 1);
}

TEST_F(TcReferenceBuilderTest, ListsOfTheReferenceDialogsOpen)
{
    // hasRows says only whether the statement returns at least one row; a false entry passes only
    // while that table stays empty.
    const struct {
        const char* sql;
        bool hasRows;
    } cases[] = {
        {"select * from [DirAtmosphere] where [id]>-1 order by clng([code1]) asc", true},
        {"select * from [DirWater] where [id]>-1 order by CInt([code1]) asc", true},
        {"select * from [DirTransport] where [id]>-1", false}, // no source for the fuels yet
        {"select [okato] from [oktmo] where [oktmo] = \"80701000\" order by [okato] asc", true},
        {"SELECT [id], [river] FROM [factor_water] WHERE [id_subject] = 2 ORDER BY [river] ASC", true},
        {"SELECT [id], [full_name], [short_name] FROM [rpn] ORDER BY [full_name] ASC", true},
        {"select [Поле3] from [okato] where [Поле2] = 3 and [code] like \"80%\" group by [Поле3]", true},
    };
    // Each statement runs as written, and the message names it when the presence of rows differs
    // from what is expected.
    for (const auto& c : cases)
        EXPECT_EQ(!s_db->Query(QString::fromUtf8(c.sql)).rows.isEmpty(), c.hasRows) << c.sql;
}

// Sources written into a temporary folder, to show how the builder treats
// files that break the rules.
class TcReferenceBuilderSourceTest : public ::testing::Test
{
protected:
    // Each test starts from a single table, t, with a COUNTER key id, a TEXT(10) name and a DOUBLE
    // rate. Only src/tables is created here, so out/ appears only if Build writes it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("src/tables"));
        Write(QStringLiteral("src/layout.csv"),
              "table,column,type,key,meaning\n"
              "t,id,COUNTER,1,key\n"
              "t,name,TEXT(10),,\n"
              "t,rate,DOUBLE,,\n");
    }

    // Opening with WriteOnly truncates, so a second call replaces the file. A failing ASSERT here
    // returns only from Write, not from the test that called it.
    void Write(const QString& name, const char* text)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString Source() const { return m_dir.filePath(QStringLiteral("src")); }
    // The target lies in out/, which SetUp does not create.
    QString Target() const { return m_dir.filePath(QStringLiteral("out/objects.dll")); }

    // Returns the TcError message, or an empty string when Build succeeds; any other exception
    // goes on to the test.
    QString BuildError()
    {
        try {
            TcReferenceBuilder(Source()).Build(Target());
        } catch (const TcError& error) {
            return error.Message();
        }
        return QString();
    }

    QTemporaryDir m_dir;
};

TEST_F(TcReferenceBuilderSourceTest, WrongColumnCountNamesFileAndLine)
{
    Write(QStringLiteral("src/tables/t.csv"), "id,name,rate\n1,Уфа,1.5\n2,Сибай\n");
    const QString error = BuildError();
    EXPECT_TRUE(error.contains(QStringLiteral("t.csv, строка 3"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("ожидалось полей: 3, найдено: 2"))) << error.toStdString();
    // After the failure, neither the target nor the .tmp file beside it may remain.
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_FALSE(QFile::exists(Target() + QStringLiteral(".tmp")));
}

TEST_F(TcReferenceBuilderSourceTest, BadValuesAndNamesAreRefusedWithTheirPlace)
{
    const struct {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"src/tables/t.csv", "id,name,rate\n1,Уфа,1,5\n", "t.csv, строка 2: ожидалось полей: 3, найдено: 4"},
        {"src/tables/t.csv", "id,name,rate\n1,Уфа,\"1,5\"\n", "t.csv, строка 2: поле rate: значение \"1,5\""},
        {"src/tables/t.csv", "id,name\n1,Республика Башкортостан\n", "t.csv, строка 2: поле name: текст длиннее 10"},
        {"src/tables/t.csv", "id,title\n1,Уфа\n", "t.csv, строка 1: в таблице t нет поля title"},
        {"src/tables/t.csv", "id,name\n1,Уфа\n1,Сибай\n", "t.csv, строка 3: "},
    };
    // Every case overwrites the same t.csv and runs a fresh build. In order: an unquoted decimal
    // comma splits rate into two fields; the quoted "1,5" is one field but not a DOUBLE; the name
    // is longer than TEXT(10); title is not a column of t; id 1 repeats the key. A header may name
    // only some of t's columns.
    for (const auto& c : cases) {
        Write(QString::fromUtf8(c.file), c.text);
        const QString error = BuildError();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << c.text << " -> " << error.toStdString();
    }
}

TEST_F(TcReferenceBuilderSourceTest, FileOfAnUnknownTableIsRefused)
{
    // Only t is described in layout.csv, so Okato.csv has no table behind it and is refused at its
    // header line.
    Write(QStringLiteral("src/tables/Okato.csv"), "code\n1\n");
    EXPECT_TRUE(BuildError().contains(QStringLiteral("Okato.csv, строка 1: таблица не описана в layout.csv")));
}

TEST_F(TcReferenceBuilderSourceTest, FailedBuildKeepsThePreviousDatabase)
{
    Write(QStringLiteral("src/tables/t.csv"), "id,name,rate\n1,Уфа,1.5\n");
    // The first build must succeed so that a database exists to be kept.
    ASSERT_EQ(BuildError(), QString());
    Write(QStringLiteral("src/tables/t.csv"), "id,name,rate\n1,Уфа\n");
    EXPECT_FALSE(BuildError().isEmpty());
    // Reopening the target shows the rows of the first build, not those of the failed second one.
    JetDatabase db(Target());
    const JetResult rows = db.Query(QStringLiteral("select [name], [rate] from [t]"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("Уфа"));
    EXPECT_EQ(rows.rows[0][1].toDouble(), 1.5);
}

TEST_F(TcReferenceBuilderSourceTest, EmptyFieldsAreNullAndTablesWithoutFileAreEmpty)
{
    // Adds table u, which gets no CSV file.
    Write(QStringLiteral("src/layout.csv"),
          "table,column,type,key,meaning\n"
          "t,id,COUNTER,1,\n"
          "t,name,TEXT(10),,\n"
          "t,rate,DOUBLE,,\n"
          "u,code,TEXT(11),1,\n");
    // The header leaves out name and the rate field is empty; both must arrive as NULL, not as
    // empty text or 0.
    Write(QStringLiteral("src/tables/t.csv"), "id,rate\n5,\n");
    ASSERT_EQ(BuildError(), QString());
    JetDatabase db(Target());
    const JetResult rows = db.Query(QStringLiteral("select [id], [name], [rate] from [t]"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0][0].toInt(), 5);
    EXPECT_TRUE(rows.rows[0][1].isNull());
    EXPECT_TRUE(rows.rows[0][2].isNull());
    // A described table that has no file is still created, with no rows.
    EXPECT_TRUE(db.TableExists(QStringLiteral("u")));
    EXPECT_TRUE(db.Query(QStringLiteral("select * from [u]")).rows.isEmpty());
}
