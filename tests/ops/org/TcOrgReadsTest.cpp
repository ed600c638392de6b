/*
 * Checks the reference reads an organisation form needs. Agencies are listed by full or short
 * name, an agency is found by the end of its full name, and a stored organisation name is tested
 * for an exact match.
 */
#include "ops/org/TcOrgReads.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

class TcOrgReadsTest : public CalcFixture
{
};

TEST_F(TcOrgReadsTest, AgenciesComeInTheOrderAsked)
{
    const struct
    {
        TcOrgReads::AgencyOrder order;
        // A pointer to the Agency member to sort by, so one loop checks both orders.
        QString TcOrgReads::Agency::*name;
    } cases[] = {{TcOrgReads::AgencyOrder::FullName, &TcOrgReads::Agency::fullName},
                 {TcOrgReads::AgencyOrder::ShortName, &TcOrgReads::Agency::shortName}};
    const int count = TcDbHelper::SprCount("rpn", QString());
    for (const auto& c : cases) {
        const QList<TcOrgReads::Agency> agencies = TcOrgReads::Agencies(c.order);
        // Every row of the rpn table comes back, in either order.
        ASSERT_EQ(agencies.size(), count);
        QStringList names;
        for (const TcOrgReads::Agency& agency : agencies)
            names << agency.*(c.name);
        for (qsizetype i = 1; i < names.size(); ++i)
            EXPECT_LE(names[i - 1].compare(names[i], Qt::CaseInsensitive), 0) << names[i].toStdString();
        const auto undefined = std::find_if(agencies.cbegin(), agencies.cend(),
                                            [](const TcOrgReads::Agency& agency) { return agency.id == 36; });
        ASSERT_NE(undefined, agencies.cend());
        EXPECT_EQ(undefined->fullName,
                  TcDbHelper::SprScalarString("full_name", "select [full_name] from [rpn] where [id] = 36"));
        EXPECT_FALSE(undefined->shortName.isEmpty());
    }
}

TEST_F(TcOrgReadsTest, AgencyEndingWithTheName)
{
    // A test agency with a full name of known ending.
    TcDbHelper::SprExec("insert into [rpn] ([id], [full_name], [short_name], [rpn_code]) values (9001, "
                        "\"Управление по Тестовой области\", \"Тестовое\", \"99\")");
    EXPECT_EQ(TcOrgReads::AgencyEndingWith("по Тестовой области"), 9001);
    // Only the end of the full name counts. "по Тестовой" stops before "области", so nothing
    // matches and 0 is returned.
    EXPECT_EQ(TcOrgReads::AgencyEndingWith("по Тестовой"), 0);
    // 0 also means no agency's name ends with the text.
    EXPECT_EQ(TcOrgReads::AgencyEndingWith("Нигдешней области"), 0);
}

TEST_F(TcOrgReadsTest, NameExistsOnlyForAStoredName)
{
    AddOrg(); // "Организация"
    EXPECT_TRUE(TcOrgReads::NameExists("Организация"));
    EXPECT_FALSE(TcOrgReads::NameExists("Организация 2"));
    // A prefix of a stored name does not count; only the whole name matches.
    EXPECT_FALSE(TcOrgReads::NameExists("Организаци"));
    // A text built of quotes and "or" finds nothing, because it is compared as plain text.
    EXPECT_FALSE(TcOrgReads::NameExists("\" or \"\" = \""));
}

} // namespace
