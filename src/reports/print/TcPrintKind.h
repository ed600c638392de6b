#pragma once

#include <QList>
#include <QString>

// One column of a site table of the printed calculation: the title levels
// separated by "|" (the last one the column number of the official form), the
// source column, the width in characters and how the value is written.
struct TcPrintColumn
{
    enum Value {
        Text,   // as text
        Number, // a mass or coefficient, with the decimals it has
        Money,  // an amount, "0.00"
    };
    QString title;
    QString field;
    double width = 8;
    Value value = Text;
    bool sum = false; // the site and section totals sum it
};

// One kind of negative impact as the printed calculation lists it: its sheet,
// its caption, the row table and the columns of the site view. Transport has
// no sites: its rows belong to the NV section itself.
struct TcPrintKind
{
    int num = 0; // [type_nv].[num]
    QString sheet;
    QString caption;
    QString table;
    bool hasSites = true;
    QList<TcPrintColumn> columns;
    // The column under which "СУММА:" stands on a totals row: the name.
    int labelColumn = 1;

    // Air, transport, water and waste, in the order of their sheets.
    static const QList<TcPrintKind>& All();
};
