#pragma once

#include <QString>

#include <stdexcept>

// An error of the Jet-dialect layer: a statement it cannot translate, or an
// error SQLite reported while running one. The message names the statement.
class JetError : public std::runtime_error
{
public:
    // `busy`: the file was locked by another connection (SQLite's BUSY or
    // LOCKED) for longer than the connection waits.
    JetError(const QString& message, const QString& statement, bool busy = false)
        : std::runtime_error(Compose(message, statement).toStdString()), m_message(message), m_statement(statement),
          m_busy(busy)
    {
    }

    // The reason alone, without the statement.
    const QString& Reason() const noexcept { return m_message; }
    const QString& Statement() const noexcept { return m_statement; }
    QString Message() const { return Compose(m_message, m_statement); }
    bool Busy() const noexcept { return m_busy; }

private:
    static QString Compose(const QString& message, const QString& statement)
    {
        return statement.isEmpty() ? message : message + QStringLiteral(": ") + statement;
    }

    QString m_message;
    QString m_statement;
    bool m_busy = false;
};
