/*
 * Exercises the permit create and edit dialogs: their default field values, the order of their
 * input checks, and what each one writes to the certificate table. Fill types the four date and
 * number fields of either dialog by object name. Stored reads a permit back as one string, so a
 * whole record is compared in one expectation. The validation test runs every case through a fresh
 * create dialog and a fresh edit dialog in turn, clearing the shared message log before each.
 */
#include "manage/permits/TFrmCreateSert.h"

#include "manage/permits/PermitManageFixture.h"
#include "manage/permits/TFrmEditCert.h"

class TFrmCreateSertTest : public PermitManageFixture
{
protected:
    // Held as UTF-8 C strings so the Cyrillic values and quoted values can sit in aggregate case
    // tables; Fill converts them to QString.
    struct Fields
    {
        const char* date;
        const char* number;
        const char* begin;
        const char* end;
    };

    static void Fill(QDialog& dialog, const Fields& fields)
    {
        Type(Child<QLineEdit>(dialog, "edtDate"), QString::fromUtf8(fields.date));
        Type(Child<QLineEdit>(dialog, "edtNumber"), QString::fromUtf8(fields.number));
        Type(Child<QLineEdit>(dialog, "edtBegin"), QString::fromUtf8(fields.begin));
        Type(Child<QLineEdit>(dialog, "edtEnd"), QString::fromUtf8(fields.end));
    }

    // The listed columns are joined with '|', with the comment last. A permit without a comment
    // therefore ends in a bare '|', as the validation test expects.
    static QString Stored(int certId)
    {
        return CertText(certId, {"date", "number", "date_begin", "date_end", "comment"});
    }
};

TEST_F(TFrmCreateSertTest, DefaultsAndLimits)
{
    // A kind 3 permit for the fixture's organisation; the kind is given only through the
    // constructor.
    TFrmCreateSert dialog(nullptr, 3, org.org);
    dialog.show();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtDate")->text(), today.toString("dd.MM.yyyy"));
    // Validity defaults to 1 January of the current year through 31 December four years later. For
    // example, a run in 2016 shows 01.01.2016 and 31.12.2020.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtBegin")->text(), QDate(today.year(), 1, 1).toString("dd.MM.yyyy"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtEnd")->text(), QDate(today.year() + 4, 12, 31).toString("dd.MM.yyyy"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtNumber")->text(), "");
    // The comment is capped at 255 characters by the field itself.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtComment")->maxLength(), 255);
    EXPECT_EQ(Child<QPushButton>(dialog, "btnSelect")->text(), "Выбрать");
}

// The checks run in a fixed order; the first that fails is the only message,
// in the create and in the edit dialog alike.
TEST_F(TFrmCreateSertTest, ValidationStopsAtTheFirstFailure)
{
    // The cases fix the check order: date, then begin, then end, then end after begin, then
    // number. A case with an empty number but a bad begin still reports the begin. An end equal to
    // the begin is refused just like an earlier one. A number of only spaces counts as missing.
    const struct
    {
        Fields fields;
        const char* message;
    } cases[] = {
        {{"", "", "", ""}, "Дата разрешения (лимита) введена некорректно"},
        {{"31.02.2016", "1", "01.01.2016", "31.12.2016"}, "Дата разрешения (лимита) введена некорректно"},
        {{"01.01.2016", "", "", "01.01.2016"}, "Дата начала срока действия введена некорректно"},
        {{"01.01.2016", "1", "01.13.2016", "31.12.2016"}, "Дата начала срока действия введена некорректно"},
        {{"01.01.2016", "", "01.01.2016", "  .  .  "}, "Дата окончания срока действия введена некорректно"},
        {{"01.01.2016", "", "01.06.2016", "01.06.2016"},
         "Дата окончания срока действия разрешения (лимита) должна быть позже даты начала срока"},
        {{"01.01.2016", "", "01.06.2016", "31.05.2016"},
         "Дата окончания срока действия разрешения (лимита) должна быть позже даты начала срока"},
        {{"01.01.2016", "   ", "01.06.2016", "02.06.2016"}, "Укажите номер разрешения (лимита)"},
    };
    // The edit dialog works on this permit, and no case's input may reach it.
    const int existing = YearPermit(1, "Было");
    for (const auto& c : cases) {
        TFrmCreateSert create(nullptr, 1, org.org);
        TFrmEditCert edit(nullptr, existing);
        // Both dialogs must give the identical single message for each case, so one loop runs
        // both.
        for (QDialog* dialog : {static_cast<QDialog*>(&create), static_cast<QDialog*>(&edit)}) {
            // Cleared for each dialog, so the expectation sees only that dialog's message.
            messages->Clear();
            dialog->show();
            Fill(*dialog, c.fields);
            Child<QPushButton>(*dialog, "btnSelect")->click();
            EXPECT_EQ(Texts(), QStringList{QString::fromUtf8(c.message)})
                << dialog->objectName().toStdString() << " " << c.fields.date << " " << c.fields.begin << " "
                << c.fields.end;
            // A refused input leaves the dialog open for correction.
            EXPECT_TRUE(dialog->isVisible());
        }
    }
    // Only the pre-existing permit remains and its stored fields are unchanged, so neither dialog
    // wrote any refused input.
    EXPECT_EQ(TcDbHelper::Count("certificate", QString()), 1);
    EXPECT_EQ(Stored(existing), "01.01.2016|Было|01.01.2016|31.12.2016|");
}

TEST_F(TFrmCreateSertTest, CreateWritesThePermitOfTheKind)
{
    TFrmCreateSert dialog(nullptr, 4, org.org);
    dialog.show();
    // The quotes inside the number and comment check that text containing them reaches the table
    // intact.
    Fill(dialog, {"05.03.2016", "Л-\"7\"", "01.03.2016", "28.02.2021"});
    Type(Child<QLineEdit>(dialog, "edtComment"), "Лимит на \"размещение\"");
    Child<QPushButton>(dialog, "btnSelect")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Texts(), QStringList());
    ASSERT_GT(dialog.CreatedId(), 0);
    EXPECT_EQ(Stored(dialog.CreatedId()), "05.03.2016|Л-\"7\"|01.03.2016|28.02.2021|Лимит на \"размещение\"");
    // Kind and organisation come from the constructor, and the unit is filled with no field for
    // it. Here that is 4, the fixture's organisation and тонна/год.
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [type] & \"|\" & [id_org] & \"|\" & [unit_measure] as v from "
                                            "[certificate] where [id] = "
                                                + Num(dialog.CreatedId())),
              "4|" + Num(org.org) + "|тонна/год");
}

TEST_F(TFrmCreateSertTest, EditLoadsWritesAndWarnsOfAnEqualStart)
{
    const Node site = KindSite(1);
    const int edited = Permit(QDate(2016, 2, 1), QDate(2016, 12, 31), 1, "A");
    const int other = Permit(QDate(2016, 1, 1), QDate(2016, 12, 31), 1, "B");
    // Both permits are bound to the same site. The other begins 01.01.2016, the start the edit is
    // about to give the first one.
    for (const int certId : {edited, other})
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(site.prom), Num(certId), "1", "1", "1"});
    TFrmEditCert dialog(nullptr, edited);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Изменение разрешения (лимита)");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtBegin")->text(), "01.02.2016");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtNumber")->text(), "A");
    Type(Child<QLineEdit>(dialog, "edtBegin"), "01.01.2016");
    Type(Child<QLineEdit>(dialog, "edtComment"), "Новый");
    Child<QPushButton>(dialog, "btnSelect")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // An equal start with another permit on the same site only warns: the dialog still accepts and
    // writes.
    EXPECT_EQ(Texts(), QStringList{TFrmEditCert::EqualCertWarning()});
    // The issue date stays 01.02.2016; only the begin and the comment changed.
    EXPECT_EQ(Stored(edited), "01.02.2016|A|01.01.2016|31.12.2016|Новый");
}

TEST_F(TFrmCreateSertTest, EditOfAPermitWithoutDatesLeavesTheFieldsEmpty)
{
    // A permit row inserted with no dates at all.
    const int certId = Insert("certificate", "id", {"id_org", "type", "number"}, {Num(org.org), "1", "\"Н\""});
    TFrmEditCert dialog(nullptr, certId);
    dialog.show();
    // Null dates show as the empty input mask rather than as any date.
    for (const char* name : {"edtDate", "edtBegin", "edtEnd"})
        EXPECT_EQ(Child<QLineEdit>(dialog, name)->displayText(), "  .  .    ") << name;
}
