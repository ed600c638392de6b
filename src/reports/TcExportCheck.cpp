/*
 * Runs the checks made before an export. The counting checks query the data database through
 * TcStorage. The message checks return a Russian text for the user, or an empty string when the
 * check passes. The quarter overload of CheckCodes follows the quarter to its year and
 * organisation and applies the text check to their ИНН and КПП.
 */
#include "reports/TcExportCheck.h"

#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "model/TYearModel.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <algorithm>

bool TcExportCheck::HasQuarters(int orgId)
{
    // Any count above zero gives true. An organisation with no quarter rows gives 0, and so false.
    return TcStorage::Scalar(QStringLiteral("cnt"),
                             QStringLiteral("SELECT count(*) as cnt FROM [quarter] WHERE [id_org] = ")
                                 + QString::number(orgId))
               .toInt()
           > 0;
}

QString TcExportCheck::NoQuartersMessage()
{
    return QStringLiteral("Вы не создали ни одного расчета.");
}

QString TcExportCheck::CheckPeriod(bool hasYear, bool hasQuarter)
{
    if (hasYear && hasQuarter)
        return QString();
    return QStringLiteral("Не хватает данных для отчета. Проверьте правильность ввода года и квартала.");
}

QString TcExportCheck::CheckCalculation(TQuarterModel& quarter)
{
    if (HasCalculation(quarter.Id))
        return QString();
    return QStringLiteral("В расчете за %1 квартал %2 года отсутствуют данные.")
        .arg(quarter.Quarter)
        .arg(quarter.GetYearInstance()->Year);
}

// Returns at the first section that has at least one type_nv row, so one filled section is enough.
// A quarter with no sections, or with only empty ones, gives false. The order by okato only sets
// the order in which the sections are tried.
bool TcExportCheck::HasCalculation(int quarterId)
{
    const std::unique_ptr<TcQuery> sections = TcStorage::Query(
        QStringLiteral("select [id_object] from [object] where [id_quarter] = ") + QString::number(quarterId)
        + QStringLiteral(" order by [okato]"));
    while (sections->Next()) {
        const QVariant count = TcStorage::Scalar(
            QStringLiteral("cnt"), QStringLiteral("select count(*) as cnt from [type_nv] where [id_object] = ")
                                       + QString::number(sections->GetInteger(QStringLiteral("id_object"))));
        if (count.toInt() > 0)
            return true;
    }
    return false;
}

namespace {
// Only ASCII 0–9 count as digits. An empty text gives true, because all_of over no characters
// holds.
bool Digits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
}

QString TcExportCheck::CheckCodes(const QString& inn, const QString& kpp)
{
    // The emptiness test is what rejects an empty ИНН. An empty КПП passes the next test, and
    // "77A1" fails either test.
    if (inn.isEmpty() || !Digits(inn))
        return QStringLiteral("ИНН организации «%1» должен состоять из цифр. Исправьте его в данных по организации.")
            .arg(inn);
    if (!Digits(kpp))
        return QStringLiteral("КПП организации «%1» должен состоять из цифр. Исправьте его в данных по организации.")
            .arg(kpp);
    return QString();
}

QString TcExportCheck::CheckCodes(TQuarterModel& quarter)
{
    const TOrgModel* org = quarter.GetYearInstance()->GetOrgInstance();
    return CheckCodes(org->Inn, org->Kpp);
}
