/*
 * Changes quarters of the data database, each change inside TcDataTransaction::Run. Create and
 * Remove go to the hierarchy helpers. SaveHeader turns the header's optional numbers and dates
 * into text with NumberText and DateText, then issues one to three updates of the same row through
 * TcUpdateSet. RecountSections hands the quarter to TcRecount.
 */
#include "ops/period/TcQuarterOps.h"

#include "calc/hierarchy/TcCreatePeriod.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "calc/recount/TcRecount.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

int TcQuarterOps::Create(int yearId, int quarter)
{
    int id = 0;
    TcDataTransaction::Run([&] { id = TcCreatePeriod::CreateQuarter(yearId, quarter); });
    return id;
}

void TcQuarterOps::Remove(int quarterId)
{
    TcDataTransaction::Run([&] { TcRemove::Remove(quarterId, TcNodeLevel::Quarter); });
}

QString TcQuarterOps::DateText(const QDate& date)
{
    // A valid date becomes day.month.year with a two-digit day and month. An invalid or null QDate
    // becomes TcUpdateSet::EmptyDateMask, the text AddNullableDate is given for a NULL.
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : TcUpdateSet::EmptyDateMask;
}

QString TcQuarterOps::NumberText(const std::optional<int>& number)
{
    // An absent number becomes an empty text, the form AddNullableInt is given for NULL; 12
    // becomes "12".
    return number ? QString::number(*number) : QString();
}

void TcQuarterOps::SaveHeader(int quarterId, const Header& header)
{
    const QString where = QStringLiteral(" where [id_quarter] = ") + QString::number(quarterId);
    // Every update targets the same quarter row through the shared where clause.
    const auto update = [&](const TcUpdateSet& set) {
        TcStorage::Exec(QStringLiteral("update [quarter] set ") + set.GetSetString() + where);
    };
    TcDataTransaction::Run([&] {
        TcUpdateSet main;
        main.AddNullableInt(QStringLiteral("pages"), NumberText(header.pages));
        main.Add(QStringLiteral("director"), header.director);
        main.AddNullableDate(QStringLiteral("date_dir"), DateText(header.directorDate));
        main.Add(QStringLiteral("perv_corr"), header.corrective);
        // The main columns are always written, perv_corr included, so turning a report back to
        // primary is stored.
        update(main);
        // num_corr goes into a separate update only for a corrective report, so a primary one
        // leaves the stored number as it was.
        if (header.corrective) {
            TcUpdateSet number;
            number.AddNullableInt(QStringLiteral("num_corr"), NumberText(header.correctionNumber));
            update(number);
        }
        // Without an accountant, gl_buh and date_gl_buh are not touched.
        if (header.withBooker) {
            TcUpdateSet booker;
            booker.Add(QStringLiteral("gl_buh"), header.booker);
            booker.AddNullableDate(QStringLiteral("date_gl_buh"), DateText(header.bookerDate));
            update(booker);
        }
    });
}

void TcQuarterOps::RecountSections(int quarterId)
{
    TcDataTransaction::Run([&] { TcRecount::QuarterSections(quarterId); });
}
