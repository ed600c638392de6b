#include "storage/TcDbFailure.h"

#include "base/TcIoReason.h"
#include "base/log/TcLogger.h"
#include "platform/jet/JetError.h"

TcDbError TcDbFailure::Logged(const JetError& error, const QString& statement)
{
    TcLogger::Error(error.Reason() + QStringLiteral("\r\n") + statement);
    return TcDbError(error.Reason(), statement, error.Busy());
}

QString TcDbFailure::Report(const std::exception& error)
{
    if (const auto* jet = dynamic_cast<const JetError*>(&error)) {
        QString shown = Logged(*jet, jet->Statement()).Message();
        // A cause the user can act on (a full disk) is named, in Russian; the
        // engine's other words stay in the log.
        const QString reason = TcIoReason::OfText(jet->Reason());
        if (!jet->Busy() && reason != jet->Reason())
            shown += QStringLiteral(": ") + reason;
        return shown;
    }
    if (const auto* own = dynamic_cast<const TcError*>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}
