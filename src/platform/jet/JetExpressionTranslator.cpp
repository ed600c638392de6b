/*
 * Translates one Jet expression into SQLite text by recursive descent, from the loosest level (Or)
 * down to Primary, each level calling the next tighter one and looping over its own operators.
 * Every level returns a JetExpression whose flags steer the levels above. Conditions are joined
 * through Condition() and turned into -1 / 0 through Value() where a value is needed, while
 * maybeText and isColumn decide whether JETNOCASE is added. The token stream is shared with the
 * statement translator, which reads IN, EXISTS and scalar subqueries from the same position.
 */
#include "platform/jet/JetExpressionTranslator.h"

#include "platform/jet/JetDateText.h"
#include "platform/jet/JetFunctionTranslator.h"
#include "platform/jet/JetSqlText.h"
#include "platform/jet/JetTokenStream.h"
#include "platform/jet/JetTranslator.h"

JetExpressionTranslator::JetExpressionTranslator(JetTokenStream& stream, JetTranslator& statements)
    : m_stream(stream), m_statements(statements)
{
}

JetExpression JetExpressionTranslator::Parse()
{
    return Or();
}

JetExpression JetExpressionTranslator::Or()
{
    JetExpression left = And();
    while (m_stream.TakeWord("or")) {
        const JetExpression right = And();
        // Or and And are left-associative and build unbracketed text, which holds because SQLite
        // also binds AND tighter than OR; bracketed groups come from Parenthesised.
        left = JetExpression{left.Condition() + QStringLiteral(" OR ") + right.Condition(), true};
    }
    return left;
}

JetExpression JetExpressionTranslator::And()
{
    JetExpression left = Not();
    while (m_stream.TakeWord("and")) {
        const JetExpression right = Not();
        left = JetExpression{left.Condition() + QStringLiteral(" AND ") + right.Condition(), true};
    }
    return left;
}

JetExpression JetExpressionTranslator::Not()
{
    // Recursion accepts "NOT NOT x". NOT binds looser than comparisons: "NOT a = b" gives "NOT (a
    // = b)".
    if (!m_stream.TakeWord("not"))
        return Comparison();
    const JetExpression operand = Not();
    return JetExpression{QStringLiteral("NOT (") + operand.Condition() + QLatin1Char(')'), true};
}

bool JetExpressionTranslator::IsComparison(const QString& symbol)
{
    static const QStringList operators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("!="),
                                          QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<="),
                                          QStringLiteral(">=")};
    return operators.contains(symbol);
}

JetExpression JetExpressionTranslator::Comparison()
{
    JetExpression left = Concatenation();
    // The loop allows chains. In "a = b = c" the first result is a condition, so the second
    // comparison uses its Value(), giving "-(a = b) = c".
    for (;;) {
        const JetToken& next = m_stream.Peek();
        if (next.kind == JetToken::Symbol && IsComparison(next.text)) {
            const QString op = m_stream.Take().text;
            left = Compare(left, op == QLatin1String("!=") ? QStringLiteral("<>") : op, Concatenation());
        } else if (m_stream.TakeWord("is")) {
            const bool negated = m_stream.TakeWord("not");
            m_stream.ExpectWord("null");
            left = JetExpression{left.Value() + (negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")),
                                 true};
        } else if (m_stream.PeekWord("not")
                   && (m_stream.PeekWord("like", 1) || m_stream.PeekWord("in", 1) || m_stream.PeekWord("between", 1))) {
            // NOT is consumed only after the lookahead saw LIKE, IN or BETWEEN right behind it; a
            // bare NOT ends the comparison and stays in the stream.
            m_stream.Take();
            if (m_stream.TakeWord("like"))
                left = Like(left, true);
            else if (m_stream.TakeWord("in"))
                left = In(left, true);
            else if (m_stream.TakeWord("between"))
                left = Between(left, true);
        } else if (m_stream.TakeWord("like")) {
            left = Like(left, false);
        } else if (m_stream.TakeWord("in")) {
            left = In(left, false);
        } else if (m_stream.TakeWord("between")) {
            left = Between(left, false);
        } else {
            return left;
        }
    }
}

JetExpression JetExpressionTranslator::Compare(const JetExpression& left, const QString& op, const JetExpression& right)
{
    // A plain column brings its own collation (JETNOCASE for text columns);
    // between two expressions the text order must be stated.
    const bool collate = (left.maybeText || right.maybeText) && !left.isColumn && !right.isColumn;
    // Only the right operand gets COLLATE, which SQLite applies to the whole comparison. "[a] &
    // 'x' = 'AX'" is collated; "[Name] = 'x'" is not, so the column's own collation is used.
    const QString rightSql = collate ? JetSqlText::Collated(right.Value()) : right.Value();
    return JetExpression{left.Value() + QLatin1Char(' ') + op + QLatin1Char(' ') + rightSql, true};
}

JetExpression JetExpressionTranslator::Like(const JetExpression& left, bool negated)
{
    // The pattern is any concatenation and is passed as is; no collation is added here, unlike
    // Compare, IN and BETWEEN.
    const JetExpression pattern = Concatenation();
    const QString op = negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ");
    return JetExpression{left.Value() + op + pattern.Value(), true};
}

QString JetExpressionTranslator::CollatedOperand(const JetExpression& operand)
{
    return operand.maybeText && !operand.isColumn ? JetSqlText::Collated(operand.Value()) : operand.Value();
}

JetExpression JetExpressionTranslator::In(const JetExpression& left, bool negated)
{
    m_stream.ExpectSymbol("(");
    QString list;
    // The list is either a subquery, translated by the statement translator from this same stream,
    // or at least one value. Only the left operand is collated.
    if (m_stream.PeekWord("select")) {
        list = m_statements.Select();
    } else {
        QStringList values;
        do {
            values.append(Concatenation().Value());
        } while (m_stream.TakeSymbol(","));
        list = values.join(QStringLiteral(", "));
    }
    m_stream.ExpectSymbol(")");
    const QString op = negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (");
    return JetExpression{CollatedOperand(left) + op + list + QLatin1Char(')'), true};
}

JetExpression JetExpressionTranslator::Between(const JetExpression& left, bool negated)
{
    const JetExpression low = Concatenation();
    // low and high are read at the concatenation level, so this AND belongs to BETWEEN: "x BETWEEN
    // 1 AND 2 AND y" gives the range test, then a logical AND with y.
    m_stream.ExpectWord("and");
    const JetExpression high = Concatenation();
    const QString op = negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ");
    return JetExpression{CollatedOperand(left) + op + low.Value() + QStringLiteral(" AND ") + high.Value(), true};
}

JetExpression JetExpressionTranslator::Concatenation()
{
    const JetExpression first = Additive();
    // Without "&" the operand passes through with its flags. All parts of a chain go into one
    // call: "a & b & c" becomes "jet_concat(a, b, c)".
    if (!m_stream.PeekSymbol("&"))
        return first;
    QStringList parts{first.Value()};
    while (m_stream.TakeSymbol("&"))
        parts.append(Additive().Value());
    JetExpression joined;
    joined.sql = QStringLiteral("jet_concat(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    joined.maybeText = true;
    return joined;
}

JetExpression JetExpressionTranslator::Binary(const JetExpression& left, const QString& op, const JetExpression& right)
{
    JetExpression e;
    // Flags are cleared, so even "1 + 2" is no longer a numeric literal or a condition.
    e.sql = left.Value() + QLatin1Char(' ') + op + QLatin1Char(' ') + right.Value();
    return e;
}

JetExpression JetExpressionTranslator::Call(const char* function, const JetExpression& left, const JetExpression& right)
{
    JetExpression e;
    e.sql = QLatin1String(function) + QLatin1Char('(') + left.Value() + QStringLiteral(", ") + right.Value()
            + QLatin1Char(')');
    return e;
}

JetExpression JetExpressionTranslator::Additive()
{
    JetExpression left = Modulo();
    for (;;) {
        if (m_stream.TakeSymbol("+"))
            left = Binary(left, QStringLiteral("+"), Modulo());
        else if (m_stream.TakeSymbol("-"))
            left = Binary(left, QStringLiteral("-"), Modulo());
        else
            return left;
    }
}

JetExpression JetExpressionTranslator::Modulo()
{
    JetExpression left = IntegerDivision();
    while (m_stream.TakeWord("mod"))
        left = Call("jet_mod", left, IntegerDivision());
    return left;
}

JetExpression JetExpressionTranslator::IntegerDivision()
{
    JetExpression left = Multiplicative();
    while (m_stream.TakeSymbol("\\"))
        left = Call("jet_idiv", left, Multiplicative());
    return left;
}

JetExpression JetExpressionTranslator::Multiplicative()
{
    JetExpression left = Unary();
    // "*" stays native while "/" goes to jet_div; both bind tighter than "\" and Mod.
    for (;;) {
        if (m_stream.TakeSymbol("*"))
            left = Binary(left, QStringLiteral("*"), Unary());
        else if (m_stream.TakeSymbol("/"))
            left = Call("jet_div", left, Unary());
        else
            return left;
    }
}

JetExpression JetExpressionTranslator::Unary()
{
    // Unary plus is dropped. Negation binds looser than "^": "-2 ^ 2" yields "-(jet_pow(2, 2))".
    if (m_stream.TakeSymbol("+"))
        return Unary();
    if (!m_stream.TakeSymbol("-"))
        return Power();
    const JetExpression operand = Unary();
    JetExpression e;
    e.sql = QStringLiteral("-(") + operand.Value() + QLatin1Char(')');
    e.isNumber = operand.isNumber;
    // A negated numeric literal stays a literal without brackets: "-5" gives "-5" with isNumber
    // set, while "-[x]" gives "-([x])".
    if (operand.isNumber)
        e.sql = QLatin1Char('-') + operand.sql;
    return e;
}

JetExpression JetExpressionTranslator::Power()
{
    JetExpression left = Primary();
    // The exponent is read by Unary, which calls Power again. So "2 ^ -1" is accepted, and "2 ^ 3
    // ^ 2" nests to the right as jet_pow(2, jet_pow(3, 2)).
    while (m_stream.TakeSymbol("^"))
        left = Call("jet_pow", left, Unary());
    return left;
}

JetExpression JetExpressionTranslator::Literal(const QString& sql, bool text)
{
    // Text literals are marked maybeText so comparisons with them get JETNOCASE; the others are
    // marked numeric, which Unary relies on.
    JetExpression e;
    e.sql = sql;
    e.maybeText = text;
    e.isNumber = !text;
    return e;
}

JetExpression JetExpressionTranslator::Primary()
{
    const JetToken& token = m_stream.Peek();
    switch (token.kind) {
    case JetToken::Number:
        return Literal(m_stream.Take().text, false);
    case JetToken::String:
        return Literal(JetSqlText::String(m_stream.Take().text), true);
    case JetToken::Date: {
        // A date literal is checked before its token is taken. It is then written as canonical
        // text in a string literal and so compares as text.
        const QDateTime when = JetDateText::ParseJetLiteral(token.text);
        if (!when.isValid())
            m_stream.Fail(QStringLiteral("Недопустимая дата #%1#").arg(token.text));
        m_stream.Take();
        return Literal(JetSqlText::String(JetDateText::Canonical(when)), true);
    }
    case JetToken::Identifier:
        return ColumnReference();
    case JetToken::Word:
        return WordPrimary();
    case JetToken::Symbol:
        if (token.IsSymbol("("))
            return Parenthesised();
        break;
    case JetToken::End:
        break;
    }
    // End of input, or any symbol other than "(", cannot start an operand.
    m_stream.Unexpected();
}

JetExpression JetExpressionTranslator::Parenthesised()
{
    m_stream.ExpectSymbol("(");
    JetExpression e;
    // A subquery's type is unknown, so it is treated as possible text. Other groups keep their
    // flags, so a bracketed condition still becomes -1 / 0 where a value is needed.
    if (m_stream.PeekWord("select")) {
        e.sql = QLatin1Char('(') + m_statements.Select() + QLatin1Char(')');
        e.maybeText = true;
    } else {
        e = Parse();
        e.sql = QLatin1Char('(') + e.sql + QLatin1Char(')');
    }
    m_stream.ExpectSymbol(")");
    return e;
}

JetExpression JetExpressionTranslator::WordPrimary()
{
    if (m_stream.TakeWord("true"))
        return Literal(QStringLiteral("-1"), false);
    if (m_stream.TakeWord("false"))
        return Literal(QStringLiteral("0"), false);
    if (m_stream.TakeWord("null"))
        return JetExpression{QStringLiteral("NULL")};
    if (m_stream.TakeWord("exists")) {
        m_stream.ExpectSymbol("(");
        const QString subquery = m_statements.Select();
        m_stream.ExpectSymbol(")");
        return JetExpression{QStringLiteral("EXISTS (") + subquery + QLatin1Char(')'), true};
    }
    // true, false, null and exists are tested first. Any other word directly followed by "(" is a
    // function name, and a reserved word is rejected as a column.
    if (m_stream.PeekSymbol("(", 1))
        return FunctionCall(m_stream.Take().text);
    if (JetTokenStream::IsReserved(m_stream.Peek()))
        m_stream.Unexpected();
    return ColumnReference();
}

JetExpression JetExpressionTranslator::ColumnReference()
{
    JetExpression e;
    e.isColumn = true;
    e.sql = JetSqlText::Identifier(m_stream.ExpectName());
    // At most one qualifier is read: "t.c", or "t.*", which sets isStar. The result counts as a
    // column either way.
    if (m_stream.TakeSymbol(".")) {
        if (m_stream.TakeSymbol("*")) {
            e.sql += QStringLiteral(".*");
            e.isStar = true;
        } else {
            e.sql += QLatin1Char('.') + JetSqlText::Identifier(m_stream.ExpectName());
        }
    }
    return e;
}

JetExpression JetExpressionTranslator::FunctionCall(const QString& name)
{
    m_stream.ExpectSymbol("(");
    QVector<JetExpression> args;
    // An empty argument list is allowed. "*" is accepted only as the sole argument, and then only
    // for count in any letter case.
    if (m_stream.TakeSymbol("*")) {
        args.append(JetExpression{QStringLiteral("*")});
    } else if (!m_stream.PeekSymbol(")")) {
        do {
            args.append(Parse());
        } while (m_stream.TakeSymbol(","));
    }
    m_stream.ExpectSymbol(")");
    if (args.size() == 1 && args[0].sql == QLatin1String("*")
        && name.compare(QLatin1String("count"), Qt::CaseInsensitive) != 0)
        m_stream.Fail(QStringLiteral("\"*\" допустимо только в count(*)"));
    return JetFunctionTranslator::Call(name, args, m_stream);
}
