/*
 * Checks the year panel against rows written straight into the database: its four quarter toggle
 * buttons, removal of the year, and the change-year dialog. Each test calls Update with a year id,
 * then clicks buttons and reads the signals, the stored rows and the recorded messages. Yes/no
 * answers are set on the recorder before the click that asks, and dialogs are answered through
 * WhenModal.
 */
#include "views/period/TFraMainYearPanel.h"

#include "platform/widgets/TcToggleButton.h"
#include "views/ViewFixture.h"

#include <QPushButton>
#include <QSignalSpy>

class TFraMainYearPanelTest : public ViewFixture
{
protected:
    static TcToggleButton* Quarter(const TFraMainYearPanel& panel, int quarter)
    {
        // Buttons are named btnQuarter1 to btnQuarter4.
        return Child<TcToggleButton>(panel, ("btnQuarter" + std::to_string(quarter)).c_str());
    }

    static QStringList Hints(const TFraMainYearPanel& panel)
    {
        QStringList hints;
        // Joins each button's Picture number with its tooltip, for quarters 1 to 4 in order.
        for (int quarter = 1; quarter <= 4; ++quarter)
            hints << QString::number(Quarter(panel, quarter)->Picture()) + " " + Quarter(panel, quarter)->toolTip();
        return hints;
    }
};

TEST_F(TFraMainYearPanelTest, QuarterButtonsShowWhatTheyWillDo)
{
    const Node year = AddYear({Org()}, 2016);
    AddQuarter(year); // "1 кв"
    Insert("quarter", "id_quarter", {"id_org", "id_year", "quarter"}, {Num(year.org), Num(year.year), "\"4 кв\""});
    // Only "1 кв" and "4 кв" of this year count as present. "2 кв." with its dot, and "3 кв" filed
    // under 2015, leave their buttons offering to add.
    Insert("quarter", "id_quarter", {"id_org", "id_year", "quarter"}, {Num(year.org), Num(year.year), "\"2 кв.\""});
    Insert("quarter", "id_quarter", {"id_org", "id_year", "quarter"},
           {Num(year.org), Num(AddYear({year.org}, 2015).year), "\"3 кв\""});
    TFraMainYearPanel panel;
    QSignalSpy tray(&panel, &TFraMainYearPanel::OnNeedUpdateTray);
    panel.Update(year.year);
    EXPECT_EQ(Hints(panel), QStringList({"1 Удалить первый квартал", "0 Добавить второй квартал",
                                         "0 Добавить третий квартал", "1 Удалить четвертый квартал"}));
    EXPECT_EQ(Quarter(panel, 3)->text(), "3 квартал");
    ASSERT_EQ(tray.count(), 1);
    // The tray gets the year as text followed by two empty strings.
    EXPECT_EQ(tray[0], QVariantList({"2016", "", ""}));
}

TEST_F(TFraMainYearPanelTest, AddsAndRemovesAQuarter)
{
    const int org = Org();
    const Node year = AddYear({org}, 2016);
    // The cb1 and cf values set on the year must be copied into the quarter the click adds.
    TcDbHelper::Exec("update [year] set [cb1] = 7, [cf] = 0.4 where [id_year] = " + Num(year.year));
    TFraMainYearPanel panel;
    panel.Update(year.year);
    QSignalSpy added(&panel, &TFraMainYearPanel::OnNeedAddQuarterNode);
    QSignalSpy removed(&panel, &TFraMainYearPanel::OnNeedRemoveQuarterNode);

    // Clicking an absent quarter adds it without asking, turns the button to removal and emits the
    // new quarter id.
    Quarter(panel, 1)->click();
    ASSERT_EQ(added.count(), 1);
    const int quarterId = added[0][0].toInt();
    const QString row = "from [quarter] where [id_quarter] = " + Num(quarterId);
    EXPECT_EQ(TcDbHelper::ScalarString("quarter", "select [quarter] " + row), "1 кв");
    EXPECT_EQ(TcDbHelper::ScalarInteger("id_org", "select [id_org] " + row), org);
    EXPECT_EQ(TcDbHelper::ScalarInteger("cb1", "select [cb1] " + row), 7);
    EXPECT_DOUBLE_EQ(TcDbHelper::ScalarDouble("cf", "select [cf] " + row), 0.4);
    EXPECT_EQ(Quarter(panel, 1)->toolTip(), "Удалить первый квартал");
    EXPECT_EQ(Quarter(panel, 1)->Picture(), 1);
    EXPECT_TRUE(Texts().isEmpty());

    // Something below the quarter, which goes with it.
    const Node below{org, year.year, quarterId};
    // A chain of rows below the quarter, down to an atmosphere row, shows that the removal
    // cascades.
    AddRow("atmosphere", AddSite(AddNv(AddSection(below), 1)), {"name"}, {"\"Сажа\""});

    // Answering No keeps everything and emits nothing. Answering Yes then deletes the quarter and
    // every table below it, but keeps the year.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Quarter(panel, 1)->click();
    EXPECT_EQ(Texts(), QStringList{"Удалить 1 кв 2016 г. со всеми данными?"});
    EXPECT_EQ(Rows("quarter"), 1);
    EXPECT_EQ(removed.count(), 0);

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Quarter(panel, 1)->click();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), quarterId);
    for (const char* table : {"quarter", "object", "type_nv", "prom", "atmosphere"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(Rows("year"), 1);
    EXPECT_EQ(Quarter(panel, 1)->toolTip(), "Добавить первый квартал");
}

TEST_F(TFraMainYearPanelTest, RemovesTheYearAfterTheQuestion)
{
    const Node quarter = AddQuarter(AddYear({Org()}, 2016));
    // The 2015 year must survive the removal of 2016, while the quarter goes with 2016.
    const Node other = AddYear({quarter.org}, 2015);
    TFraMainYearPanel panel;
    panel.Update(quarter.year);
    QSignalSpy removed(&panel, &TFraMainYearPanel::OnNeedRemoveYearNode);

    messages->SetYesNoAnswer(TErMessage::mrNo);
    Child<QToolButton>(panel, "btnRemoveYear")->click();
    EXPECT_EQ(Texts(), QStringList{"Удалить 2016 г. со всеми данными?"});
    EXPECT_EQ(Rows("year"), 2);

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Child<QToolButton>(panel, "btnRemoveYear")->click();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), quarter.year);
    EXPECT_EQ(Rows("year", "where [id_year] = " + Num(other.year)), 1);
    EXPECT_EQ(Rows("year"), 1);
    EXPECT_EQ(Rows("quarter"), 0);
}

TEST_F(TFraMainYearPanelTest, ChangeYearRunsTheDialog)
{
    TcDbHelper::SprExec("delete from [infl] where [year] > 2016");
    const Node year = AddYear({Org()}, 2014);
    TFraMainYearPanel panel;
    panel.Update(year.year);
    QSignalSpy modified(&panel, &TFraMainYearPanel::OnNeedModifyYearNode);
    QSignalSpy tray(&panel, &TFraMainYearPanel::OnNeedUpdateTray);

    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Изменение года");
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    Child<QToolButton>(panel, "btnChangeYear")->click();
    EXPECT_EQ(modified.count(), 0);

    WhenModal([](QWidget* dialog) {
        Type(Child<QLineEdit>(*dialog, "edtYear"), "2015");
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    Child<QToolButton>(panel, "btnChangeYear")->click();
    // Cancel emits no change. OK with 2015 emits the same year id, so the row is changed in place,
    // and the tray's last year text is the new one.
    ASSERT_EQ(modified.count(), 1);
    EXPECT_EQ(modified[0][0].toInt(), year.year);
    ASSERT_FALSE(tray.isEmpty());
    EXPECT_EQ(tray.last()[0].toString(), "2015");
}
