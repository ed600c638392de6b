/*
 * Reads quarters and their OKTMO sections from the data database. Quarters maps each stored
 * quarter text back to its number through TcCreatePeriod::QuarterText. Header copies the stored
 * header columns into a Card. The two Open methods close a DataSet, give it the sections statement
 * built by SectionsSelect, and open it again.
 */
#include "ops/period/TcQuarterReads.h"

#include "calc/hierarchy/TcCreatePeriod.h"
#include "platform/data/DataSet.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <algorithm>

QList<int> TcQuarterReads::Quarters(int yearId)
{
    const std::unique_ptr<TcQuery> rows = TcStorage::Query(
        QStringLiteral("select [quarter] from [quarter] where [quarter].[id_year] = ") + QString::number(yearId));
    QList<int> present;
    while (rows->Next()) {
        const QString text = rows->GetString(QStringLiteral("quarter"));
        // Each stored text is compared with the text of every number 1..4. A text that matches
        // none is skipped, and a quarter stored twice is listed once.
        for (int quarter = 1; quarter <= 4; ++quarter)
            if (text == TcCreatePeriod::QuarterText(quarter) && !present.contains(quarter))
                present.append(quarter);
    }
    // The statement has no order, so the numbers are sorted; for example, stored '3 кв', '1 кв',
    // '3 кв' give 1, 3.
    std::sort(present.begin(), present.end());
    return present;
}

TcQuarterReads::Card TcQuarterReads::Header(int quarterId)
{
    const std::unique_ptr<TcQuery> row = TcStorage::Query(
        QStringLiteral("select [pages], [director], [date_dir], [gl_buh], [date_gl_buh], "
                       "[perv_corr], [num_corr], [id_org] from [quarter] where [id_quarter] = ")
        + QString::number(quarterId));
    // Dates and numbers stay as the stored text; only perv_corr and id_org are converted.
    Card card;
    card.pages = row->GetString(QStringLiteral("pages"));
    card.director = row->GetString(QStringLiteral("director"));
    card.directorDate = row->GetString(QStringLiteral("date_dir"));
    card.booker = row->GetString(QStringLiteral("gl_buh"));
    card.bookerDate = row->GetString(QStringLiteral("date_gl_buh"));
    card.corrective = row->GetBoolean(QStringLiteral("perv_corr"));
    card.correctionNumber = row->GetString(QStringLiteral("num_corr"));
    card.orgId = row->GetInteger(QStringLiteral("id_org"));
    return card;
}

QString TcQuarterReads::SectionsSelect()
{
    // One column list serves both Open methods, so the grid gets the same columns for all sections
    // or for one quarter.
    return QStringLiteral("select [kbk], [oktmo], [sum_noprivelege], [pdv], [vsv], [slv], [pay_transport], [pds], "
                          "[vss], [sls], [garbage_lim], [garbage_overlim], [privelege_mp], [privelege_scb], "
                          "[privelege_sewage], [total] from [object]");
}

void TcQuarterReads::OpenAllSections(DataSet& sections)
{
    // The set is closed before its command text changes, then reopened on the new statement.
    sections.Close();
    sections.SetCommandText(SectionsSelect());
    // Only this open sets the connection; OpenSections keeps whatever connection the set already
    // has.
    sections.SetConnection(nullptr); // the data connection
    sections.Open();
}

void TcQuarterReads::OpenSections(DataSet& sections, int quarterId)
{
    sections.Close();
    // The quarter filter and the ascending OKTMO order are appended to the shared select.
    sections.SetCommandText(SectionsSelect() + QStringLiteral(" where [id_quarter] = ") + QString::number(quarterId)
                            + QStringLiteral(" order by [oktmo] asc"));
    sections.Open();
}
