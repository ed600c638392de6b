#pragma once

#include "platform/jet/JetExpression.h"

class JetTokenStream;
class JetTranslator;

// Recursive-descent translation of one Jet expression, by Jet's operator
// precedence (arithmetic, &, comparison, Not, And, Or). Where Jet and SQLite
// differ it writes the layer's functions: "/" is jet_div (floating point,
// division by zero is an error), "&" is jet_concat, "\" and Mod are jet_idiv
// and jet_mod. Text comparisons between expressions that are not plain
// columns get the JETNOCASE collation. Subqueries go back to the statement
// translator.
class JetExpressionTranslator
{
public:
    JetExpressionTranslator(JetTokenStream& stream, JetTranslator& statements);

    JetExpression Parse();

private:
    JetExpression Or();
    JetExpression And();
    JetExpression Not();
    JetExpression Comparison();
    JetExpression Concatenation();
    JetExpression Additive();
    JetExpression Modulo();
    JetExpression IntegerDivision();
    JetExpression Multiplicative();
    JetExpression Unary();
    JetExpression Power();
    JetExpression Primary();
    JetExpression Parenthesised();
    JetExpression WordPrimary();
    JetExpression ColumnReference();
    JetExpression FunctionCall(const QString& name);
    JetExpression Compare(const JetExpression& left, const QString& op, const JetExpression& right);
    JetExpression Like(const JetExpression& left, bool negated);
    JetExpression In(const JetExpression& left, bool negated);
    JetExpression Between(const JetExpression& left, bool negated);
    JetExpression Literal(const QString& sql, bool text);
    static JetExpression Binary(const JetExpression& left, const QString& op, const JetExpression& right);
    static JetExpression Call(const char* function, const JetExpression& left, const JetExpression& right);
    // The left side of IN / BETWEEN, collated when it is a text expression.
    static QString CollatedOperand(const JetExpression& operand);
    static bool IsComparison(const QString& symbol);

    JetTokenStream& m_stream;
    JetTranslator& m_statements;
};
