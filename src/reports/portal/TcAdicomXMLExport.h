#pragma once

#include "reports/TXMLExport.h"

#include <QByteArray>
#include <QString>

// The federal-portal report of one quarter: one XML file
// "РСЧ <INN>-<KPP>-<year>-<q> кв<suffix>.xml" in the quarter folder, the
// suffix "-0" for a primary report and "-1-<n>" for correction n. Perform
// recounts the quarter's OKTMO sections, builds the document in memory and
// writes it beside the file, then moves it over the file in one rename, so
// an export that fails leaves the previous report as it was.
class TcAdicomXMLExport : public TXMLExport
{
    Q_OBJECT

public:
    explicit TcAdicomXMLExport(int quarterId);

    void Perform() override;
    QString GetDirectory() const override;
    QString Check() override;
    QString GetTargetPath() const override { return _targetFileName; }

    // The local time as yyyy-mm-ddThh:mm:ssZ, with no conversion to UTC.
    static QString ExpDate(const QDateTime& local);

private:
    QString FileName() const;
    QByteArray Build();
    void Save(const QByteArray& xml);

    QString _targetFileName;
};
