/*
 * Checks the litres-conversion dialog, which is built for a fuel name and reads that fuel's
 * density from DirTransport. For a liquid it shows a density box and computes tonnes as litres ×
 * density / 1000. For a gas it hides the box and computes thousand cubic metres as litres /
 * 1000000. The result box shows a decimal comma, while ResultTonnes returns the value as a double.
 */
#include "catalog/TFrmTransportConversion.h"

#include "catalog/CatalogFixture.h"
#include "storage/TcDbHelper.h"

#include <QLabel>
#include <QPushButton>

class TFrmTransportConversionTest : public CatalogFixture
{
protected:
    void SetUp() override
    {
        CatalogFixture::SetUp();
        // The name holds doubled quotes in SQL, so the stored name is Дизельное "летнее", the text
        // the tests pass to the dialog.
        TcDbHelper::SprExec("insert into [DirTransport] ([id], [code_moscow], [type_fuel], [unit_measure], "
                            "[norm_pay], [year], [density]) values (1, \"Д\", \"Дизельное \"\"летнее\"\"\", "
                            "\"тонна\", 2.5, \"2025\", 0.75)");
        // The gas row's density is 0, and the gas conversion does not use it.
        TcDbHelper::SprExec("insert into [DirTransport] ([id], [code_moscow], [type_fuel], [unit_measure], "
                            "[norm_pay], [year], [density]) values (2, \"Г\", \"Газ\", \"тыс. куб. м\", 0.7, "
                            "\"2025\", 0)");
    }

    static std::unique_ptr<TFrmTransportConversion> Open(const QString& fuel)
    {
        auto dialog = std::make_unique<TFrmTransportConversion>(nullptr, fuel);
        dialog->show();
        return dialog;
    }

    static QString Result(const QDialog& dialog) { return Child<QLineEdit>(dialog, "edtResult")->text(); }
};

TEST_F(TFrmTransportConversionTest, LitresOfALiquidFuelBecomeTonnes)
{
    const auto dialog = Open("Дизельное \"летнее\"");
    EXPECT_EQ(dialog->objectName(), "TFrmTransportConversion");
    EXPECT_EQ(dialog->windowTitle(), "Пересчет литров в тонны");
    EXPECT_EQ(Child<QLabel>(*dialog, "lblSubstance")->text(), "Вещество: Дизельное \"летнее\"");
    EXPECT_EQ(Child<QLabel>(*dialog, "lblResult")->text(), "Тонн");
    EXPECT_TRUE(Child<QLineEdit>(*dialog, "edtDensity")->isVisible());
    // The stored 0.75 is shown with a decimal comma.
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtDensity")->text(), "0,75");
    EXPECT_DOUBLE_EQ(dialog->Density(), 0.75);

    Type(Child<QLineEdit>(*dialog, "edtLiters"), "1000");
    EXPECT_EQ(Result(*dialog), "0,75");
    // A changed density recomputes at once; a lone "0" on the way is not taken.
    Type(Child<QLineEdit>(*dialog, "edtDensity"), "0,8");
    // 1000 × 0.8 / 1000 = 0.8 tonnes.
    EXPECT_EQ(Result(*dialog), "0,8");
    Type(Child<QLineEdit>(*dialog, "edtLiters"), "1500,5");
    // 1500.5 × 0.8 / 1000 = 1.2004 tonnes.
    EXPECT_EQ(Result(*dialog), "1,2004");
    Child<QPushButton>(*dialog, "btnOk")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog->ResultTonnes(), 1.2004);
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TFrmTransportConversionTest, AGaseousFuelBecomesThousandCubicMetres)
{
    const auto dialog = Open("Газ");
    EXPECT_EQ(dialog->windowTitle(), "Пересчет литров в тысячи куб. метров");
    EXPECT_EQ(Child<QLabel>(*dialog, "lblResult")->text(), "тыс. куб. метров");
    EXPECT_FALSE(Child<QLineEdit>(*dialog, "edtDensity")->isVisible());
    const auto liquid = Open("Дизельное \"летнее\"");
    // With the density row hidden, the gas dialog is shorter than the liquid one.
    EXPECT_LT(dialog->height(), liquid->height());

    Type(Child<QLineEdit>(*dialog, "edtLiters"), "1000");
    // 1000 litres are one cubic metre, which is 0.001 thousand cubic metres.
    EXPECT_EQ(Result(*dialog), "0,001");
    QTest::keyClick(Child<QLineEdit>(*dialog, "edtLiters"), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog->ResultTonnes(), 0.001);
}

TEST_F(TFrmTransportConversionTest, NoLitresWarnsAndStaysOpen)
{
    const auto dialog = Open("Дизельное \"летнее\"");
    Type(Child<QLineEdit>(*dialog, "edtLiters"), "");
    EXPECT_TRUE(Result(*dialog).isEmpty());
    Child<QPushButton>(*dialog, "btnOk")->click();
    // With the litres box empty, no result is shown and OK refuses with this warning.
    EXPECT_EQ(messages->Texts(), QStringList{"В поле \"Литров\" введено некорректное значение"});
    EXPECT_TRUE(dialog->isVisible());

    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // A rejected dialog reports zero.
    EXPECT_DOUBLE_EQ(dialog->ResultTonnes(), 0.0);
}
