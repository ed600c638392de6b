#pragma once

#include <QString>

#include <stdexcept>

// The general error class of the program. Every error the program raises on
// purpose derives from it; its message is the text the user may be shown.
class TcError : public std::runtime_error
{
public:
    explicit TcError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& Message() const noexcept { return m_message; }

private:
    QString m_message;
};

// Raised by the storage facade in place of the engine's error, whose text has
// already been logged together with the failing statement. The user is shown
// one fixed text (another one when the file was locked by another program:
// `busy`); the cause and the statement stay for whoever handles it.
class TcDbError : public TcError
{
public:
    TcDbError(const QString& reason, const QString& statement, bool busy = false)
        : TcError(busy ? QStringLiteral("Файл данных занят другой программой (например, второй копией Tundravis или "
                                        "командной строкой). Закройте её или дождитесь окончания её работы и "
                                        "повторите действие.")
                       : QStringLiteral("Возникла ошибка при работе с базой данных")),
          m_reason(reason), m_statement(statement), m_busy(busy)
    {
    }

    // The engine's text, without the statement.
    const QString& Reason() const noexcept { return m_reason; }
    const QString& Statement() const noexcept { return m_statement; }
    bool Busy() const noexcept { return m_busy; }

private:
    QString m_reason;
    QString m_statement;
    bool m_busy = false;
};

// An input/output failure on a file the program writes itself (the log files).
class TcIoError : public TcError
{
public:
    TcIoError(const QString& fileName, const QString& reason)
        : TcError(QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, reason))
    {
    }
};
