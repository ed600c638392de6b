#pragma once

#include "reports/TXMLExport.h"

#include <QString>

class TcFileStream;

// The federal-portal report of one quarter: one XML file
// "РСЧ <INN>-<KPP>-<year>-<q> кв<suffix>.xml" in the quarter folder, the
// suffix "-0" for a primary report and "-1-<n>" for correction n. Perform
// recounts the quarter's OKTMO sections and writes the document as it is
// made into a file beside the report, which it moves over the report in one
// rename once the reading transaction has ended well, so an export that
// fails leaves the previous report as it was. The progress within its one
// step follows the substance rows written (OnStepProgress).
class TcAdicomXMLExport : public TXMLExport
{
    Q_OBJECT

public:
    explicit TcAdicomXMLExport(int quarterId);

    void Perform() override;
    QString GetDirectory() const override;
    QString Check() override;
    QString Warning() override;
    QString GetTargetPath() const override { return _targetFileName; }

    // The local time as yyyy-mm-ddThh:mm:ssZ, with no conversion to UTC.
    static QString ExpDate(const QDateTime& local);

private:
    // The agency of "not determined", the one a migration gives when it
    // finds none.
    static constexpr int kAgencyUnknown = 36;

    QString CheckAgency() const;
    QString FileName() const;
    void Build(TcFileStream& file);
    qint64 QuarterRows() const;

    QString _targetFileName;
};
