/*
 * Checks the waste catalogue reads. It covers the SELECT text built from a code, a title and a
 * class, and how the reference catalogue is narrowed when those texts hold quotes, wildcards and
 * brackets. It also covers the list of custom wastes kept in the data database. The Codes helper
 * runs OpenCatalogue and reduces the result to a sorted list of codes, so every case compares
 * plain lists.
 */
#include "ops/catalog/TcWasteCatalogReads.h"

#include "base/TcSqlLiteral.h"
#include "ops/catalog/CatalogReadsFixture.h"

class TcWasteCatalogReadsTest : public CatalogReadsFixture
{
protected:
    // Opens the catalogue with the given code, title, class filter and typed class, and keeps only
    // the codes. -1 as classFilter and an empty typedClass leave the class open.
    static QStringList Codes(const QString& code, const QString& title, int classFilter,
                             const QString& typedClass = QString())
    {
        DataSet list;
        TcWasteCatalogReads::OpenCatalogue(list, code, title, classFilter, typedClass);
        // The catalogue has no order of its own.
        QStringList codes = Values(list, "fkko");
        codes.sort();
        return codes;
    }
};

TEST_F(TcWasteCatalogReadsTest, StatementOfTheFilterTakesTextsLiterally)
{
    // The class_danger column is the code's last character when it lies between "1" and "5", and
    // empty otherwise.
    const QString select = "select *, iif(Right([fkko], 1) between \"1\" and \"5\", Right([fkko], 1), \"\") as "
                           "[class_danger] from [fkko]";
    // An empty code and a blank title add no where clause, and -1 sets no class, so the bare
    // select comes back.
    EXPECT_EQ(TcWasteCatalogReads::CatalogueStatement("", " ", -1), select);
    // Traced: the title's quotes are doubled and its % becomes [%], so it matches itself and is
    // not a wildcard. Class 2 adds a second alternative for codes ending in 0.
    EXPECT_EQ(TcWasteCatalogReads::CatalogueStatement("111", "семена \"1%\"", 2),
              select
                  + " where [fkko] like \"%111%\" and [title] like \"%семена \"\"1[%]\"\"%\" and "
                    "([fkko] like \"%2\" or [fkko] like \"%0\")");
    // A typed class is trimmed, so " 3" gives like "%3". Unlike classFilter, it brings no "%0"
    // alternative.
    EXPECT_EQ(TcWasteCatalogReads::CatalogueStatement("", "", -1, " 3"), select + " where [fkko] like \"%3\"");
    // Neither a class out of 1 to 5 nor one that is no digit narrows the list.
    EXPECT_EQ(TcWasteCatalogReads::CatalogueStatement("", "", 0, "6"), select);
    EXPECT_EQ(TcWasteCatalogReads::CatalogueStatement("", "", 7, "x"), select);
}

// Wastes of the test's own (a code no real waste has) whose titles hold
// quotes, wildcards and brackets; each row carries the code's class.
TEST_F(TcWasteCatalogReadsTest, CatalogueNarrowedByLiteralTextsAndClass)
{
    // Rows 3 and 4 end in a class digit. Row 0 ends in 0, the ending the class filter keeps beside
    // its own class.
    for (const char* row : {"\"99999999993\", \"Отход 5% д'Арк [1] \"\"особый\"\"\", 0",
                            "\"99999999994\", \"Отход т_д\", 0", "\"99999999990\", \"Раздел д'Арк\", -1"})
        SprInsert("fkko", "[fkko], [title], [is_group]", QString::fromUtf8(row));
    const struct
    {
        const char* title;
        int classFilter;
        const char* typedClass;
        QStringList codes;
    } cases[] = {
        {"", -1, "", {"99999999990", "99999999993", "99999999994"}},
        {"5%", -1, "", {"99999999993"}},
        {"0%д", -1, "", {}},
        {"'", -1, "", {"99999999990", "99999999993"}},
        {"[1]", -1, "", {"99999999993"}},
        {"[О]", -1, "", {}},
        {"\"особый\"", -1, "", {"99999999993"}},
        {"т_д", -1, "", {"99999999994"}},
        {"_", -1, "", {"99999999994"}},
        {"т%д", -1, "", {}},
        // A class keeps its wastes and the headings; a class typed keeps its wastes alone.
        {"", 3, "", {"99999999990", "99999999993"}},
        {"", -1, "4", {"99999999994"}},
        {"", 3, "4", {}},
    };
    // The code "999999999" is a substring of all three codes, so only the title and class decide
    // each case. Example: "[О]" read as a character class would match both "Отход" titles, yet the
    // expected list is empty.
    for (const auto& c : cases)
        EXPECT_EQ(Codes("999999999", QString::fromUtf8(c.title), c.classFilter, QString::fromUtf8(c.typedClass)),
                  c.codes)
            << c.title << " " << c.classFilter << " " << c.typedClass;

    // Reads the class_danger column itself. The heading ending in 0 gets an empty class, while 3
    // and 4 copy their last digit.
    DataSet list;
    TcWasteCatalogReads::OpenCatalogue(list, "999999999", "", -1);
    QStringList classes;
    for (list.First(); !list.Eof(); list.Next())
        classes << list.FieldByName("fkko").AsString().right(1) + QLatin1Char('=')
                       + list.FieldByName("class_danger").AsString();
    classes.sort();
    EXPECT_EQ(classes, (QStringList{"0=", "3=3", "4=4"}));
    // Wildcards typed into the code are also taken literally, so neither "_" nor "%" matches any
    // code.
    EXPECT_EQ(Codes("_", "", -1), QStringList{});
    EXPECT_EQ(Codes("%", "", -1), QStringList{});
}

TEST_F(TcWasteCatalogReadsTest, CustomWastesOfTheDataDatabase)
{
    DataSet list;
    // Before any insert the custom list is empty rather than failing.
    TcWasteCatalogReads::OpenCustom(list);
    EXPECT_EQ(list.RecordCount(), 0);
    // Both rows share one code, so a repeated code is accepted. The second name holds a quote and
    // a %, passed through TcSqlLiteral::Text.
    for (const char* name : {"Шлам особый", "Шлам \"50%\""})
        Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
               {"\"11101111494\"", TcSqlLiteral::Text(QString::fromUtf8(name)), "4"});
    TcWasteCatalogReads::OpenCustom(list);
    // The names come back in the order they were inserted, with the quote and % unchanged.
    EXPECT_EQ(Values(list, "name"), (QStringList{"Шлам особый", "Шлам \"50%\""}));
    EXPECT_EQ(Values(list, "fkko"), (QStringList{"11101111494", "11101111494"}));
}
