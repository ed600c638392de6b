#include "storage/TcDbFailure.h"

#include "base/log/TcLogger.h"
#include "platform/jet/JetError.h"

TcDbError TcDbFailure::Logged(const JetError& error, const QString& statement)
{
    TcLogger::Error(error.Reason() + QStringLiteral("\r\n") + statement);
    return TcDbError(error.Reason(), statement, error.Busy());
}

QString TcDbFailure::Report(const std::exception& error)
{
    if (const auto* jet = dynamic_cast<const JetError*>(&error))
        return Logged(*jet, jet->Statement()).Message();
    if (const auto* own = dynamic_cast<const TcError*>(&error))
        return own->Message();
    return QString::fromLocal8Bit(error.what());
}
