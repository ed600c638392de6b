#pragma once

#include "reports/TXMLExport.h"

class TcXlsxBook;

// The calculation of one quarter for printing: an Office Open XML workbook
// "Расчет <INN>-<KPP>-<year>-<q> кв.xlsx" in the quarter folder with a title
// sheet, a sheet per OKTMO section (the declaration lines) and a sheet per
// kind of negative impact (the rows of every site with their totals). The
// section totals are recounted first, in the transaction the workbook is
// read in. The workbook is made in a temporary folder beside it
// (TcReportTarget: exports of one workbook take turns, and what a killed one
// left is removed), checked whole and put over the previous one in one
// rename. The memory it takes does not grow with the rows (TcXlsxBook). With the setting "enable_excel_okato" at "1" the OKATO
// code stands wherever an OKTMO code would.
class TcPrintExport : public TXMLExport
{
    Q_OBJECT

public:
    explicit TcPrintExport(int quarterId);

    void Perform() override;
    QString GetDirectory() const override { return _quarterDirectory; }
    QString Check() override { return QString(); }
    QString GetTargetPath() const override { return _targetFileName; }

    // "Расчет <INN>-<KPP>-<year>-<q> кв.xlsx".
    static QString FileName(const QString& inn, const QString& kpp, int year, int quarter);
    static bool OkatoWanted();

private:
    // The workbook at path, its library's temporary files in folder.
    void Build(const QString& path, const QString& folder);
    void Publish(const QString& built);
    void WriteSheets(TcXlsxBook& book);

    QString _targetFileName;
};
