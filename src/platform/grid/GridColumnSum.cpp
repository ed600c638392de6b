/*
 * Sums a field's numeric values over every row of a data set and renders that sum in the footer's
 * format; Text only formats what Sum returns.
 */
#include "platform/grid/GridColumnSum.h"

#include "base/TcCalcNumber.h"
#include "base/TcDisplayFormat.h"
#include "base/TcFieldValue.h"
#include "platform/data/DataSet.h"

long double GridColumnSum::Sum(const DataSet& dataSet, const QString& field, const QString& format)
{
    const int index = dataSet.FieldIndex(field);
    long double sum = 0.0L;
    // An unknown field gives index -1, so the loop never runs and the sum stays 0.
    for (int row = 0; index >= 0 && row < dataSet.RecordCount(); ++row) {
        const QVariant value = dataSet.Value(row, index);
        if (TcDisplayFormat::IsNumber(value))
            sum += TcFieldValue::AsExtended(value);
    }
    const int decimals = TcDisplayFormat::Decimals(format);
    const long double normalised = TcCalcNumber::M(sum);
    return decimals < 0 ? normalised : TcCalcNumber::Round(normalised, decimals);
}

QString GridColumnSum::Text(const DataSet& dataSet, const QString& field, const QString& format)
{
    return TcDisplayFormat::Number(Sum(dataSet, field, format), format);
}
