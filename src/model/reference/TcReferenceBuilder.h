#pragma once

#include "model/reference/TcCsvReader.h"
#include "model/reference/TcReferenceLayout.h"

#include <QString>

class JetDatabase;

// Creates the reference database "objects.dll" from its sources: the layout
// file "layout.csv" describing every table, and beside it the folder "tables"
// with one CSV file per table (UTF-8, a header line of column names exactly as
// in the database). A table without a file stays empty; a file without a
// table, an unknown column or a value that does not suit its column raises
// TcError naming the file and line.
//
// The database is written into a temporary file in one transaction and then
// put in place of the target, so a failed build never leaves a half-filled
// file behind.
class TcReferenceBuilder
{
public:
    explicit TcReferenceBuilder(const QString& sourceDir);

    // Builds the database at targetPath, replacing what is there.
    void Build(const QString& targetPath) const;

    static QString LayoutFileName() { return QStringLiteral("layout.csv"); }
    static QString TablesDirName() { return QStringLiteral("tables"); }

private:
    QString TablePath(const QString& table) const;
    void CheckTableFiles() const;
    void Fill(JetDatabase& db) const;
    void FillTable(JetDatabase& db, const TcReferenceTable& table) const;
    static QVector<const TcReferenceColumn*> FileColumns(const TcReferenceTable& table, const TcCsvReader& csv);
    static QString Values(const QVector<const TcReferenceColumn*>& columns, const TcCsvReader& csv,
                          const TcCsvReader::Record& record);
    static void Replace(const QString& tempPath, const QString& targetPath);

    QString m_sourceDir;
    TcReferenceLayout m_layout;
};
