/*
 * Checks TcMappingRules, which apply the rules for binding permits to a site and report in a
 * TOutcome. The outcome says whether bindings changed, whether the list should be reloaded,
 * whether the removal dialog should open, and which messages arose, each with a kind and text.
 * Connect refuses a third permit or one with no day in the site's quarter, warns but binds on an
 * equal begin date, and recounts day counts after binding. Disconnect leaves the only permit to
 * the removal dialog, and removes one of two with a warning while recounting the other.
 * RemoveCleared unbinds and zeroes the row columns it is asked to clear.
 */
#include "calc/permits/TcMappingRules.h"

#include "calc/PermitFixture.h"
#include "calc/permits/TSertificateModel.h"

#include <gtest/gtest.h>

namespace {

using Rules = TcMappingRules;

class TcMappingRulesTest : public PermitFixture
{
protected:
    // Collects the message texts in order, so a whole outcome compares at once.
    static QStringList Texts(const Rules::TOutcome& outcome)
    {
        QStringList texts;
        for (const Rules::TMessage& message : outcome.messages)
            texts << message.text;
        return texts;
    }

    Node site;

    void SetUp() override
    {
        PermitFixture::SetUp();
        // Every test uses a Q3 2018 site, whose quarter has 92 days.
        site = PeriodSite(2018, 3);
    }
};

TEST_F(TcMappingRulesTest, ConnectBindsAndRecounts)
{
    const int cert = Permit("2018-01-01", "2018-12-31");
    const Rules::TOutcome outcome = Rules::Connect(cert, site.prom);
    EXPECT_TRUE(outcome.changed);
    EXPECT_TRUE(outcome.reloadList);
    EXPECT_TRUE(outcome.messages.isEmpty());
    // The binding is recounted at once: 365 days of the year, the whole 92-day quarter, and 365
    // days inside the permit.
    EXPECT_EQ(MappingCounts(cert, site.prom), (MappingDays{365, 92, 365}));
}

TEST_F(TcMappingRulesTest, ConnectRefusesAThirdPermit)
{
    const int first = Permit("2018-01-01", "2018-12-31");
    const int second = Permit("2018-07-01", "2018-12-31");
    const int third = Permit("2018-08-01", "2018-12-31");
    Rules::Connect(first, site.prom);
    Rules::Connect(second, site.prom);
    // The third permit covers Q3 too, so only the limit of two refuses it, with an informational
    // message.
    const Rules::TOutcome outcome = Rules::Connect(third, site.prom);
    EXPECT_FALSE(outcome.changed);
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_EQ(outcome.messages[0].kind, TErMessageKind::Info);
    EXPECT_EQ(outcome.messages[0].text, QStringLiteral("Допустим выбор не более двух разрешений (лимитов)"));
    EXPECT_FALSE(TSertificateModel::IsMapped(third, site.prom));
    EXPECT_EQ(TSertificateModel::MappingCount(site.prom), 2);
}

TEST_F(TcMappingRulesTest, ConnectOfABoundPermitOnlyReloads)
{
    const int cert = Permit("2018-01-01", "2018-12-31");
    Rules::Connect(cert, site.prom);
    // Connecting a permit that is already bound adds no duplicate, but the list is still reloaded.
    const Rules::TOutcome outcome = Rules::Connect(cert, site.prom);
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.reloadList);
    EXPECT_TRUE(outcome.messages.isEmpty());
    EXPECT_EQ(TSertificateModel::MappingCount(site.prom), 1);
}

TEST_F(TcMappingRulesTest, ConnectRefusesAPermitOutsideTheQuarter)
{
    // Ending 30.06, the permit has no day in Q3; it is refused with a warning and no binding is
    // made.
    const int cert = Permit("2018-01-01", "2018-06-30");
    const Rules::TOutcome outcome = Rules::Connect(cert, site.prom);
    EXPECT_FALSE(outcome.changed);
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_EQ(outcome.messages[0].kind, TErMessageKind::Warning);
    EXPECT_EQ(outcome.messages[0].text,
              QStringLiteral("Срок действия разрешения (лимита) не захватывает квартал, к которому Вы применяете "
                             "разрешение (лимит). Выбор невозможен."));
    EXPECT_EQ(TSertificateModel::MappingCount(site.prom), 0);
}

TEST_F(TcMappingRulesTest, ConnectWarnsOfAnEqualBeginAndBindsAllTheSame)
{
    const int first = Permit("2018-01-01", "2018-12-31");
    const int second = Permit("2018-01-01", "2019-12-31");
    Rules::Connect(first, site.prom);
    const Rules::TOutcome outcome = Rules::Connect(second, site.prom);
    // The equal begin date only warns: changed is true and both bindings exist.
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(Texts(outcome), QStringList{QStringLiteral(
                                  "К данной площадке уже подключено разрешение (лимит), дата начала действия "
                                  "которого совпадает с датой начала действия подключаемого разрешения (лимита). "
                                  "Расчеты будут выполняться некорректно.")});
    EXPECT_EQ(TSertificateModel::MappingCount(site.prom), 2);
    // One of the two is cut to end before it begins.
    const MappingDays a = MappingCounts(first, site.prom);
    const MappingDays b = MappingCounts(second, site.prom);
    EXPECT_EQ(a.quarter + b.quarter, 92);

    // ShowMessages passes the messages to the fixture's message sink, which then holds the same
    // texts in the same order.
    outcome.ShowMessages();
    EXPECT_EQ(messages->Texts(), Texts(outcome));
}

TEST_F(TcMappingRulesTest, DisconnectingTheOnlyPermitGoesThroughTheRemovalDialog)
{
    const int cert = Permit("2018-01-01", "2018-12-31");
    Rules::Connect(cert, site.prom);
    const Rules::TOutcome outcome = Rules::Disconnect(cert, site.prom);
    // The last permit is not removed here; the outcome asks for the removal dialog and the binding
    // stays.
    EXPECT_TRUE(outcome.openRemoveDialog);
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.messages.isEmpty());
    EXPECT_TRUE(TSertificateModel::IsMapped(cert, site.prom));
}

TEST_F(TcMappingRulesTest, DisconnectingOneOfTwoWarnsAndRecountsTheOther)
{
    const int older = Permit("2018-01-01", "2018-12-31");
    const int newer = Permit("2018-07-01", "2018-12-31");
    Rules::Connect(older, site.prom);
    Rules::Connect(newer, site.prom);
    // With both bound, the older permit is cut to 30.06 and has no day in Q3.
    ASSERT_EQ(MappingCounts(older, site.prom), (MappingDays{365, 0, 181}));

    const Rules::TOutcome outcome = Rules::Disconnect(newer, site.prom);
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.openRemoveDialog);
    ASSERT_EQ(outcome.messages.size(), 1);
    EXPECT_EQ(outcome.messages[0].kind, TErMessageKind::Warning);
    EXPECT_EQ(outcome.messages[0].text, QStringLiteral("Вы отключили одно из двух разрешений (лимитов). \n\r"
                                                       "Для пересчета значений нажмите кнопку "
                                                       "\"Применить и пересчитать\""));
    EXPECT_FALSE(TSertificateModel::IsMapped(newer, site.prom));
    // With the newer one gone, the older is recounted to the whole year and quarter.
    EXPECT_EQ(MappingCounts(older, site.prom), (MappingDays{365, 92, 365}));
}

TEST_F(TcMappingRulesTest, RemoveClearedClearsWhatWasAskedByKind)
{
    const struct
    {
        int kind;
        const char* table;
        QStringList limits;
        QStringList facts;
    } kinds[] = {
        {1, "atmosphere", {"ust_pdv", "ust_vsv"}, {"fact_emmision"}},
        {3, "water", {"ust_pds", "ust_vss"}, {"fact_dump"}},
        {4, "garbage", {"lim"}, {"traff_formed"}},
    };
    for (const auto& k : kinds) {
        // All four flag combinations for each kind, each with its own site and permit, so one run
        // leaves nothing for the next.
        for (const bool clearLimits : {false, true}) {
            for (const bool clearFacts : {false, true}) {
                const Node own = PeriodSite(2018, 3, k.kind);
                const int cert = Permit("2018-01-01", "2018-12-31", k.kind);
                Rules::Connect(cert, own.prom);
                const QStringList columns = k.limits + k.facts;
                // Every limit and fact column starts at 7, so a kept value and a cleared one
                // differ.
                QStringList sevens;
                for (int i = 0; i < columns.size(); ++i)
                    sevens << "7";
                const int row = AddRow(k.table, own, columns, sevens);

                Rules::RemoveCleared(cert, own.prom, clearLimits, clearFacts);
                const std::string name = std::string(k.table) + (clearLimits ? " limits" : "")
                                         + (clearFacts ? " facts" : "");
                for (const QString& column : k.limits)
                    EXPECT_EQ(Double(k.table, column, row), clearLimits ? 0 : 7) << name << ' ' << column.toStdString();
                for (const QString& column : k.facts)
                    EXPECT_EQ(Double(k.table, column, row), clearFacts ? 0 : 7) << name << ' ' << column.toStdString();
                // The binding is removed whatever the flags are.
                EXPECT_EQ(TSertificateModel::MappingCount(own.prom), 0) << name;
            }
        }
    }
}

} // namespace
