/*
 * Checks the two progress signals of TXMLExport on a quarter made large enough to be seen
 * mid-step. LargeAirQuarter builds on the correction quarter by copying its air rows. Run connects
 * OnProgress to m_steps and OnStepProgress to m_within before calling Perform, so the fixture's
 * two lists carry state between Run and the checks. A test must clear them before each export it
 * wants to judge on its own.
 */
#include "platform/jet/JetDatabase.h"
#include "reports/PacketQuarter.h"
#include "reports/packets/TcAviaXMLExport.h"
#include "reports/portal/TcAdicomXMLExport.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace {

using Steps = QList<QPair<int, int>>;

// The correction quarter with its air rows copied until there are
// thousands: b0308.xml (step 9 of the set) becomes a large packet.
class StepProgressTest : public PacketQuarter
{
protected:
    // Each pass copies every atmosphere row into the same table, doubling the count. The loop ends
    // once there are at least 5000 rows, which leaves fewer than 10000 as long as the table held
    // rows to start with.
    int LargeAirQuarter()
    {
        const int quarter = CorrectionQuarter();
        QStringList columns;
        for (const JetColumn& column : TcDbHelper::GetConnection()->Columns(QStringLiteral("atmosphere"))) {
            // The key column is left out of the copy, so the engine gives each copied row a new
            // key instead of repeating the old one.
            if (!column.primaryKey)
                columns << QLatin1Char('[') + column.name + QLatin1Char(']');
        }
        const QString list = columns.join(QStringLiteral(", "));
        while (TcDbHelper::Count(QStringLiteral("atmosphere"), QString()) < 5000)
            TcStorage::Exec(QStringLiteral("insert into [atmosphere] (") + list + QStringLiteral(") select ") + list
                            + QStringLiteral(" from [atmosphere]"));
        return quarter;
    }

    // Runs the export, collecting both kinds of progress.
    void Run(TXMLExport& exporter)
    {
        QObject::connect(&exporter, &TXMLExport::OnProgress, [this](int step, const QString&) { m_steps << step; });
        QObject::connect(&exporter, &TXMLExport::OnStepProgress,
                         [this](int step, int permille) { m_within << qMakePair(step, permille); });
        exporter.Perform();
        EXPECT_EQ(exporter.LastError(), QString());
    }

    // Within one step the share only grows, never past the whole step.
    static void ExpectGrowingWithin(const Steps& within, int step)
    {
        // At least two within-step reports are needed before growth can be shown.
        ASSERT_GE(within.size(), 2);
        // Starting from -1 lets a first share of 0 pass the strictly-greater check.
        int last = -1;
        for (const auto& [s, permille] : within) {
            EXPECT_EQ(s, step);
            EXPECT_GT(permille, last);
            EXPECT_LE(permille, 1000);
            last = permille;
        }
    }

    QList<int> m_steps;
    Steps m_within;
};

TEST_F(StepProgressTest, LargePacketMovesWithinItsStepAndTheStepsStayAsTheyAre)
{
    const int quarter = LargeAirQuarter();
    for (const TReportType type : {rtAviaArchive, rtAviaDirectory}) {
        SCOPED_TRACE(type);
        m_steps.clear();
        m_within.clear();
        TcAviaXMLExport exporter(quarter, type);
        Run(exporter);
        // The large packet is step 9, as the class comment says.
        ExpectGrowingWithin(m_within, 9);
        QList<int> expected;
        // The per-step reports stay 1 to 23, each once and in order. Within-step progress adds no
        // OnProgress signals.
        for (int i = 1; i <= 23; ++i)
            expected << i;
        EXPECT_EQ(m_steps, expected);
    }
}

TEST_F(StepProgressTest, FederalReportMovesWithinItsOneStep)
{
    TcAdicomXMLExport exporter(LargeAirQuarter());
    Run(exporter);
    ExpectGrowingWithin(m_within, 1);
    // The federal report ends at the full 1000 and reports no steps of its own.
    EXPECT_EQ(m_within.back().second, 1000);
    EXPECT_EQ(m_steps, QList<int>());
}

// A small quarter is written before anyone could watch it: no progress
// within a step.
TEST_F(StepProgressTest, SmallQuarterHasNoProgressWithinSteps)
{
    const int quarter = CorrectionQuarter();
    TcAviaXMLExport packets(quarter, rtAviaDirectory);
    Run(packets);
    TcAdicomXMLExport portal(quarter);
    Run(portal);
    // m_within is not cleared between the two runs, so the check covers both exports.
    EXPECT_EQ(m_within, Steps());
}

} // namespace
