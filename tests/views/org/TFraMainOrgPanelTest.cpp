/*
 * Checks the organisation panel: after UpdateData with an [org] id, its read-only fields, labels,
 * field colours and type buttons must reflect that row. The panel's two buttons open modal
 * dialogs, which WhenModal scripts here. The panel reports back through the OnNeedChangeOrgNode
 * and OnNeedAddYearNode signals, and a QSignalSpy records each one with the id to refresh or add.
 */
#include "views/org/TFraMainOrgPanel.h"

#include "views/ViewFixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

class TFraMainOrgPanelTest : public ViewFixture
{
protected:
    // The Base palette role is the background colour of a line edit, which the panel sets
    // according to whether a code is filled.
    static QColor Background(const TFraMainOrgPanel& panel, const char* field)
    {
        return Child<QLineEdit>(panel, field)->palette().color(QPalette::Base);
    }
    static QString Text(const TFraMainOrgPanel& panel, const char* field)
    {
        return Child<QLineEdit>(panel, field)->text();
    }
};

TEST_F(TFraMainOrgPanelTest, ShowsTheOrganisation)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\", [id_agency] = 36, [oktmo] = \"01000000\", "
                        "[address_index] = \"119021\", [telephone] = \"123\", [director] = \"Иванов\", "
                        "[gl_buh] = \"Петрова\", [type] = \"org\", [type_prod] = 3, [small_business] = -1");
    TFraMainOrgPanel panel;
    // Editing is disabled until an organisation is loaded and enabled once UpdateData has run.
    EXPECT_FALSE(Child<QToolButton>(panel, "btnEdit")->isEnabled());
    panel.UpdateData(org);
    EXPECT_EQ(Text(panel, "edtTitle"), "Организация");
    // The agency name is compared with the reference table's own row 36, not with a literal.
    EXPECT_EQ(Text(panel, "edtAgency"),
              TcDbHelper::SprScalarString("full_name", "select [full_name] from [rpn] where [id] = 36"));
    EXPECT_EQ(Text(panel, "edtOktmo"), "[01000000] Муниципальные образования Алтайского края");
    EXPECT_EQ(Text(panel, "edtIndex"), "119021");
    EXPECT_EQ(Text(panel, "edtDirector"), "Иванов");
    EXPECT_EQ(Text(panel, "edtBooker"), "Петрова");
    EXPECT_EQ(Child<QLabel>(panel, "lblDirector")->text(), "Руководитель организации:");
    EXPECT_EQ(Child<QLabel>(panel, "lblBooker")->text(), "Главный бухгалтер:");
    // A small_business value of -1 in the row shows as checked, and type_prod 3 selects the
    // extractive button.
    EXPECT_TRUE(Child<QCheckBox>(panel, "chkSmallBusiness")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(panel, "rbExtractive")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(panel, "rbOther")->isChecked());
    EXPECT_TRUE(Child<QLineEdit>(panel, "edtTitle")->isReadOnly());
    EXPECT_EQ(Child<QToolButton>(panel, "btnEdit")->text(), "Изменить данные по организации");
    EXPECT_EQ(Child<QToolButton>(panel, "btnAddYear")->text(), "Добавить год");
    EXPECT_TRUE(Child<QToolButton>(panel, "btnEdit")->isEnabled());
}

TEST_F(TFraMainOrgPanelTest, CodesColouredByWhetherTheyAreFilled)
{
    const QColor red(255, 202, 198);
    const QColor blue(209, 235, 255);
    // Expected colours per INN and KPP pair: an INN of all zeros or an empty INN is red, and an
    // empty KPP is red beside a 10-digit INN but blue beside a 12-digit one.
    const struct
    {
        const char *inn, *kpp;
        QColor innColor, kppColor;
    } cases[] = {
        {"0000000000", "", red, red},  {"000000000000", "", red, blue},         {"", "773601001", red, blue},
        {"7707083893", "", blue, red}, {"7707083893", "773601001", blue, blue}, {"500100732259", "", blue, blue},
    };
    TFraMainOrgPanel panel;
    // One panel serves every case, so each UpdateData must recolour both fields rather than keep
    // the previous case's colour.
    for (const auto& c : cases) {
        panel.UpdateData(Org(QString("[inn] = \"%1\", [kpp] = \"%2\"").arg(c.inn, c.kpp)));
        EXPECT_EQ(Background(panel, "edtInn"), c.innColor) << c.inn << " " << c.kpp;
        EXPECT_EQ(Background(panel, "edtKpp"), c.kppColor) << c.inn << " " << c.kpp;
    }
}

TEST_F(TFraMainOrgPanelTest, PeopleLabelledByType)
{
    TFraMainOrgPanel panel;
    // The panel is shown because isVisible is false for any widget whose window has not been
    // shown, which would let the hidden-field checks pass without meaning anything.
    panel.show();
    panel.UpdateData(Org("[type] = \"foreign\", [director] = \"John Smith\""));
    EXPECT_EQ(Child<QLabel>(panel, "lblDirector")->text(), "ФИО иностранного физического лица");
    EXPECT_EQ(Text(panel, "edtDirector"), "John Smith");
    EXPECT_FALSE(Child<QLineEdit>(panel, "edtBooker")->isVisible());
    EXPECT_FALSE(Child<QLabel>(panel, "lblBooker")->isVisible());

    // Loading an "opo" row after a "foreign" one checks that the booker row comes back and that
    // both labels change.
    panel.UpdateData(Org("[type] = \"opo\""));
    EXPECT_EQ(Child<QLabel>(panel, "lblDirector")->text(),
              "Руководитель обособленного подразделения организации (по доверенности)");
    EXPECT_EQ(Child<QLabel>(panel, "lblBooker")->text(),
              "Бухгалтер обособленного подразделения организации (по доверенности)");
    EXPECT_TRUE(Child<QLineEdit>(panel, "edtBooker")->isVisible());
}

// The tree is asked to refresh the node after the edit dialog, also after
// "Отмена"; a saved edit is shown at once.
TEST_F(TFraMainOrgPanelTest, EditRefreshesTheNodeEvenOnCancel)
{
    const int org = Org("[inn] = \"7707083893\", [kpp] = \"773601001\"");
    TFraMainOrgPanel panel;
    panel.UpdateData(org);
    // The spy records each emission with its arguments; changed[i][0] is the organisation id of
    // emission i.
    QSignalSpy changed(&panel, &TFraMainOrgPanel::OnNeedChangeOrgNode);

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TFrmEditOrg");
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    // The edit button runs the dialog modally, so the WhenModal callback above clicks Cancel
    // before click() returns.
    Child<QToolButton>(panel, "btnEdit")->click();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), org);

    WhenModal([](QWidget* dialog) {
        Type(Child<QLineEdit>(*dialog, "edtTitle"), "Новое имя");
        Child<QPushButton>(*dialog, "btnSave")->click();
    });
    Child<QToolButton>(panel, "btnEdit")->click();
    EXPECT_EQ(changed.count(), 2);
    // The panel reloads after a save, so the new title shows without a further UpdateData.
    EXPECT_EQ(Text(panel, "edtTitle"), "Новое имя");
}

TEST_F(TFraMainOrgPanelTest, AddYearGivesTheNewYearsNode)
{
    const int org = Org();
    TFraMainOrgPanel panel;
    panel.UpdateData(org);
    QSignalSpy added(&panel, &TFraMainOrgPanel::OnNeedAddYearNode);

    WhenModal([](QWidget* dialog) { Child<QPushButton>(*dialog, "btnCancel")->click(); });
    Child<QToolButton>(panel, "btnAddYear")->click();
    // Cancelling the year dialog emits nothing.
    EXPECT_EQ(added.count(), 0);

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TFrmYear");
        Type(Child<QLineEdit>(*dialog, "edtYear"), "2016");
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    Child<QToolButton>(panel, "btnAddYear")->click();
    ASSERT_EQ(added.count(), 1);
    // The emitted id is that of the [year] row just created for 2016.
    EXPECT_EQ(added[0][0].toInt(),
              TcDbHelper::ScalarInteger("id_year", "select [id_year] from [year] where [year] = 2016"));
}
