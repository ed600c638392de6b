#pragma once

#include <QString>

// A translated expression with what the translator knows about it.
struct JetExpression
{
    QString sql;
    bool isCondition = false; // SQLite truth value 1 / 0 (Jet shows -1 / 0)
    bool isColumn = false;    // a plain column: its own collation applies
    bool isNumber = false;    // a numeric literal
    bool maybeText = false;   // may yield text: compare with JETNOCASE
    bool isStar = false;      // [t].* in a select list

    // The expression where Jet wants a value: a condition becomes -1 / 0.
    QString Value() const { return isCondition ? QStringLiteral("-(") + sql + QLatin1Char(')') : sql; }
    // The expression used as a condition: a -1 / 0 value already works.
    const QString& Condition() const { return sql; }
};
