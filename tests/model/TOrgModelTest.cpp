/*
 * Tests the organisation model against the [org] table. It covers the defaults of a new model,
 * insert and update through Save, and the text and number codes the model maps its types to. It
 * also covers reading a missing row and agency names taken from the [rpn] reference table that
 * ModelFixture fills. Saves assign keys in insertion order, so tests that check an Id depend on
 * the rows they save first.
 */
#include "model/TOrgModel.h"

#include "model/ModelFixture.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

class TOrgModelTest : public ModelFixture
{
protected:
    // Builds an unsaved model with every field set to a non-default value; IdAgency 36 matches the
    // one agency row ModelFixture inserts.
    static std::unique_ptr<TOrgModel> FilledModel()
    {
        auto org = std::make_unique<TOrgModel>();
        org->Title = QStringLiteral("ООО \"Ромашка\"");
        org->Inn = QStringLiteral("7701234567");
        org->Kpp = QStringLiteral("770101001");
        org->IdAgency = 36;
        org->Oktmo = QStringLiteral("45382000");
        org->AddressIndex = QStringLiteral("119021");
        org->AddressRegion = QStringLiteral("г. Москва");
        org->AddressStreet = QStringLiteral("ул. \"Лесная\", д. 1");
        org->Phone = QStringLiteral("+7 (495) 123-45-67");
        org->DirectorName = QStringLiteral("Иванов И. И.");
        org->BookerName = QStringLiteral("Петрова А. А.");
        org->OrgType = 2;
        org->IndustryType = 1;
        org->IsSmallBusiness = true;
        org->Expanded = false;
        return org;
    }
};

TEST_F(TOrgModelTest, NewModelHasTheDefaults)
{
    const TOrgModel org;
    EXPECT_TRUE(org.IsNew());
    EXPECT_EQ(org.EntityName(), QStringLiteral("org"));
    EXPECT_EQ(org.EntityPKName(), QStringLiteral("id_org"));
    EXPECT_EQ(org.OrgType, 1);
    EXPECT_EQ(org.IndustryType, 3);
    EXPECT_EQ(org.IdAgency, 0);
    EXPECT_FALSE(org.IsSmallBusiness);
    // A new model starts expanded, unlike a model read for a missing row.
    EXPECT_TRUE(org.Expanded);
    EXPECT_TRUE(org.Title.isEmpty());
    EXPECT_TRUE(org.Uuid.isEmpty());
}

TEST_F(TOrgModelTest, InsertThenReadBack)
{
    TOrgModel first;
    first.Title = QStringLiteral("Первая");
    first.Save();
    EXPECT_EQ(first.Id, 1);

    const auto org = FilledModel();
    org->Save();
    EXPECT_FALSE(org->IsNew());
    EXPECT_EQ(org->Id, 2); // the largest key
    // Save gives a new organisation a uuid of 32 lowercase hex digits, which a later read returns
    // unchanged.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(org->Uuid).hasMatch())
        << org->Uuid.toStdString();

    const auto read = TOrgModel::Get(org->Id);
    EXPECT_FALSE(read->IsNew());
    EXPECT_EQ(read->Id, 2);
    EXPECT_EQ(read->Title, QStringLiteral("ООО \"Ромашка\"")); // quotes stored unchanged
    EXPECT_EQ(read->Inn, org->Inn);
    EXPECT_EQ(read->Kpp, org->Kpp);
    EXPECT_EQ(read->IdAgency, 36);
    EXPECT_EQ(read->Oktmo, org->Oktmo);
    EXPECT_EQ(read->AddressIndex, org->AddressIndex);
    EXPECT_EQ(read->AddressRegion, org->AddressRegion);
    EXPECT_EQ(read->AddressStreet, org->AddressStreet);
    EXPECT_EQ(read->Phone, org->Phone);
    EXPECT_EQ(read->DirectorName, org->DirectorName);
    EXPECT_EQ(read->BookerName, org->BookerName);
    EXPECT_EQ(read->OrgType, 2);
    EXPECT_EQ(read->IndustryType, 1);
    EXPECT_TRUE(read->IsSmallBusiness);
    EXPECT_FALSE(read->Expanded);
    EXPECT_EQ(read->Uuid, org->Uuid);

    // The stored codes themselves.
    const QString where = QStringLiteral(" from [org] where [id_org] = 2");
    // OrgType 2 is stored as the text opo, IndustryType 1 as type_prod 2, and the true
    // small-business flag as -1.
    EXPECT_EQ(TcDbHelper::ScalarString(QStringLiteral("type"), QStringLiteral("select [type]") + where),
              QStringLiteral("opo"));
    EXPECT_EQ(TcDbHelper::ScalarInteger(QStringLiteral("type_prod"), QStringLiteral("select [type_prod]") + where), 2);
    EXPECT_EQ(
        TcDbHelper::ScalarInteger(QStringLiteral("small_business"), QStringLiteral("select [small_business]") + where),
        -1);
}

TEST_F(TOrgModelTest, NewOrganisationGetsTheDefaultCoefficients)
{
    const auto org = FilledModel();
    org->Save();
    const auto query = TcStorage::Query(QStringLiteral("select * from [org] where [id_org] = ")
                                        + QString::number(org->Id));
    EXPECT_EQ(query->GetInteger(QStringLiteral("cb1")), 0);
    EXPECT_EQ(query->GetInteger(QStringLiteral("cb2")), 0);
    EXPECT_EQ(query->GetInteger(QStringLiteral("atmosphere_factor_id")), 8);
    EXPECT_EQ(query->GetInteger(QStringLiteral("water_factor_id")), 66);
    EXPECT_DOUBLE_EQ(query->GetDouble(QStringLiteral("cf")), 0.25);
    EXPECT_DOUBLE_EQ(query->GetDouble(QStringLiteral("rbK")), 1.0);
    // The flag is stored as a real false, not left null.
    EXPECT_FALSE(query->GetValue(QStringLiteral("rbk_enabled")).isNull());
    EXPECT_FALSE(query->GetBoolean(QStringLiteral("rbk_enabled")));
    EXPECT_DOUBLE_EQ(query->GetDouble(QStringLiteral("s_dop")), 0.75);
}

TEST_F(TOrgModelTest, SaveOfAnExistingOrganisationUpdatesItsRowOnly)
{
    TOrgModel other;
    other.Title = QStringLiteral("Другая");
    other.Save();
    const auto org = FilledModel();
    org->Save();
    // Changes cf behind the model's back. The check at the end shows that saving an existing
    // organisation keeps the stored 2.5 rather than putting back the default set.
    TcStorage::Exec(QStringLiteral("update [org] set [cf] = 2.5 where [id_org] = ") + QString::number(org->Id));

    const auto read = TOrgModel::Get(org->Id);
    read->Title = QStringLiteral("АО \"Лютик\"");
    read->OrgType = 3;
    read->IndustryType = 2;
    read->Expanded = true;
    read->Save();

    const auto again = TOrgModel::Get(org->Id);
    EXPECT_EQ(again->Title, QStringLiteral("АО \"Лютик\""));
    EXPECT_EQ(again->OrgType, 3);
    EXPECT_EQ(again->IndustryType, 2);
    EXPECT_TRUE(again->Expanded);
    EXPECT_EQ(again->Uuid, org->Uuid);
    // The update touches its own row only: there are still two rows, and the other one keeps its
    // title.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("org"), QString()), 2);
    EXPECT_EQ(TOrgModel::Get(other.Id)->Title, QStringLiteral("Другая"));
    EXPECT_DOUBLE_EQ(
        TcDbHelper::ScalarDouble(QStringLiteral("cf"),
                                 QStringLiteral("select [cf] from [org] where [id_org] = ") + QString::number(org->Id)),
        2.5);
}

TEST_F(TOrgModelTest, CodeTablesOnReading)
{
    struct Case
    {
        const char* type;
        int typeProd;
        int orgType;
        int industryType;
    };
    // Each case inserts a raw row and reads it back. The types org, opo and foreign map to OrgType
    // 1, 2 and 3, and type_prod 2, 1 and 3 map to IndustryType 1, 3 and 2. An unknown or empty
    // type and type_prod 7 or 0 give the defaults 1 and 3.
    const Case cases[] = {
        {"org", 2, 1, 1}, {"opo", 1, 2, 3}, {"foreign", 3, 3, 2}, {"other", 7, 1, 3}, // unknown codes keep the defaults
        {"", 0, 1, 3},
    };
    for (const Case& c : cases) {
        TcStorage::Exec(QStringLiteral("insert into [org] ([name], [type], [type_prod]) values (\"x\", \"")
                        + QString::fromLatin1(c.type) + QStringLiteral("\", ") + QString::number(c.typeProd)
                        + QStringLiteral(")"));
        const TOrgModel probe;
        // GetLastId is called on a throwaway model only to find the key of the row just inserted.
        const auto org = TOrgModel::Get(probe.GetLastId());
        EXPECT_EQ(org->OrgType, c.orgType) << c.type;
        EXPECT_EQ(org->IndustryType, c.industryType) << c.typeProd;
    }
    // The text and number conversions must be inverse for each valid code from 1 to 3.
    for (int code = 1; code <= 3; ++code) {
        EXPECT_EQ(TOrgModel::OrgTypeFromText(TOrgModel::OrgTypeText(code)), code);
        EXPECT_EQ(TOrgModel::IndustryTypeFromValue(TOrgModel::IndustryTypeValue(code)), code);
    }
}

TEST_F(TOrgModelTest, MissingOrganisationReadsAsEmptyModel)
{
    // Get of an absent key yields a model with Id 0, an empty title, both flags false and the
    // default type codes.
    const auto org = TOrgModel::Get(99);
    EXPECT_EQ(org->Id, 0);
    EXPECT_TRUE(org->Title.isEmpty());
    EXPECT_FALSE(org->IsSmallBusiness);
    EXPECT_FALSE(org->Expanded);
    EXPECT_EQ(org->OrgType, 1);
    EXPECT_EQ(org->IndustryType, 3);
}

TEST_F(TOrgModelTest, AgencyNamesComeFromTheReferenceDatabaseOnce)
{
    const auto org = FilledModel();
    EXPECT_EQ(org->GetAgencyShortName(), QStringLiteral("Управление РПН"));
    EXPECT_EQ(org->GetAgencyName(), QStringLiteral("Управление Росприроднадзора по Тестовой области"));
    // The short name is read once and kept in the model, so changing the reference row afterwards
    // does not alter it.
    TcDbHelper::SprExec(QStringLiteral("update [rpn] set [short_name] = \"другое\""));
    EXPECT_EQ(org->GetAgencyShortName(), QStringLiteral("Управление РПН"));

    // With IdAgency left at 0, no agency row matches and the name is empty.
    TOrgModel without;
    EXPECT_EQ(without.GetAgencyName(), QString());
}
