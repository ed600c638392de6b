/*
 * Drives the permit waste editor through the real waste catalogue dialog. Each press of the add
 * button, or a double click on a row's name, opens the catalogue. A callback registered with
 * WhenPicker then acts on it as a user would, and the test checks the permit's [waste_cert] rows
 * afterwards. A shared counter shows that each action opened exactly one catalogue. The steps
 * build on one another: the added rows, the cancelled pick and the later change of the first row
 * all count against the same permit, so their order matters.
 */
#include "catalog/TFrmWasteData.h"
#include "manage/permits/PermitManageFixture.h"
#include "manage/permits/TFrmWasteSertSubstances.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {
const QString kHeading = QStringLiteral("11100000000");
const QString kWaste = QStringLiteral("11101111494");
}

// The limit's wastes chosen in the waste catalogue itself, as the user does:
// a catalogue code typed into the filter, a heading refused, a waste of the
// organisation's own list taken from the second page.
class TFrmWasteSertSubstancesCatalogueTest : public PermitManageFixture
{
protected:
    // Flattens the permit's stored wastes into one string, one entry per added waste in id order:
    // code, name, custom waste id and custom flag joined by '|', entries joined by '/'. A
    // catalogue waste reads as code|name||0, the third field empty because it has no custom id.
    static QString Rows(int certId)
    {
        QStringList rows;
        const auto query = TcDbHelper::Query("select [fkko], [name], [id_custom_fkko], [is_custom] from "
                                             "[waste_cert] where [id_cert] = "
                                             + Num(certId) + " order by [id]");
        for (; !query->Eof(); query->Next())
            rows << QStringList{query->FieldByName("fkko").toString(), query->FieldByName("name").toString(),
                                query->FieldByName("id_custom_fkko").toString(),
                                query->FieldByName("is_custom").toString()}
                        .join('|');
        return rows.join('/');
    }
    // Types the code into the catalogue's code filter; the test relies on the filtered row being
    // the one that btnSelect takes next.
    static void FilterCode(const TFrmWasteData& catalogue, const QString& code)
    {
        Type(Child<QLineEdit>(catalogue, "edtFilter_fkko"), code);
    }
    static void Select(const TFrmWasteData& catalogue) { Child<QPushButton>(catalogue, "btnSelect")->click(); }
};

TEST_F(TFrmWasteSertSubstancesCatalogueTest, WastesComeFromTheRealCatalogue)
{
    const int certId = YearPermit(4);
    const int custom = Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
                              {TcSqlLiteral::Text(kWaste), "\"Свой отход\"", "4"});
    const QString title = TcDbHelper::SprScalarString("title",
                                                      "select [title] from [fkko] where [fkko] = \"" + kWaste + "\"");
    TFrmWasteSertSubstances editor(nullptr, certId);
    editor.show();
    auto* add = Child<QToolButton>(editor, "btnAdd");

    // A heading is refused and the catalogue stays open; the waste is taken.
    int opened = 0;
    WhenPicker<TFrmWasteData>([&opened](TFrmWasteData* catalogue) {
        ++opened;
        EXPECT_EQ(Child<QTabWidget>(*catalogue, "pageControl")->count(), 2);
        FilterCode(*catalogue, kHeading);
        Select(*catalogue);
        EXPECT_TRUE(catalogue->isVisible());
        FilterCode(*catalogue, kWaste);
        Select(*catalogue);
    });
    add->click();
    EXPECT_EQ(opened, 1);
    // The refusal shows exactly one message. The stored name is the catalogue title cut to its
    // first 255 characters.
    EXPECT_EQ(Texts(), QStringList{"Выбранная строка является заголовком раздела каталога, а не отходом. "
                                   "Необходимо выбрать вещество"});
    EXPECT_EQ(Rows(certId), kWaste + "|" + title.left(255) + "||0");

    // The organisation's own waste from the second page.
    WhenPicker<TFrmWasteData>([&opened, custom](TFrmWasteData* catalogue) {
        ++opened;
        Child<QTabWidget>(*catalogue, "pageControl")->setCurrentWidget(Child<QWidget>(*catalogue, "tabCustom"));
        EXPECT_TRUE(Child<DataGrid>(*catalogue, "customGrid")->locate("id", custom));
        Select(*catalogue);
    });
    add->click();
    EXPECT_EQ(opened, 2);
    // The custom waste is stored with the organisation's code and name, its custom id and a custom
    // flag of -1, appended after the first row.
    EXPECT_EQ(Rows(certId), kWaste + "|" + title.left(255) + "||0/" + kWaste + "|Свой отход|" + Num(custom) + "|-1");

    // Cancelled: nothing added.
    WhenPicker<TFrmWasteData>([&opened](TFrmWasteData* catalogue) {
        ++opened;
        Child<QPushButton>(*catalogue, "btnCancel")->click();
    });
    add->click();
    EXPECT_EQ(opened, 3);
    // Cancelling leaves the count at the two rows added before.
    EXPECT_EQ(TcDbHelper::Count("waste_cert", "where [id_cert] = " + Num(certId)), 2);

    // A double click on the name changes the row's waste through the catalogue.
    auto* grid = Child<DataGrid>(editor, "substanceGrid");
    // The test relies on the smallest id being the first waste added above.
    const int firstRow = TcDbHelper::ScalarInteger("id", "select min([id]) as id from [waste_cert]");
    ASSERT_TRUE(grid->locate("id", firstRow));
    const QString other = QStringLiteral("11101021492");
    WhenPicker<TFrmWasteData>([&opened, other](TFrmWasteData* catalogue) {
        ++opened;
        FilterCode(*catalogue, other);
        Select(*catalogue);
    });
    // Emitting the grid's double-click signal for the name column acts as the user's double click.
    // The picked code then replaces the code of that row in place rather than adding a row.
    Q_EMIT grid->cellDoubleClicked("name", true);
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(TcDbHelper::ScalarString("fkko", "select [fkko] from [waste_cert] where [id] = " + Num(firstRow)), other);
}
