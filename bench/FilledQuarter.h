#pragma once

// The quarter of QuarterFill in a temporary folder of its own with the
// reference database of the build beside it, recounted, the reports written
// below the same folder; kept while the benchmarks of that size run.
//
// With TUNDRAVIS_BENCH_KEEP set to a folder, the filled data and reference
// databases are copied there, for runs of the command line under a memory
// probe (recount --quarter 1, export --quarter 1 --format F).

#include "QuarterFill.h"
#include "calc/recount/TcRecount.h"
#include "model/schema/TcDataSchema.h"
#include "platform/jet/JetDatabase.h"
#include "reports/TXMLExport.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

class FilledQuarter
{
public:
    explicit FilledQuarter(int rowsPerKind) : m_rowsPerKind(rowsPerKind)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString folder = m_dir.path();
        if (!QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/") + TcDbHelper::ReferenceFileName(),
                         QDir(folder).filePath(TcDbHelper::ReferenceFileName())))
            throw std::runtime_error("the reference database of the build is missing");
        TcDbHelper::SetDatabaseFolder(folder);
        // The shared connection opens only a file that exists.
        QFile data(QDir(folder).filePath(TcDbHelper::DataFileName()));
        if (!data.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the data database");
        data.close();
        TcDataSchema::Create(*TcDbHelper::GetConnection());
        sqlite3* handle = TcDbHelper::GetConnection()->Handle();
        QuarterFill::Fill(handle, rowsPerKind);
        QuarterFill::AddReportFields(handle, QDir(folder).filePath(TcDbHelper::ReferenceFileName()).toStdString());
        TcStorage::Init();
        TcRecount::Recount(QuarterFill::kQuarter, 2);
        TXMLExport::SetBaseFolder(folder);
        Keep();
    }

    ~FilledQuarter()
    {
        TXMLExport::SetBaseFolder(QString());
        TcStorage::Free();
        TcDbHelper::SetDatabaseFolder(QString());
    }

    int RowsPerKind() const { return m_rowsPerKind; }
    // The folder of both databases and of the reports.
    QString Folder() const { return m_dir.path(); }

private:
    void Keep() const
    {
        const QString keep = qEnvironmentVariable("TUNDRAVIS_BENCH_KEEP");
        if (keep.isEmpty())
            return;
        const QString target = QDir(keep).filePath(QString::number(4 * m_rowsPerKind));
        QDir().mkpath(target);
        for (const QString& name : {TcDbHelper::DataFileName(), TcDbHelper::ReferenceFileName()}) {
            QFile::remove(QDir(target).filePath(name));
            QFile::copy(QDir(m_dir.path()).filePath(name), QDir(target).filePath(name));
        }
    }

    QTemporaryDir m_dir;
    int m_rowsPerKind;
};
