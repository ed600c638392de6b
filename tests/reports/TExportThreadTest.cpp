/*
 * Tests TExportThread and the error handling of TXMLExport through StepExport. StepExport is an
 * export that reports two steps from whichever thread runs it and then throws when asked to.
 * RunToEnd starts the thread and spins a local event loop until the queued finished signal
 * arrives. This lets the Progress signals, queued to objects on the test thread, be delivered
 * before the checks. The remaining tests cover the error text and the log after a throw, deleting
 * the thread when it ends, and the quarter folder.
 */
#include "reports/TExportThread.h"

#include "base/TcError.h"
#include "platform/jet/JetError.h"
#include "reports/PortalFixture.h"
#include "reports/TXMLExport.h"
#include "storage/TcDbFailure.h"

#include <QEventLoop>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

namespace {

// Reports two steps from the thread it runs on, then fails when told to.
class StepExport : public TXMLExport
{
public:
    using TXMLExport::TXMLExport;

    bool fail = false;
    std::function<void()> raise;
    QThread* performedOn = nullptr;

    void Perform() override
    {
        // The body runs inside RunLogged. The tests show that a thrown error ends Perform
        // normally, sets LastError and is written to error.log.
        RunLogged([this] {
            performedOn = QThread::currentThread();
            DoProgress(1, "первый");
            DoProgress(2, "второй");
            if (fail)
                throw TcError("сбой выгрузки");
            // Each case of LastErrorKeepsTheReason throws a different kind of exception through
            // raise.
            if (raise)
                raise();
        });
    }
    QString GetDirectory() const override { return _quarterDirectory; }
    QString Check() override { return QString(); }
};

class ExportThreadTest : public PortalFixture
{
protected:
    int AnyQuarter() { return Quarter(Year(Org("org"), 2016), 3, 0).quarter; }

    // Runs the thread and lets the queued signals arrive on this thread.
    static void RunToEnd(TExportThread& thread)
    {
        QEventLoop loop;
        // The queued connection makes finished, which is emitted from the worker thread, quit the
        // loop on this thread. The connection is made before start, so the signal cannot be
        // missed.
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        thread.start();
        loop.exec();
    }
};

TEST_F(ExportThreadTest, ProgressReachesTheListenerQueuedInItsThread)
{
    StepExport exporter(AnyQuarter());
    TExportThread thread(&exporter);
    QList<std::pair<int, QString>> received;
    QList<QThread*> receivedOn;
    QObject listener;
    QObject::connect(&thread, &TExportThread::Progress, &listener, [&](int step, const QString& text) {
        received.append({step, text});
        receivedOn.append(QThread::currentThread());
    });
    RunToEnd(thread);

    // The leading {0, empty} report is not emitted by StepExport, so it comes from TExportThread
    // itself.
    const QList<std::pair<int, QString>> expected{{0, QString()}, {1, "первый"}, {2, "второй"}};
    EXPECT_EQ(received, expected);
    // All three calls arrive on the test thread because the listener lives there, so they were
    // queued.
    EXPECT_EQ(receivedOn, QList<QThread*>(3, QThread::currentThread()));
    // Perform ran on the TExportThread object itself, which is the QThread that currentThread
    // returns inside run.
    EXPECT_EQ(exporter.performedOn, &thread);
    EXPECT_EQ(thread.LastProgress(), 2);
    EXPECT_EQ(thread.LastText(), "второй");
}

TEST_F(ExportThreadTest, AnErrorInPerformEndsTheThreadNormally)
{
    TcLogger::SetEnabled(true);
    StepExport exporter(AnyQuarter());
    exporter.fail = true;
    TExportThread thread(&exporter);
    QSignalSpy finished(&thread, &QThread::finished);
    RunToEnd(thread);
    EXPECT_EQ(finished.count(), 1);
    // LastError is exactly the text of the thrown TcError.
    EXPECT_EQ(exporter.LastError(), "сбой выгрузки");
    EXPECT_TRUE(ReadFile("error.log").contains("сбой выгрузки"));
}

// The error the user sees keeps its reason: a database error's own text
// follows the fixed one.
TEST_F(ExportThreadTest, LastErrorKeepsTheReason)
{
    const struct
    {
        std::function<void()> raise;
        QString expected;
    } cases[] = {
        {[] { throw TcDbError("disk I/O error", "update [object] set [total] = 0"); },
         "Возникла ошибка при работе с базой данных: ошибка ввода-вывода"},
        {[] { throw TcIoError("a.xml", "No space left on device"); },
         "Не удалось записать файл a.xml: No space left on device"},
        // An engine error's statement and a library's English stay in the log.
        {[] { throw JetError("no such column: total", "update [object] set [total] = 0"); },
         "Возникла ошибка при работе с базой данных: no such column: total"},
        {[] { throw std::runtime_error("bad"); }, TcDbFailure::ForeignText()},
    };
    StepExport exporter(AnyQuarter());
    // One exporter is reused for all cases. Each Perform replaces LastError with the new case's
    // text.
    for (const auto& c : cases) {
        exporter.raise = c.raise;
        exporter.Perform();
        EXPECT_EQ(exporter.LastError(), c.expected);
    }
    const QString log = ReadFile("error.log");
    // The statement and the text of the std::runtime_error are not in what the user sees, only in
    // error.log.
    EXPECT_TRUE(log.contains("update [object] set [total] = 0")) << log.toStdString();
    EXPECT_TRUE(log.contains("bad")) << log.toStdString();
}

TEST_F(ExportThreadTest, FreedAfterItsEndWhenAsked)
{
    StepExport exporter(AnyQuarter());
    auto* thread = new TExportThread(&exporter);
    // With this flag set, the thread schedules its own deletion once it has ended.
    thread->SetFreeOnTerminate(true);
    QPointer<TExportThread> watch(thread);
    RunToEnd(*thread);
    // A deferred delete runs only when posted events are handled. Sending them here deletes the
    // thread, which nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ExportThreadTest, QuarterFolderBesideTheBase)
{
    StepExport exporter(AnyQuarter());
    EXPECT_EQ(exporter.GetDirectory(), Path("Отчеты/2016/3 кв/"));
    // StepExport emits two steps but declares zero.
    EXPECT_EQ(exporter.ProgressStepsCount(), 0);
    // An empty base folder makes the quarter folder fall back to "Отчеты" beside the application.
    TXMLExport::SetBaseFolder(QString());
    EXPECT_EQ(TXMLExport::QuarterFolder(2014, 3), QCoreApplication::applicationDirPath() + "/Отчеты/2014/3 кв/");
}

}
