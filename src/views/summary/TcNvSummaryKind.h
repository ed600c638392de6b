#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>

// What the air, water and waste summaries of an NV section differ in: their
// texts, their row table and statement, and the columns of their grid.
class TcNvSummaryKind
{
public:
    // The kind of an NV section number (1 air, 3 water, 4 waste; any other
    // number reads as air).
    static const TcNvSummaryKind& Of(int num);

    int Num() const { return m_num; }
    const QString& Caption() const { return m_caption; }
    const QString& AddSiteCaption() const { return m_addSite; }
    // The two grouping choices stored in type_nv (air and water); empty for waste.
    const QString& WholeChoice() const { return m_whole; }
    const QString& BySiteChoice() const { return m_bySite; }
    bool StoresGrouping() const { return !m_whole.isEmpty(); }
    // "В таблице раздела ... Для ввода данных перейдите в раздел ..."
    QString ViewOnlyText() const;
    // The grid's name for screen readers.
    QString GridName() const;

    // The rows of an NV section, numbered within each site (grouped) or
    // through the whole section.
    QString Statement(int nvId, bool grouped) const;
    QList<GridColumn> Columns() const;

    // The number column's width by mode.
    static constexpr int kGroupedNumberWidth = 22;
    static constexpr int kWholeNumberWidth = 40;

private:
    // Plain; summed in the footer; summed and shown as money ("0.00"); hidden.
    enum class Shown { Plain, Sum, Money, Hidden };
    struct ColumnDef
    {
        const char* title;
        const char* field;
        int width;
        Shown shown;
    };

    TcNvSummaryKind(int num, const char* caption, const char* table, const char* alias, const char* addSite,
                    const char* siteView, const char* whole, const char* bySite, const char* selectList,
                    const char* orderBy, const char* footerField, QList<ColumnDef> columns);

    QString CountOwnSite(const QString& n) const;
    QString CountSmallerSites(const QString& n) const;

    int m_num;
    QString m_caption;
    QString m_table;
    QString m_alias; // "atm": the row table is atm1 in the counts, atm2 in the rows
    QString m_addSite;
    QString m_siteView;
    QString m_whole;
    QString m_bySite;
    QString m_selectList;
    QString m_orderBy;
    QString m_footerField; // the column under which the footer reads "СУММА:"
    QList<ColumnDef> m_columns;
};
