/*
 * Tests the read-only quarter model on rows written straight into [org], [year] and [quarter]. It
 * covers reading by key and by year and quarter number, and null and text dates under the Russian
 * locale. It also covers lazy loading of the owning year and organisation, and the writing calls
 * that throw.
 */
#include "model/TQuarterModel.h"

#include "base/TcError.h"
#include "model/ModelFixture.h"
#include "storage/TcStorage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

class TQuarterModelTest : public ModelFixture
{
protected:
    // Keys follow insertion order: organisations 1 and 2, years 1 (2023) and 2 (2024) of
    // organisation 1, and quarters 1 and 2 of year 2. Quarter 1 has a text director date, a null
    // booker date and a correction flag of -1 with index 2. Quarter 2 leaves the index null.
    void SetUp() override
    {
        ModelFixture::SetUp();
        TcStorage::Exec(QStringLiteral("insert into [org] ([name]) values (\"Первая\")"));
        TcStorage::Exec(QStringLiteral("insert into [org] ([name]) values (\"Вторая\")"));
        TcStorage::Exec(QStringLiteral("insert into [year] ([id_org], [year]) values (1, 2023)"));
        TcStorage::Exec(QStringLiteral("insert into [year] ([id_org], [year]) values (1, 2024)"));
        TcStorage::Exec(QStringLiteral(
            "insert into [quarter] ([id_year], [id_org], [quarter], [director], [gl_buh], [date_dir], "
            "[date_gl_buh], [pages], [perv_corr], [num_corr], [expanded]) values "
            "(2, 1, \"3 кв\", \"Иванов И. И.\", \"Петрова А. А.\", \"01.04.2015\", NULL, 4, -1, 2, -1)"));
        TcStorage::Exec(
            QStringLiteral("insert into [quarter] ([id_year], [id_org], [quarter], [pages], [perv_corr], [expanded]) "
                           "values (2, 1, \"4 кв\", 1, 0, 0)"));
    }
};

TEST_F(TQuarterModelTest, GetReadsTheRow)
{
    const auto quarter = TQuarterModel::Get(1);
    EXPECT_FALSE(quarter->IsNew());
    EXPECT_EQ(quarter->Id, 1);
    EXPECT_EQ(quarter->IdYear(), 2);
    EXPECT_EQ(quarter->IdOrg(), 1);
    EXPECT_EQ(quarter->Quarter, 3); // "3 кв"
    EXPECT_EQ(quarter->DirectorName, QStringLiteral("Иванов И. И."));
    EXPECT_EQ(quarter->BookerName, QStringLiteral("Петрова А. А."));
    // The stored text 01.04.2015 is parsed in dd.MM.yyyy order, so it is 1 April.
    EXPECT_EQ(quarter->DirectorSignDate, QDate(2015, 4, 1));
    EXPECT_EQ(quarter->PagesCount, 4);
    EXPECT_TRUE(quarter->IsCorrection);
    EXPECT_EQ(quarter->CorrectionIndex, 2);
    EXPECT_TRUE(quarter->Expanded);
}

TEST_F(TQuarterModelTest, NullDatesHoldTheNoDateValue)
{
    const auto quarter = TQuarterModel::Get(1);
    EXPECT_EQ(quarter->BookerSignDate, TQuarterModel::NoDate());
    // The day before 1 January of year 1 (Qt's calendar has no year 0).
    EXPECT_EQ(TQuarterModel::NoDate(), QDate(1, 1, 1).addDays(-1));
    // The no-date value formats as an empty string; a real date formats as dd.MM.yyyy.
    EXPECT_EQ(quarter->GetBookerSignDateString(), QString());
    EXPECT_EQ(quarter->GetDirectorSignDateString(), QStringLiteral("01.04.2015"));

    const TQuarterModel fresh;
    EXPECT_TRUE(fresh.IsNew());
    EXPECT_EQ(fresh.DirectorSignDate, TQuarterModel::NoDate());
    EXPECT_EQ(fresh.GetDirectorSignDateString(), QString());
}

TEST_F(TQuarterModelTest, GetByQuarterMatchesTheQuarterText)
{
    EXPECT_EQ(TQuarterModel::QuarterText(2), QStringLiteral("2 кв"));
    // The quarter number is matched through QuarterText, so 4 finds the row stored as "4 кв".
    const auto fourth = TQuarterModel::GetByQuarter(2, 4);
    EXPECT_EQ(fourth->Id, 2);
    EXPECT_EQ(fourth->Quarter, 4);
    EXPECT_EQ(fourth->CorrectionIndex, 0); // null
    EXPECT_FALSE(fourth->IsCorrection);

    // Year 2 has no first quarter, so the result is an empty model holding the no-date value.
    const auto missing = TQuarterModel::GetByQuarter(2, 1);
    EXPECT_EQ(missing->Id, 0);
    EXPECT_EQ(missing->Quarter, 0);
    EXPECT_EQ(missing->DirectorSignDate, TQuarterModel::NoDate());
}

TEST_F(TQuarterModelTest, OwnersAreLoadedOnFirstUseAndFollowTheirIds)
{
    const auto quarter = TQuarterModel::Get(1);
    TYearModel* year = quarter->GetYearInstance();
    EXPECT_EQ(year->Year, 2024);
    // The owner is loaded on first use, and the same pointer is returned after that. Changing the
    // id makes the next call load the new owner.
    EXPECT_EQ(quarter->GetYearInstance(), year);
    EXPECT_EQ(quarter->GetOrgInstance()->Title, QStringLiteral("Первая"));
    quarter->SetIdYear(1);
    EXPECT_EQ(quarter->GetYearInstance()->Year, 2023);
    quarter->SetIdOrg(2);
    EXPECT_EQ(quarter->GetOrgInstance()->Title, QStringLiteral("Вторая"));
}

TEST_F(TQuarterModelTest, WritingIsNotImplemented)
{
    TQuarterModel quarter;
    TYearModel year;
    TOrgModel org;
    const std::function<void()> calls[] = {
        [&] { quarter.Save(); },
        [&] { quarter.SetYearInstance(&year); },
        [&] { quarter.SetOrgInstance(&org); },
    };
    // Each call must throw TcError with the Not implemented message; a call that returns normally
    // is recorded as a failure.
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const TcError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Not implemented"));
        }
    }
}
