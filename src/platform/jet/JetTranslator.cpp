/*
 * Parses one Jet statement from the token stream and returns the equivalent SQLite text. Each
 * grammar rule has its own method, which consumes exactly its part of the stream and returns a
 * string fragment; callers concatenate these in statement order. Expressions go to m_expressions,
 * which reads the same stream and is given this translator; its public Select also serves
 * subqueries. Translate runs Statement and then requires the end of input.
 */
#include "platform/jet/JetTranslator.h"

#include "platform/jet/JetSqlText.h"

// m_stream is declared before m_expressions, so it is built first and can be handed to it.
JetTranslator::JetTranslator(const QString& jetSql) : m_stream(jetSql), m_expressions(m_stream, *this)
{
}

QString JetTranslator::Translate(const QString& jetSql)
{
    JetTranslator translator(jetSql);
    const QString sql = translator.Statement();
    // Stray tokens after a complete statement fail here instead of being dropped silently.
    translator.m_stream.ExpectEnd();
    return sql;
}

QString JetTranslator::Statement()
{
    if (m_stream.PeekWord("select"))
        return Select();
    if (m_stream.PeekWord("insert"))
        return Insert();
    if (m_stream.PeekWord("update"))
        return Update();
    if (m_stream.PeekWord("delete"))
        return Delete();
    m_stream.Fail(QStringLiteral("Инструкция не поддерживается"));
}

QString JetTranslator::Condition()
{
    // Condition serves WHERE, HAVING and ON; Value serves SET and VALUES items.
    return m_expressions.Parse().Condition();
}

QString JetTranslator::Value()
{
    return m_expressions.Parse().Value();
}

// ---- SELECT

QString JetTranslator::Select()
{
    // operators[i - 1] joins cores[i - 1] to cores[i], so the list always holds one entry fewer
    // than cores.
    QVector<SelectCore> cores{Core()};
    QStringList operators;
    while (m_stream.TakeWord("union")) {
        operators.append(m_stream.TakeWord("all") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION "));
        cores.append(Core());
    }
    const bool compound = cores.size() > 1;
    // ORDER BY is read once, after all cores, so in a compound SELECT it orders the whole result.
    const QString orderBy = m_stream.PeekWord("order") ? OrderBy(compound) : QString();
    // A single core puts its TOP last, as LIMIT after ORDER BY: SELECT TOP 5 a FROM t ORDER BY a
    // becomes SELECT a FROM t ORDER BY a LIMIT 5.
    if (!compound)
        return cores[0].sql + orderBy + (cores[0].top.isEmpty() ? QString() : QStringLiteral(" LIMIT ") + cores[0].top);
    QString sql;
    for (int i = 0; i < cores.size(); ++i) {
        if (i > 0)
            sql += operators[i - 1];
        const SelectCore& core = cores[i];
        // SQLite allows LIMIT only at the end of a compound, so each core with TOP is wrapped
        // instead. SELECT TOP 2 a FROM t UNION SELECT b FROM u becomes SELECT * FROM (SELECT a
        // FROM t LIMIT 2) UNION SELECT b FROM u.
        sql += core.top.isEmpty() ? core.sql
                                  : QStringLiteral("SELECT * FROM (") + core.sql + QStringLiteral(" LIMIT ") + core.top
                                        + QLatin1Char(')');
    }
    return sql + orderBy;
}

JetTranslator::SelectCore JetTranslator::Core()
{
    m_stream.ExpectWord("select");
    SelectCore core;
    bool distinct = false;
    // DISTINCT, TOP and ALL may come in any order and may repeat. A later TOP replaces an earlier
    // one.
    for (;;) {
        if (m_stream.TakeWord("distinct"))
            distinct = true;
        else if (m_stream.PeekWord("top"))
            core.top = Top();
        else if (!m_stream.TakeWord("all"))
            break;
    }
    if (m_stream.PeekWord("distinctrow"))
        m_stream.Fail(QStringLiteral("DISTINCTROW не поддерживается"));
    QStringList items;
    do {
        items.append(SelectItem());
    } while (m_stream.TakeSymbol(","));
    core.sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString())
               + items.join(QStringLiteral(", "));
    // FROM is optional, so SELECT 1 stays SELECT 1.
    if (m_stream.TakeWord("from"))
        core.sql += QStringLiteral(" FROM ") + JoinSource();
    if (m_stream.TakeWord("where"))
        core.sql += QStringLiteral(" WHERE ") + Condition();
    if (m_stream.TakeWord("group")) {
        m_stream.ExpectWord("by");
        // Group keys get the same collation of non-column text expressions as select items.
        core.sql += QStringLiteral(" GROUP BY ") + ExpressionList(true);
    }
    if (m_stream.TakeWord("having"))
        core.sql += QStringLiteral(" HAVING ") + Condition();
    return core;
}

QString JetTranslator::Top()
{
    m_stream.ExpectWord("top");
    // The count must be a number token that parses as an unsigned integer. TOP 10 passes. TOP 1.5
    // fails. TOP -1 fails because its first token is the symbol "-".
    const JetToken count = m_stream.Take();
    bool whole = false;
    count.text.toUInt(&whole);
    if (count.kind != JetToken::Number || !whole)
        m_stream.Fail(QStringLiteral("После TOP ожидалось число записей"));
    if (m_stream.PeekWord("percent"))
        m_stream.Fail(QStringLiteral("TOP ... PERCENT не поддерживается"));
    return count.text;
}

QString JetTranslator::SelectItem()
{
    if (m_stream.TakeSymbol("*"))
        return QStringLiteral("*");
    const JetExpression item = m_expressions.Parse();
    // A t.* item is returned as the parser rendered it, with no collation and no alias read after
    // it.
    if (item.isStar)
        return item.sql;
    // Text expressions carry the text order into DISTINCT, UNION and ORDER BY.
    QString sql = item.maybeText && !item.isColumn ? JetSqlText::Collated(item.Value()) : item.Value();
    // An alias may follow AS as a name or a quoted string, or stand bare when a name comes next:
    // SELECT a b gives a AS b, the alias passed through Identifier.
    if (m_stream.TakeWord("as")) {
        const JetToken alias = m_stream.Take();
        if (!alias.IsName() && alias.kind != JetToken::String)
            m_stream.Fail(QStringLiteral("После AS ожидалось имя"));
        sql += QStringLiteral(" AS ") + JetSqlText::Identifier(alias.text);
    } else if (m_stream.PeekName()) {
        sql += QStringLiteral(" AS ") + JetSqlText::Identifier(m_stream.Take().text);
    }
    return sql;
}

QString JetTranslator::ExpressionList(bool collateText)
{
    QStringList items;
    do {
        const JetExpression e = m_expressions.Parse();
        items.append(collateText && e.maybeText && !e.isColumn ? JetSqlText::Collated(e.Value()) : e.Value());
    } while (m_stream.TakeSymbol(","));
    return items.join(QStringLiteral(", "));
}

QString JetTranslator::OrderBy(bool compound)
{
    m_stream.ExpectWord("order");
    m_stream.ExpectWord("by");
    QStringList items;
    do {
        const JetExpression e = m_expressions.Parse();
        QString sql = e.maybeText && !e.isColumn ? JetSqlText::Collated(e.Value()) : e.Value();
        // A compound SELECT orders by its result columns, named without table.
        const int separator = sql.lastIndexOf(QStringLiteral("\".\""));
        if (compound && e.isColumn && separator >= 0)
            sql = sql.mid(separator + 2);
        if (m_stream.TakeWord("desc"))
            sql += QStringLiteral(" DESC");
        else if (m_stream.TakeWord("asc"))
            sql += QStringLiteral(" ASC");
        items.append(sql);
    } while (m_stream.TakeSymbol(","));
    return QStringLiteral(" ORDER BY ") + items.join(QStringLiteral(", "));
}

QString JetTranslator::JoinSource()
{
    QString sql = TablePrimary();
    for (;;) {
        // Comma lists and explicit joins may mix in any order and are appended left to right. The
        // loop ends at the first token that is neither a comma nor a join keyword.
        if (m_stream.TakeSymbol(",")) {
            sql += QStringLiteral(", ") + TablePrimary();
            continue;
        }
        const QString kind = JoinKind();
        if (kind.isEmpty())
            return sql;
        const QString table = TablePrimary();
        m_stream.ExpectWord("on");
        sql += QLatin1Char(' ') + kind + QLatin1Char(' ') + table + QStringLiteral(" ON ") + Condition();
    }
}

QString JetTranslator::JoinKind()
{
    QString kind;
    if (m_stream.TakeWord("inner")) {
        kind = QStringLiteral("INNER JOIN");
    } else if (m_stream.TakeWord("left")) {
        // OUTER is optional after LEFT and RIGHT and is dropped from the output.
        m_stream.TakeWord("outer");
        kind = QStringLiteral("LEFT JOIN");
    } else if (m_stream.TakeWord("right")) {
        m_stream.TakeWord("outer");
        kind = QStringLiteral("RIGHT JOIN");
    } else if (m_stream.PeekWord("join")) {
        kind = QStringLiteral("INNER JOIN");
    } else {
        return QString();
    }
    m_stream.ExpectWord("join");
    return kind;
}

QString JetTranslator::TablePrimary()
{
    if (!m_stream.TakeSymbol("(")) {
        const QString table = JetSqlText::Identifier(m_stream.ExpectName());
        return table + TableAlias();
    }
    // After "(" comes either a subquery, which may carry an alias, or a nested join, which is
    // copied in parentheses without one.
    if (m_stream.PeekWord("select")) {
        const QString subquery = Select();
        m_stream.ExpectSymbol(")");
        return QLatin1Char('(') + subquery + QLatin1Char(')') + TableAlias();
    }
    const QString inner = JoinSource();
    m_stream.ExpectSymbol(")");
    return QLatin1Char('(') + inner + QLatin1Char(')');
}

QString JetTranslator::TableAlias()
{
    if (m_stream.TakeWord("as") || m_stream.PeekName())
        return QStringLiteral(" AS ") + JetSqlText::Identifier(m_stream.ExpectName());
    return QString();
}

// ---- INSERT

QString JetTranslator::Insert()
{
    m_stream.ExpectWord("insert");
    m_stream.ExpectWord("into");
    QString sql = QStringLiteral("INSERT INTO ") + JetSqlText::Identifier(m_stream.ExpectName());
    // A parenthesis right after the table name is a column list unless the word after it is
    // SELECT, as in INSERT INTO t (SELECT ...).
    if (m_stream.PeekSymbol("(") && !m_stream.PeekWord("select", 1)) {
        m_stream.Take();
        QStringList columns;
        do {
            QString column = m_stream.ExpectName();
            // A qualified column t.a keeps only a, since the target table is already named.
            if (m_stream.TakeSymbol("."))
                column = m_stream.ExpectName();
            columns.append(JetSqlText::Identifier(column));
        } while (m_stream.TakeSymbol(","));
        m_stream.ExpectSymbol(")");
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (m_stream.TakeWord("values")) {
        m_stream.ExpectSymbol("(");
        QStringList values;
        do {
            values.append(Value());
        } while (m_stream.TakeSymbol(","));
        m_stream.ExpectSymbol(")");
        return sql + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // A parenthesised SELECT is written without its parentheses.
    if (m_stream.TakeSymbol("(")) {
        sql += QLatin1Char(' ') + Select();
        m_stream.ExpectSymbol(")");
        return sql;
    }
    // Anything other than a column list, VALUES or a SELECT fails here.
    if (!m_stream.PeekWord("select"))
        m_stream.Unexpected();
    return sql + QLatin1Char(' ') + Select();
}

// ---- UPDATE

QString JetTranslator::TableRef::Sql() const
{
    return JetSqlText::Identifier(name)
           + (alias.isEmpty() ? QString() : QStringLiteral(" AS ") + JetSqlText::Identifier(alias));
}

bool JetTranslator::TableRef::Matches(const QString& qualifier) const
{
    // An alias hides the table name: with t AS x, only x matches, case-insensitively, and t does
    // not.
    const QString& own = alias.isEmpty() ? name : alias;
    return own.compare(qualifier, Qt::CaseInsensitive) == 0;
}

JetTranslator::TableRef JetTranslator::Table()
{
    TableRef table;
    table.name = m_stream.ExpectName();
    if (m_stream.TakeWord("as") || m_stream.PeekName())
        table.alias = m_stream.ExpectName();
    return table;
}

QString JetTranslator::Update()
{
    m_stream.ExpectWord("update");
    QVector<TableRef> tables;
    QStringList conditions;
    UpdateSource(tables, conditions);
    m_stream.ExpectWord("set");
    QVector<Assignment> assignments;
    do {
        assignments.append(SetItem());
    } while (m_stream.TakeSymbol(","));
    const QString where = m_stream.TakeWord("where") ? Condition() : QString();
    // More than one table means an INNER JOIN was read, and the result is rewritten in SQLite's
    // UPDATE ... FROM form.
    if (tables.size() > 1)
        return UpdateWithJoin(tables, conditions, assignments, where, m_stream);
    return QStringLiteral("UPDATE ") + tables[0].Sql() + QStringLiteral(" SET ") + SetList(assignments)
           + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

// The tables of "update a inner join b on ... set ...": inner joins only,
// parenthesised or not, flattened with their conditions.
void JetTranslator::UpdateSource(QVector<TableRef>& tables, QStringList& conditions)
{
    // A parenthesised group recurses into the same lists, so nested joins end up flattened into
    // one table list and one condition list.
    const auto primary = [&] {
        if (m_stream.TakeSymbol("(")) {
            UpdateSource(tables, conditions);
            m_stream.ExpectSymbol(")");
        } else {
            tables.append(Table());
        }
    };
    primary();
    while (m_stream.TakeWord("inner")) {
        m_stream.ExpectWord("join");
        primary();
        m_stream.ExpectWord("on");
        // Each ON condition is parenthesised, so joining the conditions with AND later keeps any
        // OR inside them grouped.
        conditions.append(QLatin1Char('(') + Condition() + QLatin1Char(')'));
    }
    // A LEFT or RIGHT join or a comma fails here with its own message, instead of failing at the
    // later ExpectWord("set").
    if (m_stream.PeekWord("left") || m_stream.PeekWord("right") || m_stream.PeekSymbol(","))
        m_stream.Fail(QStringLiteral("В UPDATE поддерживается только INNER JOIN"));
}

JetTranslator::Assignment JetTranslator::SetItem()
{
    Assignment item;
    item.column = m_stream.ExpectName();
    // For t.a = 1 the qualifier t is kept so that UpdateWithJoin can pick the target table;
    // SetList writes only a.
    if (m_stream.TakeSymbol(".")) {
        item.qualifier = item.column;
        item.column = m_stream.ExpectName();
    }
    m_stream.ExpectSymbol("=");
    item.value = Value();
    return item;
}

QString JetTranslator::SetList(const QVector<Assignment>& assignments)
{
    QStringList items;
    for (const Assignment& a : assignments)
        items.append(JetSqlText::Identifier(a.column) + QStringLiteral(" = ") + a.value);
    return items.join(QStringLiteral(", "));
}

// SQLite's UPDATE ... FROM: the table whose columns are set is the target,
// the others go to FROM, the join conditions to WHERE.
QString JetTranslator::UpdateWithJoin(const QVector<TableRef>& tables, const QStringList& conditions,
                                      const QVector<Assignment>& assignments, const QString& where,
                                      const JetTokenStream& stream)
{
    int target = -1;
    for (const Assignment& a : assignments) {
        int found = -1;
        // An unqualified SET column skips the search, leaves found at -1 and fails, so in a join
        // every column must be qualified. When several tables match, the last one wins.
        for (int i = 0; i < tables.size() && !a.qualifier.isEmpty(); ++i) {
            if (tables[i].Matches(a.qualifier))
                found = i;
        }
        if (found < 0 || (target >= 0 && found != target))
            stream.Fail(
                QStringLiteral("В UPDATE с соединением все поля SET должны быть полями одной таблицы с её именем"));
        // Example: in update a inner join b on a.id = b.id set b.x = a.x, every assignment matches
        // b, so the target is index 1. FROM then lists a, and WHERE holds the ON condition.
        target = found;
    }
    QStringList others;
    for (int i = 0; i < tables.size(); ++i) {
        if (i != target)
            others.append(tables[i].Sql());
    }
    // Every table after the first needs an ON condition, so filters is never empty and the WHERE
    // clause always has content. The statement's own WHERE comes last, in parentheses.
    QStringList filters = conditions;
    if (!where.isEmpty())
        filters.append(QLatin1Char('(') + where + QLatin1Char(')'));
    return QStringLiteral("UPDATE ") + tables[target].Sql() + QStringLiteral(" SET ") + SetList(assignments)
           + QStringLiteral(" FROM ") + others.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
           + filters.join(QStringLiteral(" AND "));
}

// ---- DELETE

QString JetTranslator::Delete()
{
    m_stream.ExpectWord("delete");
    // DELETE, DELETE * and DELETE t.* are all accepted and all discarded, since the table comes
    // from FROM.
    if (!m_stream.TakeSymbol("*") && !m_stream.PeekWord("from")) {
        m_stream.ExpectName();
        m_stream.ExpectSymbol(".");
        m_stream.ExpectSymbol("*");
    }
    m_stream.ExpectWord("from");
    QString sql = QStringLiteral("DELETE FROM ") + Table().Sql();
    if (m_stream.PeekWord("inner") || m_stream.PeekWord("left") || m_stream.PeekSymbol(","))
        m_stream.Fail(QStringLiteral("DELETE с соединением не поддерживается"));
    if (m_stream.TakeWord("where"))
        sql += QStringLiteral(" WHERE ") + Condition();
    return sql;
}
