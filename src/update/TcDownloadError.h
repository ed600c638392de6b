#pragma once

#include "base/TcError.h"

// A failed download: the user sees the fixed text, the log and the command
// line get the reason as well.
class TcDownloadError : public TcError
{
public:
    explicit TcDownloadError(const QString& reason)
        : TcError(QStringLiteral("Не удается загрузить обновления. Проверьте соединение с интернетом.")),
          m_reason(reason)
    {
    }

    const QString& Reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};
