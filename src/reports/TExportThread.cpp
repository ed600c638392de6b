/*
 * Runs one TXMLExport's Perform on the worker thread and relays its progress. run connects the
 * exporter's two progress signals with direct connections, so each handler runs inside Perform on
 * this thread. Report stores the last step and text and then re-emits them. SetFreeOnTerminate
 * adds or removes the deleteLater connection on finished.
 */
#include "reports/TExportThread.h"

#include "reports/TXMLExport.h"

TExportThread::TExportThread(TXMLExport* exporter, QObject* parent) : QThread(parent), exporter(exporter)
{
}

void TExportThread::SetFreeOnTerminate(bool free)
{
    // The early return stops a second call with true from adding a second deleteLater connection,
    // and stops false from disconnecting one that was never made.
    if (free == m_freeOnTerminate)
        return;
    m_freeOnTerminate = free;
    if (free)
        connect(this, &QThread::finished, this, &QObject::deleteLater);
    else
        disconnect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TExportThread::run()
{
    Report(0, QString());
    // Direct: the handler runs on this thread, inside Perform.
    const QMetaObject::Connection connection = connect(
        exporter, &TXMLExport::OnProgress, this, [this](int step, const QString& caption) { Report(step, caption); },
        Qt::DirectConnection);
    const QMetaObject::Connection within = connect(
        exporter, &TXMLExport::OnStepProgress, this,
        [this](int step, int permille) { Q_EMIT StepProgress(step, permille); }, Qt::DirectConnection);
    // Perform runs between the two connects and the two disconnects, so a progress signal is
    // relayed only while this thread is running the export.
    exporter->Perform();
    disconnect(within);
    disconnect(connection);
}

void TExportThread::Report(int step, const QString& caption)
{
    progress = step;
    text = caption;
    Q_EMIT Progress(step, caption);
}
