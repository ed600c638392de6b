#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>

// What the air, water and waste summaries of an NV section differ in: their
// texts and the columns of their grid (the rows: TcNvSummaryReads).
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

    TcNvSummaryKind(int num, const char* caption, const char* addSite, const char* siteView, const char* whole,
                    const char* bySite, const char* footerField, QList<ColumnDef> columns);

    int m_num;
    QString m_caption;
    QString m_addSite;
    QString m_siteView;
    QString m_whole;
    QString m_bySite;
    QString m_footerField; // the column under which the footer reads "СУММА:"
    QList<ColumnDef> m_columns;
};
