#pragma once

#include "upgrade/mdb/TcMdbColumn.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// Reads an Access database of the Jet 3 or Jet 4 engine with mdbtools,
// without ever writing it. Values: qint64 for Long, Integer, Byte and
// Counter; double for Double, Single (its shortest decimal form), Currency
// (exact to 4 decimals); bool for Yes/No; QDateTime for dates; QString for
// text and memo (Jet 3 text in the code page the file declares; a text of no
// characters stays one); a null QVariant for a null.
class TcMdbReader
{
public:
    // Raises TcError naming the file when it cannot be read.
    explicit TcMdbReader(const QString& path);
    ~TcMdbReader();
    TcMdbReader(const TcMdbReader&) = delete;
    TcMdbReader& operator=(const TcMdbReader&) = delete;

    bool IsJet3() const;
    // The user tables, system tables left out, in catalogue order.
    QStringList Tables() const;

    using ColumnsVisitor = std::function<void(const QVector<TcMdbColumn>& columns)>;
    using RowVisitor = std::function<void(const QVector<QVariant>& row)>;
    // The table's columns, then each row in file order.
    void Read(const QString& table, const ColumnsVisitor& begin, const RowVisitor& visit);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_path;
};
