/*
 * Tests reading of the year model by key and by organisation and year. It also covers its lazily
 * loaded organisation and the writing calls that throw.
 */
#include "model/TYearModel.h"

#include "base/TcError.h"
#include "model/ModelFixture.h"
#include "storage/TcStorage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

class TYearModelTest : public ModelFixture
{
protected:
    // Keys follow insertion order: year 1 is 2023 and year 2 is 2024 of organisation 1, and year 3
    // is 2024 of organisation 2. An expanded value of -1 reads as true.
    void SetUp() override
    {
        ModelFixture::SetUp();
        TcStorage::Exec(QStringLiteral("insert into [org] ([name]) values (\"Первая\")"));
        TcStorage::Exec(QStringLiteral("insert into [org] ([name]) values (\"Вторая\")"));
        TcStorage::Exec(QStringLiteral("insert into [year] ([id_org], [year], [expanded]) values (1, 2023, 0)"));
        TcStorage::Exec(QStringLiteral("insert into [year] ([id_org], [year], [expanded]) values (1, 2024, -1)"));
        TcStorage::Exec(QStringLiteral("insert into [year] ([id_org], [year], [expanded]) values (2, 2024, 0)"));
    }
};

TEST_F(TYearModelTest, GetAndGetByYearReadTheRow)
{
    const auto year = TYearModel::Get(2);
    EXPECT_FALSE(year->IsNew());
    EXPECT_EQ(year->Id, 2);
    EXPECT_EQ(year->Year, 2024);
    EXPECT_EQ(year->IdOrg(), 1);
    EXPECT_TRUE(year->Expanded);

    // GetByYear takes the organisation id first, so (2, 2024) finds row 3, while (2, 2023) finds
    // nothing and gives Id 0.
    const auto byYear = TYearModel::GetByYear(2, 2024);
    EXPECT_EQ(byYear->Id, 3);
    EXPECT_EQ(byYear->IdOrg(), 2);
    EXPECT_FALSE(byYear->Expanded);

    EXPECT_EQ(TYearModel::GetByYear(2, 2023)->Id, 0);
}

TEST_F(TYearModelTest, OrganisationFollowsIdOrg)
{
    const auto year = TYearModel::Get(1);
    TOrgModel* first = year->GetOrgInstance();
    EXPECT_EQ(first->Title, QStringLiteral("Первая"));
    EXPECT_EQ(year->GetOrgInstance(), first); // loaded once
    // Setting the id the year already has still gives the first organisation; a new id gives the
    // other one.
    year->SetIdOrg(1);
    EXPECT_EQ(year->GetOrgInstance()->Title, QStringLiteral("Первая"));
    year->SetIdOrg(2);
    EXPECT_EQ(year->GetOrgInstance()->Title, QStringLiteral("Вторая"));
}

TEST_F(TYearModelTest, WritingIsNotImplemented)
{
    TYearModel year;
    EXPECT_TRUE(year.IsNew());
    TOrgModel org;
    // Both calls must throw TcError with the Not implemented message; a call that returns normally
    // is recorded as a failure.
    for (const auto& call :
         {std::function<void()>([&] { year.Save(); }), std::function<void()>([&] { year.SetOrgInstance(&org); })}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const TcError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Not implemented"));
        }
    }
}
