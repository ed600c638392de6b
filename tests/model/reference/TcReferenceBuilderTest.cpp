/*
 * Builds the reference database from the CSV sources under data/reference and queries it through
 * JetDatabase. TcReferenceBuilderTest builds the committed sources once per suite into a temporary
 * folder and shares the open database among read-only tests. Some check structure and source
 * fidelity: columns, row counts per file, counts taken from the collected sources and the
 * uniqueness of key pairs. Others check known values, the substances that the migration refers to
 * by id, and the exact statements of the dialogs. TcReferenceBuilderSourceTest writes a one-table
 * layout.csv and faulty CSV files into a fresh folder for each test, and checks the TcError
 * message, that nothing is left after a failure, and that an earlier database survives.
 */
#include "model/reference/TcReferenceBuilder.h"

#include "base/TcError.h"
#include "model/reference/TcCsvReader.h"
#include "platform/jet/JetDatabase.h"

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
    // The columns a table must have; it may have more, because the check below uses contains.
    std::vector<const char*> columns;
};

// Every table listed here must exist, including those that no source fills.
const std::vector<ExpectedTable> kReferenceTables = {
    {"Version", {"Version"}},
    {"DirAtmosphere",
     {"id", "code", "code1", "name", "note", "PDV", "VSV", "year", "code_adicom", "is_associated_gas", "class_danger",
      "PDKmr", "PDKss", "OBUV"}},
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
    // TUNDRAVIS_SOURCE_DIR must be a string literal defined by the build; it is joined to the
    // suffix at compile time.
    return QStringLiteral(TUNDRAVIS_SOURCE_DIR "/data/reference");
}

} // namespace

// The shipped reference database, built once from the committed sources.
class TcReferenceBuilderTest : public ::testing::Test
{
protected:
    // Runs once per suite. Build throws on any bad source, which fails the setup before any query
    // runs. JetDatabase is created only after Build has written objects.dll, since that is the
    // file it opens.
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        TcReferenceBuilder(SourceDir()).Build(s_dir->filePath(QStringLiteral("objects.dll")));
        s_db = std::make_unique<JetDatabase>(s_dir->filePath(QStringLiteral("objects.dll")));
    }

    static void TearDownTestSuite()
    {
        // The database goes first, so objects.dll is no longer held open when the temporary folder
        // removes it.
        s_db.reset();
        s_dir.reset();
    }

    // Returns the first column of the first row, or an invalid QVariant for an empty result; that
    // reads as 0, 0.0 or "", so a missing row surfaces as one of those values.
    static QVariant Scalar(const QString& sql)
    {
        const JetResult result = s_db->Query(sql);
        return result.rows.isEmpty() ? QVariant() : result.rows.first().first();
    }

    // One build and one open database serve every test of the fixture, so no test may write to it.
    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::unique_ptr<JetDatabase> s_db;
};

std::unique_ptr<QTemporaryDir> TcReferenceBuilderTest::s_dir;
std::unique_ptr<JetDatabase> TcReferenceBuilderTest::s_db;

TEST_F(TcReferenceBuilderTest, EveryReferenceTableHasItsColumns)
{
    // The first missing table ends the test through ASSERT; every missing column of a present
    // table is reported separately, as table.column.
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
    // Without this, a wrong path would leave nothing to loop over and the test would pass
    // vacuously.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        // Records counts parsed records, so a field with a quoted line break still counts once.
        const int expected = TcCsvReader::Read(tables.filePath(file)).Records().size();
        // chopped(4) strips ".csv": "fkko.csv" becomes table "fkko".
        const QString table = file.chopped(4);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt(), expected)
            << table.toStdString();
    }
}

TEST_F(TcReferenceBuilderTest, VersionIsTheOneTheProgramDemands)
{
    // Surrounding spaces in the stored text are tolerated by trimmed.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [Version] from [Version]")).toString().trimmed(), QStringLiteral("3.9.3"));
}

TEST_F(TcReferenceBuilderTest, IdsThatTheProgramFixesExistAndMeanWhatTheyShould)
{
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [area] from [factor_ecol] WHERE [id] = 8")).toString(),
              QStringLiteral("Уральский"));
    // A missing row would read 0.0 through Scalar, so each check fails whether the row or the
    // value is wrong.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [factor1] from [factor_ecol] WHERE [id] = 13")).toDouble(), 1.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [factor2] from [factor_ecol] WHERE [id] = 13")).toDouble(), 1.0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [factor] from [factor_water] WHERE [id] = 66")).toDouble(), 1.0);
    // The subject is found through the id_subject that factor_water row 66 points to.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT [subject] FROM [subject] WHERE [id] = (SELECT [id_subject] FROM "
                                    "[factor_water] WHERE [id] = 66)"))
                  .toString(),
              QStringLiteral("Республика Башкортостан"));
    // Presence only; a missing row reads as an empty string and fails.
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT [full_name] FROM [rpn] WHERE [id] = 36")).toString().isEmpty());
    // endsWith allows text before the name; the later test shows it as "1,2-Дихлорпропан".
    EXPECT_TRUE(Scalar(QStringLiteral("select [name] from [DirAtmosphere] where [id] = 441"))
                    .toString()
                    .endsWith(QStringLiteral("Дихлорпропан")));
    EXPECT_EQ(Scalar(QStringLiteral("select [name] from [DirAtmosphere] where [id] = 1743")).toString(),
              QStringLiteral("Пыль аминопластов"));
}

TEST_F(TcReferenceBuilderTest, CyrillicColumnsAreReadBack)
{
    // The code narrows the 85 rows with Поле2 = 2 down to one, so Scalar's first row is well
    // defined.
    EXPECT_EQ(
        Scalar(QStringLiteral("select [Поле3] from [okato] where [Поле2] = 2 and [code] = \"80000000000\"")).toString(),
        QStringLiteral("Республика Башкортостан"));
    // Поле2 is compared as a number, and code as a double-quoted string literal.
    EXPECT_EQ(Scalar(QStringLiteral("select [Поле2] from [okato] where [code] = \"80401000000\"")).toInt(), 3);
    const JetResult places = s_db->Query(QStringLiteral("select [Поле3], [Поле4] from [okato] where [code] = "
                                                        "\"80401000000\""));
    // Guards the index access on the next line.
    ASSERT_EQ(places.rows.size(), 1);
    EXPECT_EQ(places.rows[0][0].toString(), QStringLiteral("г Уфа"));
}

TEST_F(TcReferenceBuilderTest, CyrillicNamesAreFoundWhateverTheirCase)
{
    // The stored name has only an initial capital, so this match and the like below need text
    // comparison that ignores Cyrillic case.
    EXPECT_EQ(Scalar(QStringLiteral("select [id] from [DirAtmosphere] where [name] = \"ПЫЛЬ АМИНОПЛАСТОВ\"")).toInt(),
              1743);
    EXPECT_EQ(Scalar(QStringLiteral("select [region] from [oktmo] where [region] like \"%ГОРОД УФА%\"")).toString(),
              QStringLiteral("город Уфа"));
    // EXPECT_GE, because more than one code may contain 733 and match the title.
    EXPECT_GE(Scalar(QStringLiteral("select count(*) from [fkko] where [fkko] like \"%733%\" and [title] like "
                                    "\"%мусор от офисных%\""))
                  .toInt(),
              1);
}

TEST_F(TcReferenceBuilderTest, RatesAndCoefficientsCarryTheSourceValues)
{
    // year is a quoted text filled in by arg, so one statement serves both years.
    const QString air = QStringLiteral("select [PDV], [VSV], [code], [code_adicom] from [DirAtmosphere] where "
                                       "[code1] = \"301\" and [year] = \"%1\"");
    const JetResult y2025 = s_db->Query(air.arg(2025));
    ASSERT_EQ(y2025.rows.size(), 1);
    EXPECT_EQ(y2025.rows[0][0].toDouble(), 209.59);
    EXPECT_EQ(y2025.rows[0][1].toDouble(), 1047.95); // five times the rate
    EXPECT_EQ(y2025.rows[0][2].toString(), QStringLiteral("0301"));
    // code keeps the leading zero as "0301", while code_adicom reads as the number 301.
    EXPECT_EQ(y2025.rows[0][3].toInt(), 301);
    // value(0) returns an invalid QVariant instead of indexing past the end, so a missing row
    // fails as 0.0.
    EXPECT_EQ(s_db->Query(air.arg(2026)).rows.value(0).value(0).toDouble(), 219.0);
    // The coefficient for suspended matter is bound to this exact name.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [DirWater] where [name] = \"Взвешенные вещества\"")).toInt(),
              6);
    const JetResult infl = s_db->Query(QStringLiteral("select [infl_03], [infl_05] from [infl] where [year] = 2006"));
    ASSERT_EQ(infl.rows.size(), 1);
    EXPECT_EQ(infl.rows[0][0].toDouble(), 1.3);
    EXPECT_EQ(infl.rows[0][1].toDouble(), 1.08);
    // An aggregate without group by always returns one row, which is why rows[0] is read without a
    // size check.
    const JetResult range = s_db->Query(
        QStringLiteral("select min(year) as firstYear, max(year) as lastYear from [infl]"));
    EXPECT_EQ(range.rows[0][0].toInt(), 2003);
    EXPECT_EQ(range.rows[0][1].toInt(), 2030);
    QStringList gas;
    // row[1] is the second column of select *, so this relies on factor_gas coming right after id;
    // the values are compared as text.
    for (const auto& row : s_db->Query(QStringLiteral("select * from [factor_gas] order by [id]")).rows)
        gas.append(row[1].toString());
    EXPECT_EQ(gas, QStringList({"1", "4.5", "6", "12", "25", "120"}));
}

TEST_F(TcReferenceBuilderTest, WasteCatalogueMarksItsHeadings)
{
    EXPECT_EQ(Scalar(QStringLiteral("select [is_group] from [fkko] where [fkko] = \"73310001724\"")).toInt(), 0);
    // A heading, whose code ends in zeros, reads -1; the waste under it reads 0.
    EXPECT_EQ(Scalar(QStringLiteral("select [is_group] from [fkko] where [fkko] = \"73310000000\"")).toInt(), -1);
    // Every heading above a waste is there, up to its block.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [fkko] where [fkko] = \"70000000000\"")).toInt(), 1);
}

TEST_F(TcReferenceBuilderTest, ListsOfTheReferenceDialogsOpen)
{
    // hasRows only says whether any row comes back; the false case holds only while DirTransport
    // has no source.
    const struct
    {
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
    // The message names the statement whose presence of rows differs.
    for (const auto& c : cases)
        EXPECT_EQ(!s_db->Query(QString::fromUtf8(c.sql)).rows.isEmpty(), c.hasRows) << c.sql;
}

// The numbers come from the collected source files (see data/reference/SOURCES.md),
// not from the generated tables, so a row lost on the way from a source shows.
TEST_F(TcReferenceBuilderTest, EveryRowOfTheCollectedSourcesArrived)
{
    // Worked totals: 201 codes × 6 years = 1206 air rows, 173 × 6 = 1038 water rows, and 5 coded
    // water rows × 6 = 30. The wastes by class add up to 79 + 411 + 1817 + 3463 + 897 = 6667,
    // which with the 2433 headings gives the 9100 fkko rows. The last fkko-heading case expects
    // every heading code to end in 0.
    const struct
    {
        const char* sql;
        int expected;
    } cases[] = {
        // 199 positions of section I, position 51 with three codes: 201 codes in each year 2025-2030
        {"select count(*) from [DirAtmosphere]", 201 * 6},
        {"select count(*) from [DirAtmosphere] where [year] = \"2025\"", 201},
        {"select count(*) from [DirAtmosphere] where [year] = \"2030\"", 201},
        {"select count(*) from [DirAtmosphere] where [code1] = \"2909\"", 6},
        {"select count(*) from [DirAtmosphere] where [code_adicom] is null or [is_associated_gas] <> 0", 0},
        // 173 rows of section II, five of them with a code
        {"select count(*) from [DirWater]", 173 * 6},
        {"select count(*) from [DirWater] where [year] = \"2027\"", 173},
        {"select count(*) from [DirWater] where [code1] is not null", 5 * 6},
        // the catalogue: 2,433 headings and the wastes by hazard class (last digit)
        {"select count(*) from [fkko]", 9100},
        {"select count(*) from [fkko] where [is_group] <> 0", 2433},
        {"select count(*) from [fkko] where [is_group] <> 0 and not [fkko] like \"%0\"", 0},
        {"select count(*) from [fkko] where [is_group] = 0 and [fkko] like \"%1\"", 79},
        {"select count(*) from [fkko] where [is_group] = 0 and [fkko] like \"%2\"", 411},
        {"select count(*) from [fkko] where [is_group] = 0 and [fkko] like \"%3\"", 1817},
        {"select count(*) from [fkko] where [is_group] = 0 and [fkko] like \"%4\"", 3463},
        {"select count(*) from [fkko] where [is_group] = 0 and [fkko] like \"%5\"", 897},
        // 85 regions; 1,117 towns, one of them without an OKATO code
        {"select count(*) from [okato] where [Поле2] = 2", 85},
        {"select count(*) from [okato] where [Поле2] = 3", 1116},
        // 25,088 municipal codes; 355 towns share one of them and lend it their OKATO
        // code, 759 towns have an 11-digit code of their own
        {"select count(*) from [oktmo] where len([oktmo]) = 8", 25088},
        {"select count(*) from [oktmo] where len([oktmo]) = 8 and [okato] is not null", 355},
        {"select count(*) from [oktmo] where len([oktmo]) = 11", 759},
        {"select count(*) from [subject]", 85},
        {"select count(*) from [factor_water]", 85},
        {"select count(*) from [rpn] where [id] <> 36", 31},
        {"select count(*) from [infl]", 2030 - 2003 + 1},
        {"select count(*) from [factor_ecol]", 12 + 1},
        {"select count(*) from [factor_gas]", 6},
        // no source was found for these
        {"select count(*) from [DirTransport]", 0},
        {"select count(*) from [DirGarbage]", 0},
        {"select count(*) from [fkko_converter]", 0},
        {"select count(*) from [factor_water_converter]", 0},
    };
    // count(*) always yields a row, so each case compares a real count and not the 0 of a missing
    // row.
    for (const auto& c : cases)
        EXPECT_EQ(Scalar(QString::fromUtf8(c.sql)).toInt(), c.expected) << c.sql;
}

TEST_F(TcReferenceBuilderTest, SubstanceAndYearMakeOneRow)
{
    // Each statement lists key values that occur more than once, so an empty result means one air
    // row per code1 and year, one water row per name and year, and one fkko row per code.
    const char* duplicates[] = {
        "select [code1], [year] from [DirAtmosphere] group by [code1], [year] having count(*) > 1",
        "select [name], [year] from [DirWater] group by [name], [year] having count(*) > 1",
        "select [fkko] from [fkko] group by [fkko] having count(*) > 1",
    };
    for (const char* sql : duplicates)
        EXPECT_TRUE(s_db->Query(QString::fromUtf8(sql)).rows.isEmpty()) << sql;
}

TEST_F(TcReferenceBuilderTest, KnownValuesOfTheSources)
{
    // The trailing % matches the name however the act continues it; the year is filled in by arg.
    const QString rate = QStringLiteral("select [PDV] from [DirAtmosphere] where [name] like \"Азота диоксид%\" "
                                        "and [year] = \"%1\"");
    EXPECT_EQ(Scalar(rate.arg(2025)).toDouble(), 209.59);
    EXPECT_EQ(Scalar(rate.arg(2026)).toDouble(), 219.0);
    // Each year is read separately because the rate changes from year to year and is not derived
    // from another year.
    EXPECT_EQ(Scalar(rate.arg(2030)).toDouble(), 1965.9);
    // A misprint of the act (its neighbours read 19659.1) is kept as published.
    EXPECT_EQ(Scalar(QStringLiteral("select [PDV] from [DirAtmosphere] where [code] = \"0816\" and [year] = \"2030\""))
                  .toDouble(),
              19658.1);
    // The exact name and a single year must select exactly one row, as the ASSERT below requires.
    const JetResult water = s_db->Query(QStringLiteral("select [PDS], [VSS], [code_adicom] from [DirWater] where "
                                                       "[name] = \"Взвешенные вещества\" and [year] = \"2030\""));
    ASSERT_EQ(water.rows.size(), 1);
    EXPECT_EQ(water.rows[0][0].toDouble(), 2639.3);
    // 13196.5 is five times 2639.3, just as VSV 1047.95 is five times PDV 209.59 for air.
    EXPECT_EQ(water.rows[0][1].toDouble(), 13196.5);
    // code_adicom reads back as a number.
    EXPECT_EQ(water.rows[0][2].toInt(), 1502);
    // The waste model takes the hazard class from the last digit of the code.
    const JetResult waste = s_db->Query(QStringLiteral("select [fkko], [title], [is_group] from [fkko] where [fkko] = "
                                                       "\"73310001724\""));
    ASSERT_EQ(waste.rows.size(), 1);
    EXPECT_TRUE(waste.rows[0][0].toString().endsWith(QLatin1Char('4')));
    EXPECT_TRUE(waste.rows[0][1].toString().startsWith(QStringLiteral("Мусор от офисных и бытовых помещений")));
    EXPECT_EQ(waste.rows[0][2].toInt(), 0);
    // The region is found by its name in area, not by id.
    EXPECT_EQ(Scalar(QStringLiteral("select [factor1] from [factor_ecol] where [area] = \"Уральский\"")).toDouble(),
              2.0);
    // Row 36 holds rpn_code 0 and is left out of the count of 31 above; with it the rpn list has
    // 32 rows.
    EXPECT_EQ(Scalar(QStringLiteral("select [rpn_code] from [rpn] where [id] = 36")).toInt(), 0);
}

TEST_F(TcReferenceBuilderTest, SubstancesTheMigrationLinksKeepTheCodesItWrites)
{
    // "Пыль аминопластов" keeps the act's name and the code 2934 that the migration writes.
    const JetResult dust = s_db->Query(QStringLiteral("select [name], [code1], [year] from [DirAtmosphere] where "
                                                      "[id] = 1743"));
    // Exactly one row for this id, carrying its name, code1 and year.
    ASSERT_EQ(dust.rows.size(), 1);
    EXPECT_EQ(dust.rows[0][0].toString(), QStringLiteral("Пыль аминопластов"));
    // code1 and year are compared as text.
    EXPECT_EQ(dust.rows[0][1].toString(), QStringLiteral("2934"));
    EXPECT_EQ(dust.rows[0][2].toString(), QStringLiteral("2025"));
    // The act words it "1,2-Дихлорпропан" with code 0861; the migration's 845 is an
    // older code that the current list no longer has.
    const JetResult dichloropropane = s_db->Query(QStringLiteral("select [name], [code], [year] from [DirAtmosphere] "
                                                                 "where [id] = 441"));
    ASSERT_EQ(dichloropropane.rows.size(), 1);
    EXPECT_EQ(dichloropropane.rows[0][0].toString(), QStringLiteral("1,2-Дихлорпропан"));
    EXPECT_EQ(dichloropropane.rows[0][1].toString(), QStringLiteral("0861"));
    EXPECT_EQ(dichloropropane.rows[0][2].toString(), QStringLiteral("2025"));
    // No row may carry the older code 845 in code1.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from [DirAtmosphere] where [code1] = \"845\"")).toInt(), 0);
}

// The statements with which the program's dialogs and lookups read the tables,
// and the first value they give.
TEST_F(TcReferenceBuilderTest, StatementsOfTheProgramReadTheFullTables)
{
    // The counts follow from the earlier totals: 1206 air rows, 1038 water rows, 25088 eight-digit
    // plus 759 eleven-digit OKTMO codes making 25847, and 31 bodies plus row 36 making 32. A like
    // "%%" on title matches every title.
    const struct
    {
        const char* sql;
        int rows;          // -1: at least one
        const char* first; // first column of the first row; nullptr: not checked
    } cases[] = {
        {"select * from [factor_gas] order by [id]", 6, "1"},
        {"select min(year) as firstYear, max(year) as lastYear from [infl]", 1, "2003"},
        {"select [infl_03], [infl_05] from [infl]  where [year] = 2030", 1, nullptr},
        {"select [id], [area] from [factor_ecol]", 13, "1"},
        {"SELECT [id], [subject] FROM [subject] ORDER BY [subject] ASC", 85, nullptr},
        {"SELECT [id], [river] FROM [factor_water] WHERE [id_subject] = 2 ORDER BY [river] ASC", 1, "66"},
        {"select min(id) as min_id from factor_water", 1, "1"},
        {"SELECT max([water_factor_id]) AS water_factor_id FROM [factor_water_converter] WHERE [cb4] = 1 AND "
         "[cb5] = 1 AND [cb6] = 1",
         1, nullptr},
        {"SELECT [id], [full_name], [short_name] FROM [rpn] ORDER BY [full_name] ASC", 32, nullptr},
        {"SELECT [full_name], [short_name] FROM [rpn] WHERE [id] = 36", 1, "Территориальный орган не определен"},
        // air and water lists, filtered as the reference dialogs filter them
        {"select * from [DirAtmosphere] where [id]>-1 order by clng([code1]) asc", 1206, nullptr},
        {"select * from [DirAtmosphere] where [code1] like \"%301%\" and ([name] like \"%азот%\" or [note] like "
         "\"%азот%\") and [year] like \"%2026%\" and true order by clng([code1]) asc",
         1, "2026001"},
        {"select * from [DirWater] where [id]>-1 order by CInt([code1]) asc", 1038, nullptr},
        {"select * from [DirWater] where [name] like \"%взвешенные%\" and [year] like \"%2028%\" and true order by "
         "clng([code1]) asc",
         1, "2028171"},
        {"select [id] from [DirAtmosphere] where [code1] = \"301\"", 6, nullptr},
        {"select [code1] from [DirAtmosphere] where [name] = \"Пыль аминопластов\"", 6, "2934"},
        // the waste catalogue, by code and name, with and without a class filter
        {"select * from [fkko]", 9100, nullptr},
        {"select * from [fkko] where [fkko] like \"%733100%\" and [title] like \"%офисных%\" order by [fkko]", 3,
         "73310000000"},
        {"select * from [fkko] where [fkko] like \"%7331%\" and [title] like \"%%\" and ([fkko] like \"%4\" or "
         "[fkko] like \"%0\")",
         -1, nullptr},
        {"select [title] from [fkko] where [fkko] = \"73310001724\"", 1, nullptr},
        // territories: the OKTMO dialog, lookups by OKTMO and by OKATO code, the OKATO dialog
        {"select * from [oktmo] order by [oktmo]", 25847, "01000000"},
        {"select * from [oktmo] where [oktmo] like \"%80701%\" and [region] like \"%уфа%\" order by [oktmo]", 1,
         "80701000"},
        {"select [region] from [oktmo] where [oktmo] = \"80701000\"", 1, "город Уфа"},
        {"select [okato] from [oktmo] where [oktmo] = \"80701000\" order by [okato] asc", 1, "80401000000"},
        {"SELECT [oktmo], [region] FROM [oktmo] WHERE [okato] = \"80401000000\"", 1, "80701000"},
        {"select [code], [Поле3] from [okato] where [Поле2] = 2 order by [Поле3]", 85, nullptr},
        {"select [Поле3] from [okato] where [Поле2] = 3 and [code] like \"80%\" group by [Поле3]", -1, nullptr},
        {"select [Поле3], [Поле4] from [okato] where [code] = \"80401000000\"", 1, "г Уфа"},
        {"select * from [okato] where [code] like \"80%\" and [Поле3] like \"%уфа%\"", 1, "80401000000"},
        {"select * from [DirTransport] where [id]>-1", 0, nullptr},
    };
    for (const auto& c : cases) {
        const JetResult result = s_db->Query(QString::fromUtf8(c.sql));
        // A negative count only asks for a non-empty result.
        if (c.rows < 0) {
            EXPECT_FALSE(result.rows.isEmpty()) << c.sql;
        } else {
            EXPECT_EQ(result.rows.size(), c.rows) << c.sql;
        }
        // The first value is checked only when rows exist, so an empty result fails on its count
        // instead of on first().
        if (c.first && !result.rows.isEmpty()) {
            EXPECT_EQ(result.rows.first().first().toString(), QString::fromUtf8(c.first)) << c.sql;
        }
    }
}

// Sources written into a temporary folder, to show how the builder treats
// files that break the rules.
class TcReferenceBuilderSourceTest : public ::testing::Test
{
protected:
    // Every test starts from table t alone: a COUNTER key id, a TEXT(10) name and a DOUBLE rate.
    // Only src/tables is created, so out/ exists only after Build writes to it.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("src/tables"));
        Write(QStringLiteral("src/layout.csv"), "table,column,type,key,meaning\n"
                                                "t,id,COUNTER,1,key\n"
                                                "t,name,TEXT(10),,\n"
                                                "t,rate,DOUBLE,,\n");
    }

    // WriteOnly truncates, so writing the same name again replaces the file; an ASSERT failure
    // here leaves Write but not the calling test.
    void Write(const QString& name, const char* text)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString Source() const { return m_dir.filePath(QStringLiteral("src")); }
    // out/ does not exist before the first build.
    QString Target() const { return m_dir.filePath(QStringLiteral("out/objects.dll")); }

    // An empty string means Build returned; any exception other than TcError propagates to the
    // test.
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
    // A failed first build must leave neither the target nor its .tmp file.
    EXPECT_FALSE(QFile::exists(Target()));
    EXPECT_FALSE(QFile::exists(Target() + QStringLiteral(".tmp")));
}

TEST_F(TcReferenceBuilderSourceTest, BadValuesAndNamesAreRefusedWithTheirPlace)
{
    const struct
    {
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
    // The cases share t.csv, each one overwriting it before a new build. In order they test: a
    // decimal comma splitting rate, the quoted "1,5" that is no DOUBLE, a name longer than
    // TEXT(10), a header column that t lacks, and a repeated id. Headers may list only some
    // columns.
    for (const auto& c : cases) {
        Write(QString::fromUtf8(c.file), c.text);
        const QString error = BuildError();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << c.text << " -> " << error.toStdString();
    }
}

TEST_F(TcReferenceBuilderSourceTest, FileOfAnUnknownTableIsRefused)
{
    Write(QStringLiteral("src/tables/Okato.csv"), "code\n1\n");
    EXPECT_TRUE(BuildError().contains(QStringLiteral("Okato.csv, строка 1: таблица не описана в layout.csv")));
}

TEST_F(TcReferenceBuilderSourceTest, FailedBuildKeepsThePreviousDatabase)
{
    Write(QStringLiteral("src/tables/t.csv"), "id,name,rate\n1,Уфа,1.5\n");
    // A successful first build provides the database that must survive.
    ASSERT_EQ(BuildError(), QString());
    Write(QStringLiteral("src/tables/t.csv"), "id,name,rate\n1,Уфа\n");
    EXPECT_FALSE(BuildError().isEmpty());
    // The reopened target still holds the row from the first build.
    JetDatabase db(Target());
    const JetResult rows = db.Query(QStringLiteral("select [name], [rate] from [t]"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("Уфа"));
    EXPECT_EQ(rows.rows[0][1].toDouble(), 1.5);
}

TEST_F(TcReferenceBuilderSourceTest, EmptyFieldsAreNullAndTablesWithoutFileAreEmpty)
{
    // Adds table u with no CSV file behind it.
    Write(QStringLiteral("src/layout.csv"), "table,column,type,key,meaning\n"
                                            "t,id,COUNTER,1,\n"
                                            "t,name,TEXT(10),,\n"
                                            "t,rate,DOUBLE,,\n"
                                            "u,code,TEXT(11),1,\n");
    // name is left out of the header and rate is empty; both must read back as NULL.
    Write(QStringLiteral("src/tables/t.csv"), "id,rate\n5,\n");
    ASSERT_EQ(BuildError(), QString());
    JetDatabase db(Target());
    const JetResult rows = db.Query(QStringLiteral("select [id], [name], [rate] from [t]"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0][0].toInt(), 5);
    EXPECT_TRUE(rows.rows[0][1].isNull());
    EXPECT_TRUE(rows.rows[0][2].isNull());
    // A table described in layout.csv is created even without a file, and stays empty.
    EXPECT_TRUE(db.TableExists(QStringLiteral("u")));
    EXPECT_TRUE(db.Query(QStringLiteral("select * from [u]")).rows.isEmpty());
}
