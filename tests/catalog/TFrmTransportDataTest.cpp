/*
 * Tests the fuel reference dialog on three fuels added in SetUp with ids 3, 1 and 2, whose texts
 * hold quotes and "%". The NormsFixture helpers open the dialog, type into its per-field filter
 * boxes and read the grid. Every order asserted here is id order, not insertion order.
 */
#include "catalog/TFrmTransportData.h"

#include "base/TcSqlLiteral.h"
#include "catalog/NormsFixture.h"

#include <QLabel>

// The generated reference holds no fuels yet: each test brings its own.
class TFrmTransportDataTest : public NormsFixture
{
protected:
    void SetUp() override
    {
        NormsFixture::SetUp();
        AddFuel(3, "Б-1", "Бензин", "тонна", "1.3", "2025");
        AddFuel(1, "Д", "Дизельное топливо", "тонна", "2.5", "2025");
        AddFuel(2, "Г%", "Газ \"сжатый\"", "тыс. куб. м", "0.7", "2024");
    }

    static void AddFuel(int id, const char* code, const char* name, const char* unit, const char* norm,
                        const char* year)
    {
        // Text values go through TcSqlLiteral::Text, so the quotes in names are stored as typed.
        // The norm is inserted as a bare number, and every row gets density 0.75.
        TcDbHelper::SprExec(QStringLiteral("insert into [DirTransport] ([id], [code_moscow], [type_fuel], "
                                           "[unit_measure], [norm_pay], [year], [density]) values (%1, %2, %3, %4, "
                                           "%5, %6, 0.75)")
                                .arg(id)
                                .arg(TcSqlLiteral::Text(QString::fromUtf8(code)),
                                     TcSqlLiteral::Text(QString::fromUtf8(name)),
                                     TcSqlLiteral::Text(QString::fromUtf8(unit)), QString::fromUtf8(norm),
                                     TcSqlLiteral::Text(QString::fromUtf8(year))));
    }
};

TEST_F(TFrmTransportDataTest, ListsTheFuelsWithTheColumnsOfTheForm)
{
    const auto dialog = Open<TFrmTransportData>();
    EXPECT_EQ(dialog->objectName(), "TFrmTransportData");
    EXPECT_EQ(dialog->windowTitle(),
              "Справочник нормативов платы за выбросы в атмосферный воздух передвижными источниками");
    const DataGrid& grid = Grid(*dialog);
    const QStringList titles{"Код", "Наименование", "Размерность", "Норматив", "Год"};
    const QList<int> widths{30, 243, 123, 55, 40};
    ASSERT_GE(grid.columns().size(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid.columns()[c].title, titles[c]);
        EXPECT_EQ(grid.columns()[c].width, widths[c]);
    }
    EXPECT_FALSE(grid.isColumnVisible("id"));
    EXPECT_EQ(Filters(*dialog).fields(), (QStringList{"code_moscow", "type_fuel", "unit_measure", "norm_pay", "year"}));
    EXPECT_EQ(Box(*dialog, "unit_measure")->maxLength(), 50);
    EXPECT_FALSE(Child<QLabel>(*dialog, "lblNote")->isVisible());
    EXPECT_EQ(ShownRows(grid), 3);

    // Narrowed, the list is in the order of the ids.
    Filter(*dialog, "unit_measure", "а");
    EXPECT_EQ(ShownField(*dialog, "type_fuel"), (QStringList{"Дизельное топливо", "Бензин"}));
}

TEST_F(TFrmTransportDataTest, TypingNarrowsTheListLiterally)
{
    const auto dialog = Open<TFrmTransportData>();
    const struct
    {
        const char* field;
        const char* text;
        QStringList names;
    } cases[] = {
        {"type_fuel", "БЕНЗ", {"Бензин"}},
        {"type_fuel", "\"сжатый\"", {"Газ \"сжатый\""}},
        {"type_fuel", "\"", {"Газ \"сжатый\""}},
        {"code_moscow", "%", {"Газ \"сжатый\""}},
        {"code_moscow", "_", {}},
        {"unit_measure", "куб", {"Газ \"сжатый\""}},
        {"norm_pay", "2,5", {"Дизельное топливо"}},
        {"year", "2024", {"Газ \"сжатый\""}},
        {"year", "   ", {"Дизельное топливо", "Газ \"сжатый\"", "Бензин"}},
    };
    for (const auto& c : cases) {
        // Every box is cleared before each case, so the cases do not narrow on top of one another.
        for (const QString& field : Filters(*dialog).fields())
            Filter(*dialog, field, "");
        // Upper-case "БЕНЗ" still finds Бензин. "%" matches only the code that holds it, and "_"
        // matches none. "2,5", typed with a comma, finds the norm 2.5. A box of spaces counts as
        // empty and leaves all three rows in id order 1, 2, 3.
        Filter(*dialog, c.field, QString::fromUtf8(c.text));
        EXPECT_EQ(ShownField(*dialog, "type_fuel"), c.names) << c.field << " " << c.text;
    }
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmTransportDataTest, OpensOnTheRowsFuelAndChoosesIt)
{
    // The argument is the id to open on. The current row is then id 2, which is row 1 in id order,
    // the row the double-click below targets.
    const auto dialog = Open<TFrmTransportData>(2);
    EXPECT_EQ(CurrentId(*dialog), 2);
    QTest::mouseDClick(Grid(*dialog).view()->viewport(), Qt::LeftButton, {},
                       Grid(*dialog).view()->visualRect(Grid(*dialog).view()->model()->index(1, 1)).center());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->SelectedId(), 2);
    EXPECT_EQ(dialog->SelectedCode(), "Г%");
    EXPECT_EQ(dialog->SelectedName(), "Газ \"сжатый\"");
}

TEST_F(TFrmTransportDataTest, AnEmptyListWarnsAndChoosesNothing)
{
    // With the table emptied, the dialog opens on an id that no longer exists.
    TcDbHelper::SprExec("delete from [DirTransport]");
    const auto dialog = Open<TFrmTransportData>(2);
    ASSERT_EQ(ShownRows(Grid(*dialog)), 0);
    Select(*dialog);
    EXPECT_EQ(messages->Texts(), QStringList{"Необходимо выбрать вещество"});
    EXPECT_TRUE(dialog->isVisible());
    // -1 reports that nothing was chosen.
    EXPECT_EQ(dialog->SelectedId(), -1);
    EXPECT_TRUE(dialog->SelectedCode().isEmpty());
}
