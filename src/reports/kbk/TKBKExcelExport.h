#pragma once

#include "reports/TXMLExport.h"
#include "reports/kbk/TcSheetFiller.h"

#include <QStringList>

#include <functional>

// The КБК summary of one quarter: a copy of the workbook template
// "templates/КБК" (an Office Open XML workbook without extension) whose last
// worksheet gets one row per OKTMO section from row 6 on (the amounts as
// numbers in the format "0.00", added to the workbook's styles), saved as
// "КБК <INN>-<KPP>.xlsx" in the quarter folder. The template is looked for
// in the working directory and then beside the executable. The workbook is
// filled in memory and replaces the previous one in one rename.
//
// Write lets errors through, for the quarter panel that runs it on the main
// thread; Perform (the exporters' common entry) logs them instead. The
// finished workbook is handed to the opener, if one is given: the GUI opens
// it with the desktop's default application, tests and the command line
// give none.
class TKBKExcelExport : public TXMLExport
{
    Q_OBJECT

public:
    using Opener = std::function<void(const QString& path)>;

    explicit TKBKExcelExport(int quarterId, Opener opener = {});

    void Write();
    void Perform() override;
    QString GetDirectory() const override { return _quarterDirectory; }
    QString Check() override { return QString(); }
    QString GetTargetPath() const override { return _targetFileName; }

    // The first template found in the template folders; throws TcError
    // naming every place looked at when there is none.
    static QString TemplatePath();
    // The folders that hold "templates/КБК": the working directory, then
    // the executable's folder, unless others are set (empty: those two).
    static QStringList TemplateFolders();
    static void SetTemplateFolders(const QStringList& folders);

    // An amount rounded to kopecks as a cell value: "0.00", with a point.
    static QString Amount(double value);

private:
    QList<TcSheetFiller::Row> SectionRows(int amountStyle) const;

    Opener _opener;
    QString _targetFileName;
};
