/*
 * Fills the view model's two permit lines from the site's bindings joined to their permits. Update
 * clears the six fields and sets both flags from the record count. It then reads at most the first
 * two rows, in the order the query returns them.
 */
#include "calc/permits/TPromplacePermitModel.h"

#include "base/log/TcLogWriter.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

namespace {
QString DateText(const TcQuery& query, const char* field)
{
    const QVariant value = query.GetValue(QString::fromLatin1(field));
    // A null date gives an empty text instead of being formatted, so a permit without an end date
    // shows "С <begin> по ".
    return value.isNull() ? QString() : TcLogWriter::DateText(query.GetDateTime(QString::fromLatin1(field)));
}

void ReadLine(const TcQuery& query, QString& date, QString& number, QString& lifetime)
{
    date = DateText(query, "date");
    number = query.GetString(QStringLiteral("number"));
    lifetime = QStringLiteral("С ") + DateText(query, "date_begin") + QStringLiteral(" по ")
               + DateText(query, "date_end");
}
}

void TPromplacePermitModel::Init()
{
    Clear();
    SecondPermitVisible = false;
    FirstPermitTinted = false;
}

void TPromplacePermitModel::Update(int promId)
{
    TcQuery permits(TcDbHelper::Query(
        QStringLiteral(
            "select [certificate].[id], [certificate].[date], [certificate].[number], "
            "[certificate].[date_begin], [certificate].[date_end] from [cert_mappings] inner join "
            "[certificate] on [certificate].[id] = [cert_mappings].[id_cert] where [cert_mappings].[id_prom] = ")
        + QString::number(promId)));
    Clear();
    // Taken from the recordset before any row is read; with one binding only the first line is
    // filled and the second stays cleared.
    SecondPermitVisible = permits.Recordset().RecordCount() >= 2;
    FirstPermitTinted = permits.Recordset().IsEmpty();
    if (permits.Next())
        ReadLine(permits, FirstPermitDate, FirstPermitNumber, FirstPermitLifetime);
    if (permits.Next())
        ReadLine(permits, SecondPermitDate, SecondPermitNumber, SecondPermitLifetime);
}

void TPromplacePermitModel::Clear()
{
    // Clear leaves both flags alone; Init resets them separately.
    for (QString* field : {&FirstPermitDate, &FirstPermitNumber, &FirstPermitLifetime, &SecondPermitDate,
                           &SecondPermitNumber, &SecondPermitLifetime})
        field->clear();
}
