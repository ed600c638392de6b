#pragma once

#include "base/TcError.h"

// A failed download: the user sees the fixed text, the log and the command
// line get the reason as well. A refused one (the server's answer was too
// large or too slow) is no matter of the connection: the user is told the
// reason itself.
class TcDownloadError : public TcError
{
public:
    explicit TcDownloadError(const QString& reason, bool refused = false)
        : TcError(QStringLiteral("Не удается загрузить обновления. Проверьте соединение с интернетом.")),
          m_reason(reason), m_refused(refused)
    {
    }

    const QString& Reason() const noexcept { return m_reason; }
    bool Refused() const noexcept { return m_refused; }

private:
    QString m_reason;
    bool m_refused = false;
};
