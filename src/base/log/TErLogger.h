#pragma once

#include <QDateTime>
#include <QString>

// The time-stamped logger: one instance, created by Initialize at start-up and
// destroyed by Finalize after the main window has closed. Its files carry the
// start time in their names ("events-10-12-2026-23-05-41.log") and lie in the
// log folder (TcLogWriter). Enabled switches the event trace only: errors are
// always written. GetLogger returns null outside Initialize ... Finalize.
class TErLogger
{
public:
    static void Initialize(bool enabled);
    static TErLogger* GetLogger();
    static void Finalize();

    // The date and time of the regional settings, joined by "-", with every
    // character that cannot stand in a file name (".", ":", "/" ...) made "-".
    static QString MakeFileStamp(const QDateTime& at);

    void SetEnabled(bool enabled);
    void SetFileStamp(const QString& stamp);
    bool Enabled() const;
    QString FileStamp() const;

    void Event(const QString& message); // "events-<stamp>.log"
    // Never raises: a log that cannot be written must not hide the error.
    void Error(const QString& message); // "error-<stamp>.log"

private:
    TErLogger(bool enabled, const QString& stamp);

    bool m_enabled;
    QString m_stamp;
};
