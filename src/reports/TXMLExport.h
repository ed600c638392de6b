#pragma once

#include "base/TcFileWrite.h"
#include "model/TQuarterModel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TOrgModel;
class TYearModel;

// Base of the exporters: one exporter writes the report of one quarter into
// the quarter folder "<base>/Отчеты/<year>/<q> кв/", where the base is the
// executable's folder unless SetBaseFolder points elsewhere. The exporter owns
// the quarter model, which owns the year and organisation models the
// exporter keeps pointers to. Perform runs on the export thread (while no
// other thread uses the data database) and never lets an ordinary error
// escape: it is logged, kept for LastError, and Perform returns.
class TXMLExport : public QObject
{
    Q_OBJECT

public:
    // Loads the quarter and creates its folder, missing parents included.
    explicit TXMLExport(int quarterId);
    ~TXMLExport() override;

    virtual void Perform() = 0;
    // The folder to show the user after the export.
    virtual QString GetDirectory() const = 0;
    // Empty when the report can be written, else the message for the user.
    virtual QString Check() = 0;
    // Empty, or what the user should know before the report is written
    // although it can be: the user decides whether to go on.
    virtual QString Warning() { return QString(); }
    // The file or folder the export writes; by default the quarter folder.
    virtual QString GetTargetPath() const { return GetDirectory(); }

    int ProgressStepsCount() const { return FProgressStepsCount; }
    // The message of the error that stopped the last Perform; empty if none.
    const QString& LastError() const { return m_lastError; }

    const QString& QuarterDirectory() const { return _quarterDirectory; }

    // The folder that holds "Отчеты"; empty means the executable's folder.
    static QString BaseFolder();
    static void SetBaseFolder(const QString& folder);
    // "<base>/Отчеты/<year>/<quarter> кв/".
    static QString QuarterFolder(int year, int quarter);

    // For tests: every report file goes through the filter's device.
    void SetWriteFilter(TcFileWrite::Filter filter) { m_writeFilter = std::move(filter); }

Q_SIGNALS:
    // Emitted on the thread that runs Perform.
    void OnProgress(int progress, const QString& text);
    // Within a long step: step is the one OnProgress reports next, permille
    // how much of it is done (0..1000). Emitted on the thread that runs
    // Perform, only when the share has changed.
    void OnStepProgress(int step, int permille);

protected:
    void DoProgress(int progress, const QString& text);
    // `done` of `total` units of the step are written.
    void DoStepProgress(int step, qint64 done, qint64 total);
    // Runs the body; an ordinary error is written to the error log and kept
    // in LastError instead of leaving the call.
    void RunLogged(const std::function<void()>& body);
    // RunLogged with the body in one transaction of the data database, so
    // every read sees the same state even while another connection writes;
    // what the body writes (the recounted totals) is kept only when it
    // succeeds.
    void RunSnapshot(const std::function<void()>& body);

    std::unique_ptr<TQuarterModel> _quarterInstance;
    TYearModel* _yearInstance = nullptr;
    TOrgModel* _orgInstance = nullptr;
    QString _quarterDirectory;
    int FProgressStepsCount = 0;
    TcFileWrite::Filter m_writeFilter;

private:
    QString m_lastError;
    int m_stepShown = -1;
    int m_permilleShown = -1;
};
