/*
 * Drives TFraMainOKTMOPanel on the fixture's one OKTMO section. After Update the panel shows the
 * section's codes, the payment lines of the form with their KBK split, and four toggle buttons
 * that add or remove NV sections. Modal dialogs are answered through WhenModal callbacks and
 * confirmations through the recorded message answers. QSignalSpy checks the signals the panel
 * emits for adding and dropping nodes. Add, remove and relief edits write to the database at once
 * and then refresh the panel, so each test checks both the stored data and the shown text.
 */
#include "views/oktmo/TFraMainOKTMOPanel.h"

#include "platform/widgets/TcToggleButton.h"
#include "views/oktmo/OktmoViewFixture.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

class TFraMainOKTMOPanelTest : public OktmoViewFixture
{
protected:
    // Controls are found by object name, so renaming a control in the panel breaks these helpers.
    static QString Text(const TFraMainOKTMOPanel& panel, const char* field)
    {
        return Child<QLineEdit>(panel, field)->text();
    }

    static TcToggleButton* Toggle(const TFraMainOKTMOPanel& panel, const char* name)
    {
        return Child<TcToggleButton>(panel, name);
    }

    // Picture and hint of each NV toggle.
    static QStringList Toggles(const TFraMainOKTMOPanel& panel)
    {
        // Each entry is the toggle's picture index and its hint joined by a space, for example 0
        // followed by the add hint for a missing water section.
        QStringList states;
        for (const char* name : {"btnAtmosphere", "btnTransport", "btnWater", "btnWaste"})
            states << QString::number(Toggle(panel, name)->Picture()) + " " + Toggle(panel, name)->toolTip();
        return states;
    }

    // Reads a column of the fixture section's row from the database.
    double ObjectValue(const QString& column) const { return Double("object", column, section.object, "id_object"); }
};

TEST_F(TFraMainOKTMOPanelTest, ShowsTheCodesAndLines)
{
    Transport("12.5");
    Water("7");
    // Relief 050 is set directly to 1.25 so that the lowered amount due can be checked.
    TcDbHelper::Exec("update [object] set [privelege_scb] = 1.25 where [id_object] = " + Num(section.object));
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    EXPECT_EQ(Text(panel, "edt010"), "04811201000010000120");
    EXPECT_EQ(Text(panel, "edt020"), "71701000");
    EXPECT_EQ(Text(panel, "edtOkato"), "71401000000");
    EXPECT_EQ(Text(panel, "edtRegion"), "город Тюмень");
    // Worked amounts: 030 = 034 transport 12.50 + 035 water 7.00 = 19.50; 050 shows the relief
    // 1.25; 070 = 19.50 − 1.25 = 18.25, with 040 and 060 at zero; the KBK lines put 12.50 on the
    // second KBK and 7.00 on the third.
    const struct
    {
        const char* field;
        const char* text;
    } cases[] = {
        {"edt030", "19,50"},  {"edt031", "0,00"},  {"edt034", "12,50"}, {"edt035", "7,00"},  {"edt039", "0,00"},
        {"edt040", "0,00"},   {"edt050", "1,25"},  {"edt060", "0,00"},  {"edt070", "18,25"}, {"edtKbk1", "0,00"},
        {"edtKbk2", "12,50"}, {"edtKbk3", "7,00"}, {"edtKbk4", "0,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(panel, c.field), c.text) << c.field;
    EXPECT_TRUE(Child<QLineEdit>(panel, "edt070")->isReadOnly());
    // The recount ran first.
    EXPECT_DOUBLE_EQ(ObjectValue("total"), 18.25);
}

TEST_F(TFraMainOKTMOPanelTest, LabelsOfTheForm)
{
    TFraMainOKTMOPanel panel;
    EXPECT_EQ(Child<QLabel>(panel, "lbl030")->text(), "Сумма платежа, исчисленная без учета льгот и зачетов всего\n"
                                                      "(030 = 031 + 032 + 033 + 034 + 035 + 036 + 037 + 038 + 039)");
    EXPECT_EQ(Child<QLabel>(panel, "lbl050")->text(),
              "Сумма льгот организациям социальной и культурной сферы, а также\n"
              "организациям, финансируемым из федерального бюджета Российской\n"
              "Федерации, бюджетов субъектов Российской Федерации");
    EXPECT_EQ(Child<QLabel>(panel, "lbl035")->text(), "плата за сбросы загрязняющих веществ в пределах ПДС");
    EXPECT_EQ(Child<QLabel>(panel, "lblCode070")->text(), "070");
    EXPECT_EQ(Child<QLabel>(panel, "lblKbkCode3")->text(), "048 1 12 01030 01 6000 120");
    EXPECT_EQ(Child<QLabel>(panel, "lblKbkName4")->text(), "Плата за размещение отходов производства и потребления");
    QStringList texts;
    // All label texts are gathered because the headings are checked by text, not by object name.
    for (const QLabel* label : panel.findChildren<QLabel*>())
        texts << label->text();
    for (const char* heading : {"Показатель", "Код строки", "Значения показателей", "Классификация доходов бюджетов",
                                "Код", "Наименование", "в том числе:", "Код по ОКТМО:", "Код по ОКАТО:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(heading))) << heading;
    auto* edit = Child<QPushButton>(panel, "btnEditBonus");
    // The ampersand that marks the shortcut key is removed before comparing.
    EXPECT_EQ(edit->text().remove('&'), "Изменить...");
    EXPECT_EQ(edit->toolTip(), "Редактировать показатели [40], [50], [60]");
    EXPECT_EQ(Child<QPushButton>(panel, "btnDetails")->text().remove('&'), "Подробнее...");
    EXPECT_EQ(Child<QToolButton>(panel, "btnRemoveOktmo")->accessibleName(), "Удалить ОКТМО");
    EXPECT_EQ(Toggle(panel, "btnWater")->accessibleName(), "Вода");
    EXPECT_EQ(Toggle(panel, "btnWater")->text().remove('&'), "Вода");
}

TEST_F(TFraMainOKTMOPanelTest, AmountsInTheProgramsNumberFormat)
{
    Transport("12.5");
    Water("7");
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    EXPECT_EQ(Text(panel, "edt034"), "12,50");
    EXPECT_EQ(Text(panel, "edt035"), "7,00");
    {
        // The C locale holds only within this block; afterwards the fixture's Russian locale
        // applies again, as the cases below show.
        LocaleScope c(QLocale::c());
        // Update is called again so that the shown amounts are formatted in the new locale.
        panel.Update(section.object);
        EXPECT_EQ(Text(panel, "edt034"), "12.50");
        EXPECT_EQ(Text(panel, "edt035"), "7.00");
        EXPECT_EQ(TFraMainOKTMOPanel::AmountText(1234567.891L), "1234567.89");
    }
    // Amounts get two decimals, rounded: 0.005 gives 0,01 and -2.6789 gives -2,68, while -0.001
    // rounds to zero and shows no minus sign; 1234567,89 has no group separator.
    const struct
    {
        long double value;
        const char* text;
    } cases[] = {{12.5L, "12,50"},
                 {7, "7,00"},
                 {0.1L, "0,10"},
                 {0.005L, "0,01"},
                 {-2.6789L, "-2,68"},
                 {-0.001L, "0,00"},
                 {1234567.891L, "1234567,89"}};
    for (const auto& c : cases)
        EXPECT_EQ(TFraMainOKTMOPanel::AmountText(c.value), c.text) << static_cast<double>(c.value);
}

TEST_F(TFraMainOKTMOPanelTest, WithoutNvSectionsEveryToggleOffersToAdd)
{
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    EXPECT_EQ(Toggles(panel), QStringList({"0 Добавить раздел \"Атмосфера\"", "0 Добавить раздел \"Транспорт\"",
                                           "0 Добавить раздел \"Вода\"", "0 Добавить раздел \"Отходы\""}));
    // These enabled states contrast with RemovingTheSection, where both controls are disabled once
    // the section is gone.
    EXPECT_TRUE(Toggle(panel, "btnWaste")->isEnabled());
    EXPECT_TRUE(Child<QToolButton>(panel, "btnRemoveOktmo")->isEnabled());
}

TEST_F(TFraMainOKTMOPanelTest, TogglesShowThePresentSections)
{
    // Transport adds NV kind 2 with a row, and AddNv(section, 4) adds an empty waste section; both
    // then show picture 1 and the removal hint.
    Transport("1");
    AddNv(section, 4);
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    EXPECT_EQ(Toggles(panel), QStringList({"0 Добавить раздел \"Атмосфера\"", "1 Удалить раздел \"Транспорт\"",
                                           "0 Добавить раздел \"Вода\"", "1 Удалить раздел \"Отходы\""}));
}

TEST_F(TFraMainOKTMOPanelTest, AtmosphereCreatesTheSectionAndOffersASite)
{
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    QSignalSpy nvAdded(&panel, &TFraMainOKTMOPanel::OnNeedAddNvNode);
    QSignalSpy siteAdded(&panel, &TFraMainOKTMOPanel::OnNeedAddPromNode);
    QString offered;
    int nvInDatabase = -1;
    // The callback runs while the site dialog is open, so the type_nv count it takes shows the NV
    // section was written before the dialog appeared; rejecting the dialog means no site is added.
    WhenModal([&](QWidget* modal) {
        offered = modal->objectName();
        nvInDatabase = CountOf("type_nv", "[id_object] = " + Num(section.object) + " and [num] = 1");
        qobject_cast<QDialog*>(modal)->reject();
    });
    Toggle(panel, "btnAtmosphere")->click();
    EXPECT_EQ(offered, "TFrmAddProm");
    // The section exists, and its node was asked for, before the site dialog.
    EXPECT_EQ(nvInDatabase, 1);
    ASSERT_EQ(nvAdded.count(), 1);
    // The signal's first argument is the new NV section's id, checked against kind 1 and the
    // section it belongs to.
    const int nvId = nvAdded[0][0].toInt();
    EXPECT_EQ(TcDbHelper::ScalarInteger("num", "select [num] from [type_nv] where [id_type] = " + Num(nvId)), 1);
    EXPECT_EQ(
        TcDbHelper::ScalarInteger("id_object", "select [id_object] from [type_nv] where [id_type] = " + Num(nvId)),
        section.object);
    // There is no OnNeedAddPromNode because the site dialog was rejected.
    EXPECT_EQ(siteAdded.count(), 0);
    EXPECT_EQ(Toggle(panel, "btnAtmosphere")->Picture(), 1);
    EXPECT_EQ(Toggle(panel, "btnAtmosphere")->toolTip(), "Удалить раздел \"Атмосфера\"");
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(TFraMainOKTMOPanelTest, TransportOpensNoSiteDialog)
{
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    QSignalSpy nvAdded(&panel, &TFraMainOKTMOPanel::OnNeedAddNvNode);
    QString opened;
    // A zero-delay single-shot timer fires at the next event processing: inside a modal's event
    // loop if the click opened one, or in processEvents below if it did not; it records and closes
    // any modal it finds.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    guard.start(0);
    Toggle(panel, "btnTransport")->click();
    QApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
    ASSERT_EQ(nvAdded.count(), 1);
    EXPECT_EQ(CountOf("type_nv", "[id_object] = " + Num(section.object) + " and [num] = 2"), 1);
    EXPECT_EQ(Toggle(panel, "btnTransport")->Picture(), 1);
}

TEST_F(TFraMainOKTMOPanelTest, AddingAnExistingSectionDoesNothing)
{
    Transport("1");
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    QSignalSpy nvAdded(&panel, &TFraMainOKTMOPanel::OnNeedAddNvNode);
    // Kind 2 already exists, so the call neither writes nor emits.
    panel.AddNv(2);
    EXPECT_EQ(nvAdded.count(), 0);
    EXPECT_EQ(CountOf("type_nv", "[id_object] = " + Num(section.object)), 1);
}

TEST_F(TFraMainOKTMOPanelTest, RemovingWaterAsksAndRemovesEverythingBelow)
{
    const Node water = Water("7");
    const Node transport = Transport("12.5");
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    QSignalSpy removed(&panel, &TFraMainOKTMOPanel::OnNeedRemoveNvNode);

    // The first click is cancelled: the question is asked with OK and Cancel, and nothing is
    // removed.
    messages->SetOkCancelAnswer(TErMessage::mrCancel);
    Toggle(panel, "btnWater")->click();
    EXPECT_EQ(Texts(), QStringList({"Удалить раздел \"Вода\" ?"}));
    EXPECT_EQ(messages->Entries().at(0).kind, TErMessageKind::OkCancel);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(CountOf("water", "[id_type] = " + Num(water.type)), 1);

    // Water returned the site node, so water.type is the NV id and water.prom the site id; the
    // confirmed removal deletes the NV section, its site and its water rows.
    messages->SetOkCancelAnswer(TErMessage::mrOk);
    Toggle(panel, "btnWater")->click();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), water.type);
    EXPECT_EQ(CountOf("type_nv", "[id_type] = " + Num(water.type)), 0);
    EXPECT_EQ(CountOf("prom", "[id] = " + Num(water.prom)), 0);
    EXPECT_EQ(CountOf("water", "[id_type] = " + Num(water.type)), 0);
    EXPECT_EQ(CountOf("transport", "[id_type] = " + Num(transport.type)), 1);
    // The view was refreshed with the new totals.
    EXPECT_EQ(Toggle(panel, "btnWater")->Picture(), 0);
    // After the refresh 035 is zero and 030 holds only transport's 12,50.
    EXPECT_EQ(Text(panel, "edt035"), "0,00");
    EXPECT_EQ(Text(panel, "edt030"), "12,50");
}

TEST_F(TFraMainOKTMOPanelTest, EditReliefsRefusesTextAndLowersTheAmountDue)
{
    Transport("25");
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    ASSERT_EQ(Text(panel, "edt070"), "25,00");
    bool stayedOpen = false;
    // Inside the dialog, saving "abc" shows the number error and keeps the dialog open; saving 10
    // then closes it.
    WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "TFrmEditOkatoBonus");
        Type(Child<QLineEdit>(*dialog, "edtPrivelegeMp"), "abc");
        Child<QPushButton>(*dialog, "btnSave")->click();
        stayedOpen = dialog->isVisible();
        Type(Child<QLineEdit>(*dialog, "edtPrivelegeMp"), "10");
        Child<QPushButton>(*dialog, "btnSave")->click();
    });
    Child<QPushButton>(panel, "btnEditBonus")->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Texts(), QStringList({"Введенные данные должны быть числом"}));
    // Relief 040 of 10 lowers the stored total from 25 to 15, and the panel shows both values.
    EXPECT_DOUBLE_EQ(ObjectValue("privelege_mp"), 10);
    EXPECT_DOUBLE_EQ(ObjectValue("total"), 15);
    EXPECT_EQ(Text(panel, "edt040"), "10,00");
    EXPECT_EQ(Text(panel, "edt070"), "15,00");
}

TEST_F(TFraMainOKTMOPanelTest, DoubleClickOnAReliefOpensTheEditing)
{
    TFraMainOKTMOPanel panel;
    panel.show();
    panel.Update(section.object);
    // Each of the three relief lines opens the same relief dialog; a new handler is registered
    // before each double-click.
    for (const char* field : {"edt040", "edt050", "edt060"}) {
        QString opened;
        WhenModal([&](QWidget* dialog) {
            opened = dialog->objectName();
            qobject_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseDClick(Child<QLineEdit>(panel, field), Qt::LeftButton);
        EXPECT_EQ(opened, "TFrmEditOkatoBonus") << field;
    }
}

TEST_F(TFraMainOKTMOPanelTest, DetailsShowTheBudgetNote)
{
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    Child<QPushButton>(panel, "btnDetails")->click();
    ASSERT_EQ(messages->Entries().size(), 1u);
    EXPECT_EQ(messages->Entries().at(0).kind, TErMessageKind::Info);
    EXPECT_EQ(Texts().at(0), "Реквизиты для зачисления платы за негативное воздействие на окружающую среду\n\r\n\r"
                             "При заполнении платежных поручений на перечисление доходов в бюджет с 1 января 2012 "
                             "года независимо от периода уплаты необходимо указывать новые КБК.");
}

TEST_F(TFraMainOKTMOPanelTest, RemovingTheSection)
{
    const Node transport = Transport("12.5");
    TFraMainOKTMOPanel panel;
    panel.Update(section.object);
    QSignalSpy removed(&panel, &TFraMainOKTMOPanel::OnNeedRemoveOktmoNode);

    // Answering No to the Yes/No warning leaves the section in place and emits nothing.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Child<QToolButton>(panel, "btnRemoveOktmo")->click();
    ASSERT_EQ(messages->Entries().size(), 1u);
    EXPECT_EQ(messages->Entries().at(0).kind, TErMessageKind::YesNoWarning);
    EXPECT_EQ(messages->Entries().at(0).text, "Удалить ОКТМО?");
    EXPECT_EQ(messages->Entries().at(0).caption, "Сообщение");
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(CountOf("object", "[id_object] = " + Num(section.object)), 1);

    messages->SetYesNoAnswer(TErMessage::mrYes);
    // The tray spy starts after the refusal, so it can see only what the confirmed removal emits.
    QSignalSpy tray(&panel, &TFraMainOKTMOPanel::OnNeedUpdateTray);
    Child<QToolButton>(panel, "btnRemoveOktmo")->click();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].toInt(), section.object);
    // Removal deletes the section together with its NV sections and their rows.
    EXPECT_EQ(CountOf("object", "[id_object] = " + Num(section.object)), 0);
    EXPECT_EQ(CountOf("type_nv", "[id_object] = " + Num(section.object)), 0);
    EXPECT_EQ(CountOf("transport", "[id_type] = " + Num(transport.type)), 0);
    // The missing section shows empty codes and zero amounts, and leaves the
    // status line alone.
    EXPECT_EQ(Text(panel, "edt020"), "");
    EXPECT_EQ(Text(panel, "edt010"), "");
    EXPECT_EQ(Text(panel, "edt034"), "0,00");
    EXPECT_EQ(Text(panel, "edtKbk2"), "0,00");
    EXPECT_EQ(tray.count(), 0);
    // With no section left, the remove button and the NV toggles are disabled.
    EXPECT_FALSE(Child<QToolButton>(panel, "btnRemoveOktmo")->isEnabled());
    EXPECT_FALSE(Toggle(panel, "btnTransport")->isEnabled());
}

TEST_F(TFraMainOKTMOPanelTest, TrayTextsAtEveryUpdate)
{
    TFraMainOKTMOPanel panel;
    QSignalSpy tray(&panel, &TFraMainOKTMOPanel::OnNeedUpdateTray);
    panel.Update(section.object);
    panel.Update(section.object);
    // Each Update emits once, so two calls give two emissions; the second carries the report
    // period, the OKTMO label and the fixture's region.
    ASSERT_EQ(tray.count(), 2);
    EXPECT_EQ(tray[1], QVariantList({"Отчет за 1 кв. 2016 г.", "ОКТМО: 71701000", "город Тюмень"}));
}
