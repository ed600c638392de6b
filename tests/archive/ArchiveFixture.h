#pragma once

#include "archive/TZLBArchive.h"
#include "archive/TZLBError.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

// A scratch folder with an archive path in it, and the small steps every
// archive test takes.
class ArchiveFixture : public ::testing::Test
{
protected:
    QString Path(const QString& name = QStringLiteral("report.tdv")) const { return m_dir.filePath(name); }

    static void Add(TZLBArchive& archive, const QString& name, const QByteArray& content)
    {
        QBuffer buffer;
        buffer.setData(content);
        buffer.open(QIODevice::ReadOnly);
        archive.AddStream(name, buffer);
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteAll(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The text of the TZLBError that `action` raises; empty when none.
    static QString ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const TZLBError& error) {
            return error.Message();
        }
        return QString();
    }

    QTemporaryDir m_dir;
};
