/*
 * Checks the air site edit dialog against a small seeded tree. It covers what the dialog shows for
 * a site bound to a fixed site and for an unbound one, and that the copy button only fills the
 * boxes. It also checks that Save refuses blank names and names already used in the same section,
 * while accepting one used in another section. SetUp builds the tree and binds sites through
 * Rename; Name and direct queries read back what Save stored.
 */
#include "views/site/TFrmEditAtmosphere.h"

#include "base/TcSqlLiteral.h"
#include "views/ViewFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Two sites of one air section and one of another section; the first is
// bound to a fixed site.
class TFrmEditAtmosphereTest : public ViewFixture
{
protected:
    // Builds one org with a quarter of 2026, placing site and neighbour under one NV section and
    // other under a second section. oktmo_region is set on every object row. The fixed site is
    // inserted into prom_s and only site is bound to it; the other two get -1 as id_prom_s.
    void SetUp() override
    {
        ViewFixture::SetUp();
        const Node quarter = AddQuarter(AddYear(AddOrg(), 2026));
        const Node nv = AddNv(AddSection(quarter), 1);
        site = AddSite(nv);
        neighbour = AddSite(nv);
        other = AddSite(AddNv(AddSection(quarter), 1));
        TcDbHelper::Exec("update [object] set [oktmo_region] = \"город Тюмень\"");
        const int fixed = Insert("prom_s", "id", {"id_org", "type", "name", "address"},
                                 {Num(site.org), "1", "\"Котельная\"", "\"ул. Мира, 1\""});
        Rename(site.prom, "Площадка 1", "адрес 1", fixed);
        Rename(neighbour.prom, "Площадка 2", "адрес 2", -1);
        Rename(other.prom, "Площадка 3", "адрес 3", -1);
    }

    // Sets name, address and id_prom_s of one prom row in a single update; -1 leaves the site
    // unbound, as the unbound dialog shows.
    static void Rename(int promId, const QString& name, const QString& address, int fixedId)
    {
        TcDbHelper::Exec("update [prom] set [name] = " + TcSqlLiteral::Text(name)
                         + ", [address] = " + TcSqlLiteral::Text(address) + ", [id_prom_s] = " + Num(fixedId)
                         + " where [id] = " + Num(promId));
    }

    // Reads the stored name, so tests check what Save wrote rather than what the box shows.
    static QString Name(int promId)
    {
        return TcDbHelper::ScalarString("name", "select [name] from [prom] where [id] = " + Num(promId));
    }

    static QString Text(const QDialog& dialog, const char* field) { return Child<QLineEdit>(dialog, field)->text(); }

    Node site;
    Node neighbour;
    Node other;
};

} // namespace

TEST_F(TFrmEditAtmosphereTest, ShowsTheSiteAndItsFixedSite)
{
    TFrmEditAtmosphere dialog(nullptr, site.prom);
    EXPECT_EQ(dialog.objectName(), "TFrmEditAtmosphere");
    EXPECT_EQ(dialog.windowTitle(), "Редактирование расчета по промплощадке");
    EXPECT_EQ(Text(dialog, "edtEnvironment"), "1. Атмосфера");
    EXPECT_EQ(Text(dialog, "edtOktmo"), "71701000");
    EXPECT_EQ(Text(dialog, "edtOktmoRegion"), "город Тюмень");
    EXPECT_EQ(Text(dialog, "edtFixedProm"), "Котельная");
    EXPECT_EQ(Text(dialog, "edtName"), "Площадка 1");
    EXPECT_EQ(Text(dialog, "edtAddress"), "адрес 1");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtName")->maxLength(), 255);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtAddress")->maxLength(), 255);
    EXPECT_EQ(Child<QLabel>(dialog, "lblName")->text(), "Наименование промплощадки в расчете за 1 кв 2026 г.:");
    EXPECT_EQ(Child<QLabel>(dialog, "lblInfo")->text(),
              "Изменение наименования или адреса затронет только расчет за 1 кв 2026 г. Для внесения изменений в "
              "промплощадку перейдите в менеджер структуры организации.");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnCopy")->toolTip(), "Подставить наименование и адрес");
    EXPECT_TRUE(Child<QPushButton>(dialog, "btnCopy")->isEnabled());

    // "Скопировать из промплощадки" fills the boxes and stores nothing.
    Child<QPushButton>(dialog, "btnCopy")->click();
    EXPECT_EQ(Text(dialog, "edtName"), "Котельная");
    EXPECT_EQ(Text(dialog, "edtAddress"), "ул. Мира, 1");
    // The stored name is still the old one after copying.
    EXPECT_EQ(Name(site.prom), "Площадка 1");

    // neighbour has id_prom_s -1, so the fixed-site box shows a placeholder in italics, and both
    // it and btnCopy are disabled.
    TFrmEditAtmosphere unbound(nullptr, neighbour.prom);
    auto* fixed = Child<QLineEdit>(unbound, "edtFixedProm");
    EXPECT_EQ(fixed->text(), "Расчет не связан с промплощадкой");
    EXPECT_TRUE(fixed->font().italic());
    EXPECT_FALSE(fixed->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(unbound, "btnCopy")->isEnabled());
}

TEST_F(TFrmEditAtmosphereTest, SaveChecksTheNameWithinTheSection)
{
    // Refused names: spaces only, and the neighbour's name padded with spaces, which is still
    // matched, so names are compared after trimming.
    const struct
    {
        const char* name;
        const char* message;
    } refused[] = {
        {"   ", "Необходимо указать имя промплощадки"},
        {" Площадка 2 ", "Промплощадка с таким именем уже существует. Необходимо указать другое имя"},
    };
    TFrmEditAtmosphere dialog(nullptr, site.prom);
    dialog.show();
    for (const auto& test : refused) {
        // Messages are cleared per case so each case expects exactly its own message.
        messages->Clear();
        Type(Child<QLineEdit>(dialog, "edtName"), QString::fromUtf8(test.name));
        Child<QPushButton>(dialog, "btnSave")->click();
        EXPECT_EQ(Texts(), QStringList(QString::fromUtf8(test.message))) << test.name;
        EXPECT_TRUE(dialog.isVisible());
        // A refused save writes nothing.
        EXPECT_EQ(Name(site.prom), "Площадка 1");
    }
    // The name of a site of another section is free here.
    Type(Child<QLineEdit>(dialog, "edtName"), "Площадка 3");
    Type(Child<QLineEdit>(dialog, "edtAddress"), "ул. Ленина, 5");
    Child<QPushButton>(dialog, "btnSave")->click();
    // Accepted means Save closed the dialog; the address is stored alongside the name, and the
    // prom_s row keeps its name.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Name(site.prom), "Площадка 3");
    EXPECT_EQ(TcDbHelper::ScalarString("address", "select [address] from [prom] where [id] = " + Num(site.prom)),
              "ул. Ленина, 5");
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [prom_s]"), "Котельная");
}
