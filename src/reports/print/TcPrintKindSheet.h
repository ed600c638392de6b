#pragma once

#include "reports/print/TcPrintKind.h"

#include <QList>
#include <QString>

#include <vector>

class TcPrintSetup;
class TcPrintTitleLayout;
class TcXlsxBook;
class TcQuery;
struct lxw_worksheet;

// The sheet of one kind of negative impact: the caption, the column titles
// of the site view on as many rows as their levels, then for each site (for
// transport: each NV section) of the quarter a heading with its OKTMO code,
// name and address, its rows and its totals, and at the end the totals of
// the kind. Totals are SUBTOTAL formulas, so the sheet sums what it shows;
// their cached values are the program's sums (extended precision,
// normalised, amounts rounded to the kopeck).
class TcPrintKindSheet
{
public:
    // With `okato` the OKATO code stands where the OKTMO code would.
    TcPrintKindSheet(TcXlsxBook& book, const TcPrintKind& kind, bool okato);

    void Write(int quarterId, const TcPrintSetup& setup);

private:
    struct Group
    {
        int id = 0;
        QString heading;
    };
    // Sums of the summed columns, by column index.
    using Sums = std::vector<long double>;

    QList<Group> Groups(int quarterId) const;
    QList<Group> SectionGroups(int sectionId, const QString& code, const QString& region) const;
    void WriteColumns();
    void WriteColumnTitles();
    std::vector<double> TitleHeights(const TcPrintTitleLayout& layout) const;
    void WriteGroup(const Group& group);
    void WriteRow(const TcQuery& query, Sums& sums);
    void WriteTotals(const QString& label, int firstRow, int lastRow, const Sums& sums);
    double Total(const TcPrintColumn& column, long double sum) const;
    QString RowsQuery(int groupId) const;

    TcXlsxBook& m_book;
    const TcPrintKind& m_kind;
    bool m_okato;
    lxw_worksheet* m_sheet = nullptr;
    int m_row = 0;
    Sums m_kindSums;
};
