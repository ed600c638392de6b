/*
 * Drives the permit manager window through whole user paths: creating and editing permits, listing
 * their substances, binding them to a site and unbinding them, removing them, and closing with or
 * without the recalculation. Each dialog the manager opens is scripted in advance with WhenPicker,
 * and outcomes are checked in the certificate, mapping and site tables through fixture helpers.
 * The Connect button toggles: it binds the selected permit while it reads Подключить and unbinds
 * it while it reads Отключить, so the Connect helper does either. A site id of -1 opens the
 * manager for the organisation alone.
 */
#include "manage/permits/TFrmSertificate.h"

#include "base/TcCalcNumber.h"
#include "catalog/TFrmWaterData.h"
#include "manage/permits/PermitManageFixture.h"
#include "manage/permits/TFrmApplyCert.h"
#include "manage/permits/TFrmCreateSert.h"
#include "manage/permits/TFrmEditCert.h"
#include "manage/permits/TFrmRemoveMapping.h"
#include "manage/permits/TFrmWaterSertSubstances.h"
#include "ops/permits/TcPermitOps.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>

class TFrmSertificateTest : public PermitManageFixture
{
protected:
    // Moves the permit grid to the permit. A miss is reported with the id but does not stop the
    // test.
    static void Select(TFrmSertificate& manager, int certId)
    {
        EXPECT_TRUE(Child<DataGrid>(manager, "certGrid")->locate("id", certId)) << certId;
    }
    static QString ConnectText(const TFrmSertificate& manager)
    {
        return Child<QPushButton>(manager, "btnConnect")->text();
    }
    // Selects and clicks, which binds an unbound permit or unbinds a bound one.
    static void Connect(TFrmSertificate& manager, int certId)
    {
        Select(manager, certId);
        Child<QPushButton>(manager, "btnConnect")->click();
    }
};

// The whole way of a water outlet: a permit created, its substances listed
// with their amounts, bound to the outlet and applied to its rows on closing.
TEST_F(TFrmSertificateTest, WalkOfAWaterOutlet)
{
    const Node site = KindSite(3);
    const Substance oil = Reference("DirWater", 0);
    const Substance iron = Reference("DirWater", 1);
    // The site rows carry the reference substances' names and no amounts yet.
    const int oilRow = AddRow("water", site, {"name"}, {TcSqlLiteral::Text(oil.name)});
    const int ironRow = AddRow("water", site, {"name"}, {TcSqlLiteral::Text(iron.name)});

    TFrmSertificate manager(nullptr, site.prom, org.org);
    // Counts the refresh requests the manager sends to its caller.
    QSignalSpy refresh(&manager, &TFrmSertificate::OnNeedRefreshProm);
    manager.show();
    EXPECT_EQ(manager.windowTitle(), "Управление разрешениями (лимитами)");
    auto* tabs = Child<QTabBar>(manager, "tabSections");
    // A site shows only the tab of its own kind.
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Раздел 3 (Вода)");
    // With no permits, binding is disabled and the substance count is blank.
    EXPECT_FALSE(Child<QPushButton>(manager, "btnConnect")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(manager, "btnSubstances")->text(), "");
    EXPECT_TRUE(Child<QPushButton>(manager, "btnClose")->isDefault());

    // A permit whose validity ends the day it begins is refused, then corrected.
    WhenPicker<TFrmCreateSert>([this](TFrmCreateSert* create) {
        EXPECT_EQ(create->windowTitle(), "Создание разрешения (лимита)");
        Type(Child<QLineEdit>(*create, "edtDate"), "28.12.2015");
        Type(Child<QLineEdit>(*create, "edtNumber"), "В-1");
        Type(Child<QLineEdit>(*create, "edtBegin"), "01.01.2016");
        Type(Child<QLineEdit>(*create, "edtEnd"), "01.01.2016");
        Child<QPushButton>(*create, "btnSelect")->click();
        // This refusal is the first entry in the message log, which is why the duplicate message
        // below is read at index 1.
        EXPECT_EQ(Texts(), QStringList{"Дата окончания срока действия разрешения (лимита) должна быть позже даты "
                                       "начала срока"});
        EXPECT_TRUE(create->isVisible());
        Type(Child<QLineEdit>(*create, "edtEnd"), "31.12.2016");
        Child<QPushButton>(*create, "btnSelect")->click();
        EXPECT_EQ(create->result(), QDialog::Accepted);
    });
    Child<QToolButton>(manager, "btnAdd")->click();
    // The created permit is the newest id in the table.
    const int certId = TcDbHelper::ScalarInteger("id", "select max([id]) as id from [certificate]");
    // A water permit also gets the unit тонна/год.
    EXPECT_EQ(CertText(certId, {"type", "id_org", "number", "date", "date_begin", "date_end", "unit_measure"}),
              "3|" + Num(org.org) + "|В-1|28.12.2015|01.01.2016|31.12.2016|тонна/год");
    // Once a permit is listed it is selected, its substance count shows "(0)", and Apply takes the
    // default button from Close.
    EXPECT_EQ(Child<DataGrid>(manager, "certGrid")->currentRow(), 0);
    EXPECT_EQ(Child<QPushButton>(manager, "btnSubstances")->text(), "(0)");
    EXPECT_TRUE(Child<QPushButton>(manager, "btnApply")->isDefault());

    // Two substances with their amounts; the first again is a duplicate.
    WhenPicker<TFrmWaterSertSubstances>([&](TFrmWaterSertSubstances* editor) {
        EXPECT_EQ(editor->windowTitle(), "Перечень веществ");
        EXPECT_EQ(Child<QLabel>(*editor, "lblHeading")->text(), "Разрешение № В-1, выдано 28.12.2015");
        EXPECT_EQ(Child<QLabel>(*editor, "lblLifetime")->text(), "Срок действия: с 01.01.2016 по 31.12.2016");
        auto* grid = Child<DataGrid>(*editor, "substanceGrid");
        EXPECT_FALSE(Child<QToolButton>(*editor, "btnRemove")->isEnabled());
        ChooseSubstance<TFrmWaterData>(oil.id);
        Child<QToolButton>(*editor, "btnAdd")->click();
        ChooseSubstance<TFrmWaterData>(iron.id);
        Child<QToolButton>(*editor, "btnAdd")->click();
        ASSERT_EQ(grid->dataSet()->RecordCount(), 2);
        EXPECT_TRUE(Child<QToolButton>(*editor, "btnRemove")->isEnabled());
        ChooseSubstanceThenCancel<TFrmWaterData>(oil.id); // offered again after the duplicate
        Child<QToolButton>(*editor, "btnAdd")->click();
        EXPECT_EQ(Texts().value(1), "Вещество \"" + oil.name + "\" уже присутствует в разрешении.");
        EXPECT_EQ(grid->dataSet()->RecordCount(), 2);

        // 366 and 732 keep the day shares easy to read.
        EditCell(grid, 0, "pds", "366");
        EditCell(grid, 0, "vss", "732");
        EditCell(grid, 1, "pds", "0,1234567890123456");
        // An empty vss is stored as 0.
        EditCell(grid, 1, "vss", "");
        Child<QPushButton>(*editor, "btnClose")->click();
    });
    Child<QPushButton>(manager, "btnSubstances")->click();
    const auto amount = [certId](const Substance& substance, const char* column) {
        return TcDbHelper::ScalarDouble(QString::fromLatin1(column),
                                        "select [" + QString::fromLatin1(column)
                                            + "] from [water_cert] where [id_cert] = " + Num(certId)
                                            + " and [id_substance] = " + Num(substance.id));
    };
    EXPECT_EQ(amount(oil, "pds"), 366);
    EXPECT_EQ(amount(oil, "vss"), 732);
    // Compared with TcCalcNumber::N of the same literal, so the typed value is stored after that
    // conversion and not as the raw double.
    EXPECT_EQ(amount(iron, "pds"), static_cast<double>(TcCalcNumber::N(0.1234567890123456L)));
    EXPECT_EQ(amount(iron, "vss"), 0);
    // The substance code is filled from the reference entry, not typed.
    EXPECT_EQ(
        TcDbHelper::ScalarInteger("code", "select [code] from [water_cert] where [id_substance] = " + Num(iron.id)),
        iron.code);
    EXPECT_EQ(Child<QPushButton>(manager, "btnSubstances")->text(), "(2)");

    EXPECT_EQ(ConnectText(manager), "Подключить");
    // The first click binds the permit and the button turns into Отключить.
    Child<QPushButton>(manager, "btnConnect")->click();
    EXPECT_EQ(ConnectText(manager), "Отключить");
    EXPECT_EQ(Child<QPushButton>(manager, "btnConnect")->toolTip(), "Отключить разрешение (лимит)");
    // 366 is the leap year 2016. 91 is a whole quarter, since the permit covers all of 2016; for
    // January to March that is 31 + 29 + 31.
    EXPECT_EQ(MappingDays(certId, site.prom, "year_days"), 366);
    EXPECT_EQ(MappingDays(certId, site.prom, "quarter_cross_days"), 91);
    // Binding asks the caller to refresh once.
    EXPECT_EQ(refresh.count(), 1);

    // Closing asks to apply; the apply dialog fills the rows.
    bool applied = false;
    // Apply is clicked with the default options: limits and facts filled, within the permit.
    WhenPicker<TFrmApplyCert>([&applied](TFrmApplyCert* apply) {
        applied = true;
        EXPECT_EQ(apply->windowTitle(), "Параметры пересчета");
        Child<QPushButton>(*apply, "btnApply")->click();
    });
    // Closing first asks CloseQuestion. The fixture's answer lets it go on to the apply dialog and
    // then close accepted.
    Child<QPushButton>(manager, "btnClose")->click();
    EXPECT_TRUE(applied);
    EXPECT_EQ(Texts().last(), TFrmSertificate::CloseQuestion());
    EXPECT_EQ(manager.result(), QDialog::Accepted);
    EXPECT_FALSE(manager.isVisible());
    // Oil's pds becomes 366 × 91 / 366 = 91, and the dump follows at 91.
    EXPECT_NEAR(Double("water", "ust_pds", oilRow), 91, 1e-9);
    EXPECT_NEAR(Double("water", "ust_vss", oilRow), 91, 1e-9);
    EXPECT_NEAR(Double("water", "fact_dump", oilRow), 91, 1e-9);
    // Iron's pds is its 12-digit value scaled by 91 / 366, checked to within 1e-12.
    EXPECT_NEAR(Double("water", "ust_pds", ironRow), 0.123456789012 * 91 / 366, 1e-12);
    EXPECT_EQ(Double("water", "ust_vss", ironRow), 0);
}

TEST_F(TFrmSertificateTest, AThirdPermitIsRefused)
{
    const Node site = KindSite(1);
    // Three air permits starting 1 January, 1 February and 1 March, all ending 31 December.
    const int older = Permit(QDate(2016, 1, 1), QDate(2016, 12, 31), 1, "1");
    const int newer = Permit(QDate(2016, 2, 1), QDate(2016, 12, 31), 1, "2");
    const int third = Permit(QDate(2016, 3, 1), QDate(2016, 12, 31), 1, "3");
    TFrmSertificate manager(nullptr, site.prom, org.org);
    manager.show();
    EXPECT_EQ(Child<QTabBar>(manager, "tabSections")->tabText(0), "Раздел 1 (Атмосфера)");
    Connect(manager, older);
    Connect(manager, newer);
    EXPECT_EQ(Mappings(site.prom), 2);
    // The older permit counts only until the newer one begins.
    EXPECT_EQ(MappingDays(older, site.prom, "quarter_cross_days"), 31);
    Connect(manager, third);
    // The third bind is refused with this single message.
    EXPECT_EQ(Texts(), QStringList{"Допустим выбор не более двух разрешений (лимитов)"});
    EXPECT_EQ(Mappings(site.prom), 2);
    // The third permit stays unbound.
    EXPECT_EQ(ConnectText(manager), "Подключить");

    // Of two, one is unbound at once with the advice to apply.
    Connect(manager, older);
    EXPECT_EQ(Texts().last(), "Вы отключили одно из двух разрешений (лимитов). \n\rДля пересчета значений нажмите "
                              "кнопку \"Применить и пересчитать\"");
    EXPECT_EQ(Mappings(site.prom), 1);
    // The newer permit now counts from 1 February to 31 March: 29 + 31 = 60.
    EXPECT_EQ(MappingDays(newer, site.prom, "quarter_cross_days"), 60);
}

TEST_F(TFrmSertificateTest, APermitOutsideTheQuarterIsRefused)
{
    const Node site = KindSite(3);
    // Begins 1 July, so its validity misses the quarter.
    const int summer = Permit(QDate(2016, 7, 1), QDate(2016, 12, 31), 3);
    TFrmSertificate manager(nullptr, site.prom, org.org);
    QSignalSpy refresh(&manager, &TFrmSertificate::OnNeedRefreshProm);
    manager.show();
    Connect(manager, summer);
    EXPECT_EQ(Texts(), QStringList{"Срок действия разрешения (лимита) не захватывает квартал, к которому Вы "
                                   "применяете разрешение (лимит). Выбор невозможен."});
    EXPECT_EQ(Mappings(site.prom), 0);
    EXPECT_EQ(ConnectText(manager), "Подключить");
    // A refused bind asks for no refresh.
    EXPECT_EQ(refresh.count(), 0);
    // Nothing bound: applying is refused, and closing asks nothing.
    Child<QPushButton>(manager, "btnApply")->click();
    EXPECT_EQ(Texts().last(), "Не выбрано ни одного разрешения (лимита)");
    Child<QPushButton>(manager, "btnClose")->click();
    // Only the two refusals were logged, so closing added no question.
    EXPECT_EQ(Texts().size(), 2);
    // Closing with nothing bound gives Rejected.
    EXPECT_EQ(manager.result(), QDialog::Rejected);
}

TEST_F(TFrmSertificateTest, RemovingABoundPermitKeepsTheAmounts)
{
    const Node site = KindSite(3);
    const int certId = YearPermit(3);
    WaterCert(certId, "Нефть", 366, 0);
    // The row already holds 91, as if applied.
    const int row = AddRow("water", site, {"name", "ust_pds"}, {"\"Нефть\"", "91"});
    TFrmSertificate manager(nullptr, site.prom, org.org);
    QSignalSpy refresh(&manager, &TFrmSertificate::OnNeedRefreshProm);
    manager.show();
    Connect(manager, certId);
    ASSERT_EQ(Mappings(site.prom), 1);
    Child<QToolButton>(manager, "btnRemove")->click();
    // Removal asks for confirmation once, and the fixture's answer lets it go on.
    EXPECT_EQ(Texts(), QStringList{"Удалить разрешение (лимит)?"});
    EXPECT_EQ(TcDbHelper::Count("certificate", QString()), 0);
    EXPECT_EQ(Mappings(site.prom), 0);
    // The permit's substance rows are not deleted with it.
    EXPECT_EQ(TcDbHelper::Count("water_cert", QString()), 1); // its rows stay
    // The site row keeps the applied 91.
    EXPECT_EQ(Double("water", "ust_pds", row), 91);
    EXPECT_FALSE(Child<DataGrid>(manager, "certGrid")->hasRows());
    EXPECT_FALSE(Child<QPushButton>(manager, "btnConnect")->isEnabled());
    // Two refreshes: one for the bind and one for the removal of the bound permit.
    EXPECT_EQ(refresh.count(), 2);
}

TEST_F(TFrmSertificateTest, UnbindingTheOnlyPermitClearsWhatIsAsked)
{
    const Node site = KindSite(1);
    const int certId = YearPermit(1);
    const int row = AddRow("atmosphere", site, {"name", "ust_pdv", "ust_vsv", "fact_emmision"},
                           {"\"Сажа\"", "5", "6", "7"});
    TFrmSertificate manager(nullptr, site.prom, org.org);
    manager.show();
    Connect(manager, certId);
    // Unbinding the only permit opens this dialog, while unbinding one of two happens at once.
    WhenPicker<TFrmRemoveMapping>([](TFrmRemoveMapping* remove) {
        EXPECT_EQ(remove->windowTitle(), "Отключение разрешения (лимита)");
        EXPECT_TRUE(Child<QCheckBox>(*remove, "chkClearLimits")->isChecked());
        // Only the limits are cleared: pdv and vsv go to 0 and the emission fact keeps 7.
        Child<QCheckBox>(*remove, "chkClearFacts")->setChecked(false);
        Child<QPushButton>(*remove, "btnOk")->click();
    });
    Child<QPushButton>(manager, "btnConnect")->click();
    EXPECT_EQ(Mappings(site.prom), 0);
    EXPECT_EQ(Double("atmosphere", "ust_pdv", row), 0);
    EXPECT_EQ(Double("atmosphere", "ust_vsv", row), 0);
    EXPECT_EQ(Double("atmosphere", "fact_emmision", row), 7);
    EXPECT_EQ(ConnectText(manager), "Подключить");
}

TEST_F(TFrmSertificateTest, WithoutASiteOnlyThePermitsAreKept)
{
    YearPermit(1);
    // -1 means no site, so the manager shows every kind of the organisation.
    TFrmSertificate manager(nullptr, -1, org.org);
    manager.show();
    auto* tabs = Child<QTabBar>(manager, "tabSections");
    // Three tabs, for kinds 1, 3 and 4, with the first selected.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), "Раздел 3 (Вода)");
    EXPECT_EQ(tabs->tabText(2), "Раздел 4 (Отходы)");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Binding and applying are hidden without a site.
    EXPECT_FALSE(Child<QPushButton>(manager, "btnConnect")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(manager, "btnApply")->isVisible());
    EXPECT_TRUE(Child<QPushButton>(manager, "btnClose")->isDefault());
    // Edit is enabled because the kind 1 tab holds the year permit.
    EXPECT_TRUE(Child<QToolButton>(manager, "btnEdit")->isEnabled());
    tabs->setCurrentIndex(1);
    // Kind follows the selected tab.
    EXPECT_EQ(manager.Kind(), 3);
    EXPECT_FALSE(Child<DataGrid>(manager, "certGrid")->hasRows());
    // The water tab has no permits, so edit is disabled there.
    EXPECT_FALSE(Child<QToolButton>(manager, "btnEdit")->isEnabled());
}

// A permit edited from the manager opened without a site counts its days
// anew on the sites it is bound to.
TEST_F(TFrmSertificateTest, EditingAPermitWithoutASiteRecountsItsSites)
{
    const Node site = KindSite(1);
    const int certId = YearPermit(1);
    // Bound through TcPermitOps directly, without the manager; changed confirms a mapping was
    // made.
    ASSERT_TRUE(TcPermitOps::Connect(certId, site.prom).changed);
    ASSERT_EQ(MappingDays(certId, site.prom, "quarter_cross_days"), 91);
    TFrmSertificate manager(nullptr, -1, org.org);
    manager.show();
    Select(manager, certId);
    WhenPicker<TFrmEditCert>([this](TFrmEditCert* edit) {
        Type(Child<QLineEdit>(*edit, "edtBegin"), "01.03.2016");
        Child<QPushButton>(*edit, "btnSelect")->click();
        EXPECT_EQ(edit->result(), QDialog::Accepted);
    });
    Child<QToolButton>(manager, "btnEdit")->click();
    EXPECT_EQ(CertText(certId, {"date_begin"}), "01.03.2016");
    // Beginning 01.03.2016 leaves only March in the quarter: 31 days.
    EXPECT_EQ(MappingDays(certId, site.prom, "quarter_cross_days"), 31);
}

TEST_F(TFrmSertificateTest, ASmallBusinessKeepsNoWasteLimits)
{
    // The small business flag is set before the manager opens.
    TcDbHelper::Exec("update [org] set [small_business] = True where [id_org] = " + Num(org.org));
    YearPermit(4);
    const Node site = KindSite(4);
    TFrmSertificate manager(nullptr, site.prom, org.org);
    manager.show();
    EXPECT_EQ(Child<QTabBar>(manager, "tabSections")->tabText(0), "Раздел 4 (Отходы)");
    // The waste tab shows the explanation instead of the permit grid.
    EXPECT_FALSE(Child<DataGrid>(manager, "certGrid")->isVisible());
    auto* text = Child<QLabel>(manager, "lblSmallBusiness");
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), "Для субъектов малого и среднего предпринимательства значения лимитов по всем отходам "
                            "(столбец 6) автоматически устанавливаются равными массам размещения соответствующих "
                            "отходов в отчетном периоде (столбец 15).\nОтключить признак малого и среднего "
                            "предпринимательства можно в разделе «Данные по организации».");
    // Every editing and binding button is disabled; only Close works.
    for (const char* name : {"btnAdd", "btnRemove", "btnEdit"})
        EXPECT_FALSE(Child<QToolButton>(manager, name)->isEnabled()) << name;
    for (const char* name : {"btnSubstances", "btnConnect", "btnApply"})
        EXPECT_FALSE(Child<QPushButton>(manager, name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>(manager, "btnClose")->isEnabled());
}

TEST_F(TFrmSertificateTest, ClosingWithoutApplyingKeepsTheRows)
{
    const Node site = KindSite(1);
    const int certId = YearPermit(1);
    const int row = AddRow("atmosphere", site, {"name", "ust_pdv"}, {"\"Сажа\"", "5"});
    Insert("atmosphere_cert", "id", {"id_cert", "name", "code", "pdv", "vsv"},
           {Num(certId), "\"Сажа\"", "328", "366", "0"});
    // The close question will be answered Cancel.
    messages->SetOkCancelAnswer(TErMessage::mrCancel);
    TFrmSertificate manager(nullptr, site.prom, org.org);
    manager.show();
    Connect(manager, certId);
    // Escape goes through the same close question as the Close button.
    QTest::keyClick(&manager, Qt::Key_Escape);
    EXPECT_EQ(Texts(), QStringList{TFrmSertificate::CloseQuestion()});
    // Answering Cancel still closes the window, as Rejected, without applying.
    EXPECT_EQ(manager.result(), QDialog::Rejected);
    EXPECT_FALSE(manager.isVisible());
    // The mapping stays bound and the row keeps its unapplied 5.
    EXPECT_EQ(Mappings(site.prom), 1);
    EXPECT_EQ(Double("atmosphere", "ust_pdv", row), 5);
}
