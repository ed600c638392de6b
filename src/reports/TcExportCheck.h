#pragma once

#include <QString>

class TQuarterModel;

// The checks made before an export is started, shared by the export dialog
// and the command line. Each gives the message to show the user as a
// warning, or an empty text when the export may go on. The exporter's own
// Check comes after these, once the exporter exists.
class TcExportCheck
{
public:
    // The organisation has at least one quarter; else NoQuartersMessage.
    static bool HasQuarters(int orgId);
    static QString NoQuartersMessage();

    // A year and a quarter have been chosen.
    static QString CheckPeriod(bool hasYear, bool hasQuarter);
    // At least one OKTMO section of the quarter has an NV section.
    static QString CheckCalculation(TQuarterModel& quarter);
    static bool HasCalculation(int quarterId);
    // The organisation's ИНН is digits and its КПП digits or empty: both
    // become part of the report's file and folder names.
    static QString CheckCodes(const QString& inn, const QString& kpp);
    static QString CheckCodes(TQuarterModel& quarter);
};
