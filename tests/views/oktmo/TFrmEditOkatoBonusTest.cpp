/*
 * Exercises the relief dialog for one object row through its widgets, then reads the result
 * straight from the [object] table. Each test builds the dialog for the fixture's section object
 * and scripts the modal loop with WhenModal before calling exec. It then checks the returned code,
 * the messages the fixture recorded and the stored columns. The locale decides the decimal
 * separator, both for what the boxes show and for what they accept.
 */
#include "views/oktmo/TFrmEditOkatoBonus.h"

#include "views/oktmo/OktmoViewFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

class TFrmEditOkatoBonusTest : public OktmoViewFixture
{
protected:
    // Reads one column of the fixture's object row as a QVariant, so a test can check the stored
    // type as well as the value.
    QVariant Stored(const QString& column) const
    {
        const auto query = TcDbHelper::Query("select [" + column
                                             + "] from [object] where [id_object] = " + Num(section.object));
        return query->FieldByName(column);
    }

    // Types the three texts and presses "Сохранить"; the dialog's result.
    int SaveTexts(TFrmEditOkatoBonus& dialog, const QStringList& texts)
    {
        int result = -1;
        // The callback is registered before exec because exec does not return until the dialog
        // closes; the typing and the click happen inside that modal loop.
        WhenModal([&](QWidget*) {
            Type(Child<QLineEdit>(dialog, "edtPrivelegeMp"), texts.at(0));
            Type(Child<QLineEdit>(dialog, "edtPrivelegeScb"), texts.at(1));
            Type(Child<QLineEdit>(dialog, "edtPrivelegeSewage"), texts.at(2));
            Child<QPushButton>(dialog, "btnSave")->click();
            // A refused save leaves the dialog open after its message; rejecting it here ends the
            // modal loop, so exec returns Rejected instead of blocking the test.
            if (dialog.isVisible())
                dialog.reject();
        });
        result = dialog.exec();
        return result;
    }
};

TEST_F(TFrmEditOkatoBonusTest, ShowsTheStoredReliefs)
{
    TcDbHelper::Exec("update [object] set [privelege_mp] = 10.5, [privelege_scb] = 0, [privelege_sewage] = 3 "
                     "where [id_object] = "
                     + Num(section.object));
    TFrmEditOkatoBonus dialog(nullptr, section.object);
    EXPECT_EQ(dialog.windowTitle(), "Редактирование");
    // The stored 10.5 appears with a comma, the decimal separator of the locale the fixture runs
    // under.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtPrivelegeMp")->text(), "10,5");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtPrivelegeScb")->text(), "0");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtPrivelegeSewage")->text(), "3");
    auto* label = Child<QLabel>(dialog, "lblPrivelegeScb");
    EXPECT_EQ(label->text(), "Сумма льгот организациям социальной и культурной сферы, а также организациям, "
                             "финансируемым из федерального бюджета Российской Федерации, бюджетов субъектов "
                             "Российской Федерации");
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(Child<QLabel>(dialog, "lblPrivelegeMp")->text(),
              "Сумма средств на выполнение природоохранных мероприятий принимаемая к зачету в счет платы");
    EXPECT_EQ(Child<QLabel>(dialog, "lblPrivelegeSewage")->text(),
              "Сумма льгот организациям, отводящим сточные воды и загрязняющие вещества в системы канализаций "
              "населенных пунктов");
    // Ampersands mark keyboard mnemonics in button texts, so they are stripped before comparing.
    EXPECT_EQ(Child<QPushButton>(dialog, "btnSave")->text().remove('&'), "Сохранить");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnCancel")->text().remove('&'), "Отмена");
}

TEST_F(TFrmEditOkatoBonusTest, StoresNumbersWhateverTheSeparator)
{
    TFrmEditOkatoBonus dialog(nullptr, section.object);
    // "10,5" uses the comma separator, the empty box counts as zero and " 2 " is read with its
    // spaces trimmed; no message may follow the accepted save.
    EXPECT_EQ(SaveTexts(dialog, {"10,5", "", " 2 "}), QDialog::Accepted);
    EXPECT_TRUE(Texts().isEmpty());
    // An empty box became 0 before it was read.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtPrivelegeScb")->text(), "0");
    const QVariant mp = Stored("privelege_mp");
    // The column must hold a real number, not the typed text.
    EXPECT_EQ(mp.metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(mp.toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(Stored("privelege_scb").toDouble(), 0);
    EXPECT_DOUBLE_EQ(Stored("privelege_sewage").toDouble(), 2);
    {
        // Within this block the C locale applies, so the stored 10.5 is shown with a point and
        // "0.25" is accepted as a number.
        LocaleScope c(QLocale::c());
        TFrmEditOkatoBonus point(nullptr, section.object);
        EXPECT_EQ(Child<QLineEdit>(point, "edtPrivelegeMp")->text(), "10.5");
        EXPECT_EQ(SaveTexts(point, {"0.25", "1", "0"}), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(Stored("privelege_mp").toDouble(), 0.25);
    }
}

TEST_F(TFrmEditOkatoBonusTest, RefusesWhatIsNoAmount)
{
    TcDbHelper::Exec("update [object] set [privelege_mp] = 4 where [id_object] = " + Num(section.object));
    // A point is no separator under the Russian format; a negative relief
    // would make the recount of the section fail.
    for (const char* text : {"abc", "1.5", "-3", "1e999", "1,2,3"}) {
        // Messages are cleared on each round, so Texts holds only this text's refusal.
        messages->Clear();
        TFrmEditOkatoBonus dialog(nullptr, section.object);
        EXPECT_EQ(SaveTexts(dialog, {"1", "2", text}), QDialog::Rejected) << text;
        EXPECT_EQ(Texts(), QStringList({"Введенные данные должны быть числом"})) << text;
        // The valid first box is not stored either: a refused save writes no field, and the row
        // keeps the 4 set above.
        EXPECT_DOUBLE_EQ(Stored("privelege_mp").toDouble(), 4) << text;
    }
}

TEST_F(TFrmEditOkatoBonusTest, CancelStoresNothing)
{
    TFrmEditOkatoBonus dialog(nullptr, section.object);
    // Typing 7 and then cancelling must leave the column at the 0 the test expects from the
    // fixture's row.
    WhenModal([&](QWidget*) {
        Type(Child<QLineEdit>(dialog, "edtPrivelegeMp"), "7");
        Child<QPushButton>(dialog, "btnCancel")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(Stored("privelege_mp").toDouble(), 0);
}

TEST_F(TFrmEditOkatoBonusTest, OpensInTheMiddleOfTheScreen)
{
    // An owner in a corner: the dialog does not follow it.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    TFrmEditOkatoBonus dialog(&owner, section.object);
    // Starts far off, so the distance check fails if the callback never ran.
    QPoint offset(-1000, -1000);
    WhenModal([&](QWidget*) {
        offset = dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
        dialog.reject();
    });
    dialog.exec();
    // Up to 2 pixels of difference are allowed for rounding when an odd size is centred.
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << " " << offset.y();
}
