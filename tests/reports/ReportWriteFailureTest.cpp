#include "reports/EveryFormatQuarter.h"
#include "storage/TcStorage.h"
#include "support/FailingDevice.h"
#include "support/SmallDisk.h"

namespace {

class ReportWriteFailureTest : public EveryFormatQuarter
{
};

// A disk that fills up at any point of the writing: the export reports the
// device's reason, and the previous report is left as it was, without any
// temporary file beside it.
TEST_F(ReportWriteFailureTest, FailedWriteIsAnErrorAndKeepsThePreviousReport)
{
    const int quarter = CorrectionQuarter();
    const QString folder = TXMLExport::QuarterFolder(2016, 3);
    for (const auto& f : Formats()) {
        const auto previous = f.make(quarter);
        previous->Perform();
        ASSERT_EQ(previous->LastError(), QString()) << f.format;
        const QMap<QString, QByteArray> before = Snapshot(folder);
        for (const qint64 budget : {0, 1, 700, 5000}) {
            SCOPED_TRACE(std::string(f.format) + " after " + std::to_string(budget) + " bytes");
            const auto exporter = f.make(quarter);
            exporter->SetWriteFilter(FailingDevice::After(budget));
            exporter->Perform();
            EXPECT_TRUE(exporter->LastError().contains(FailingDevice::ShownReason()))
                << exporter->LastError().toStdString();
            EXPECT_EQ(Snapshot(folder), before);
        }
    }
}

// A disk that fills up for real part way through a write, which the system
// reports only in errno: every format says in Russian that the disk is full,
// whatever the calls after the failed write (the report goes on reading the
// database) leave in errno.
TEST_F(ReportWriteFailureTest, FullDiskIsNamedInRussian)
{
    const SmallDisk disk("64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const int quarter = CorrectionQuarter();
    // Reports larger than one piece of the federal report's writer.
    const QString columns = QStringLiteral(
        "[id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [factor_gas], [id_substance], [code], "
        "[name], [ust_pdv], [ust_vsv], [fact_emmision], [incl_pdv], [incl_vsv], [incl_slv], [norm_pay_pdv], "
        "[norm_pay_vsv], [factor_norm], [factor_ecol], [addit_factor2], [addit_factor12], [factor_infl], [pay_pdv], "
        "[pay_vsv], [pay_slv], [total]");
    for (int i = 0; i < 6; ++i)
        TcStorage::Exec(QStringLiteral("insert into [atmosphere] (%1) select %1 from [atmosphere]").arg(columns));
    TXMLExport::SetBaseFolder(disk.Path());
    // One page of the disk left.
    ASSERT_TRUE(disk.Take(60000));
    for (const auto& f : Formats()) {
        SCOPED_TRACE(f.format);
        const auto exporter = f.make(quarter);
        exporter->Perform();
        EXPECT_TRUE(exporter->LastError().contains(QStringLiteral(": на диске нет свободного места")))
            << exporter->LastError().toStdString();
    }
}

// An export that stops on an error in the data leaves the previous report too.
TEST_F(ReportWriteFailureTest, ExportStoppedByTheDataKeepsThePreviousReport)
{
    const int quarter = CorrectionQuarter();
    const QString folder = TXMLExport::QuarterFolder(2016, 3);
    const int packetFormats[] = {1, 2};
    for (const int i : packetFormats) {
        const auto previous = Formats()[i].make(quarter);
        previous->Perform();
        ASSERT_EQ(previous->LastError(), QString()) << Formats()[i].format;
    }
    const QMap<QString, QByteArray> before = Snapshot(folder);
    TcStorage::Exec(QStringLiteral("update [garbage] set [class_danger] = NULL"));
    for (const int i : packetFormats) {
        const auto exporter = Formats()[i].make(quarter);
        exporter->Perform();
        EXPECT_NE(exporter->LastError(), QString()) << Formats()[i].format;
        EXPECT_EQ(Snapshot(folder), before) << Formats()[i].format;
    }
}

} // namespace
