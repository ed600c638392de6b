#pragma once

#include "base/TcFileWrite.h"

#include <QIODevice>

#include <memory>

// A write device in front of a file that takes the bytes on to it until a
// budget shared by every device of one filter is spent, then fails as a full
// disk does: the bytes within the budget reach the file, and the write that
// crosses it fails, as every later one does.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QIODevice& target, std::shared_ptr<qint64> budget) : m_target(target), m_budget(std::move(budget))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // A filter whose devices fail once `bytes` bytes have gone through them.
    static TcFileWrite::Filter After(qint64 bytes)
    {
        auto budget = std::make_shared<qint64>(bytes);
        return [budget](QIODevice& file) { return std::make_unique<FailingDevice>(file, budget); };
    }

    // The device's reason, in English as the system's and Qt's are; the
    // messages show it in Russian.
    static QString Reason() { return QStringLiteral("No space left on device"); }
    static QString ShownReason() { return QStringLiteral("на диске нет свободного места"); }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        const qint64 room = qMin(size, qMax<qint64>(*m_budget, 0));
        if (room > 0 && m_target.write(data, room) == room)
            *m_budget -= room;
        if (room == size)
            return size;
        setErrorString(Reason());
        return -1;
    }

private:
    QIODevice& m_target;
    std::shared_ptr<qint64> m_budget;
};
