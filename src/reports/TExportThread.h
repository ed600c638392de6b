#pragma once

#include <QString>
#include <QThread>

class TXMLExport;

// Runs one exporter's Perform on a thread of its own. The exporter is not
// owned: whoever created it frees it after the thread finished. Progress
// reaches listeners through the Progress signal, emitted on the worker
// thread, so a receiver living on another thread (the dialog) gets it queued
// in its own thread; the first Progress (0, "") resets the display. The end
// of the export is QThread::finished. With SetFreeOnTerminate the thread
// deletes itself after finished has been delivered.
class TExportThread : public QThread
{
    Q_OBJECT

public:
    explicit TExportThread(TXMLExport* exporter, QObject* parent = nullptr);

    void SetFreeOnTerminate(bool free);

    // The last step and text reported; read them after the thread finished.
    int LastProgress() const { return progress; }
    QString LastText() const { return text; }

Q_SIGNALS:
    void Progress(int progress, const QString& text);
    // The exporter's progress within a long step (TXMLExport::OnStepProgress).
    void StepProgress(int step, int permille);

protected:
    void run() override;

private:
    void Report(int step, const QString& caption);

    int progress = 0;
    QString text;
    TXMLExport* exporter;
    bool m_freeOnTerminate = false;
};
