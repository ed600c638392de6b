#include "storage/TcDbFailure.h"

#include "base/TcIoReason.h"
#include "base/log/TcLogger.h"
#include "platform/jet/JetError.h"

#include <new>

namespace {
// The fixed text of a database error, and a cause the user can act on (a
// full disk) named in Russian; the engine's other words stay in the log.
QString Shown(const TcDbError& error)
{
    QString shown = error.Message();
    const QString reason = TcIoReason::OfText(error.Reason());
    if (!error.Busy() && reason != error.Reason())
        shown += QStringLiteral(": ") + reason;
    return shown;
}
}

TcDbError TcDbFailure::Logged(const JetError& error, const QString& statement)
{
    TcLogger::Error(error.Reason() + QStringLiteral("\r\n") + statement);
    return TcDbError(error.Reason(), statement, error.Busy());
}

QString TcDbFailure::Report(const std::exception& error)
{
    if (const auto* jet = dynamic_cast<const JetError*>(&error))
        return Shown(Logged(*jet, jet->Statement()));
    // Logged with its statement where the storage layer raised it.
    if (const auto* database = dynamic_cast<const TcDbError*>(&error))
        return Shown(*database);
    if (const auto* own = dynamic_cast<const TcError*>(&error)) {
        TcLogger::Error(own->Message());
        return own->Message();
    }
    TcLogger::Error(QString::fromLocal8Bit(error.what()));
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return MemoryText();
    return ForeignText();
}

QString TcDbFailure::Report(const std::exception_ptr& error)
{
    if (!error)
        return ForeignText();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return Report(thrown);
    } catch (...) {
        TcLogger::Error(QStringLiteral("An exception of no exception class"));
    }
    return ForeignText();
}

QString TcDbFailure::ForeignText()
{
    return QStringLiteral("Внутренняя ошибка программы: действие не выполнено. Подробности записаны в журнал "
                          "ошибок (error.log).");
}

QString TcDbFailure::MemoryText()
{
    return QStringLiteral("Недостаточно памяти: действие не выполнено.");
}
