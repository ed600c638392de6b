/*
 * Turns a Jet function call, whose arguments are already translated, into a SQLite expression.
 * Call lowercases the name and tries four sources in order: iif, isnull, left and nz, which get
 * their own builders; then the static name table; then the numeric functions the program
 * registered through JetFunctions::AddNumeric. Each path checks the argument count and reports a
 * bad count or an unknown name through the stream. The table and added paths both end in Plain,
 * which writes "name(arg, ...)" and copies the table's text flag into maybeText.
 */
#include "platform/jet/JetFunctionTranslator.h"

#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetTokenStream.h"

#include <QHash>

namespace {

// One table row: the SQLite function to call, the inclusive range of argument counts, and whether
// the result may be text, which becomes maybeText on the produced expression.
struct Mapping
{
    const char* sqlite;
    int minArgs;
    int maxArgs;
    bool text; // yields text
};

// Built once on first use as a function-local static. Keys are lower case because Call lowercases
// before the lookup. Several Jet names can share one target, as cdbl and csng both do with
// jet_cdbl. Names without the jet_ prefix are SQLite's own functions.
const QHash<QString, Mapping>& Mappings()
{
    static const QHash<QString, Mapping> mappings = {
        {QStringLiteral("count"), {"count", 1, 1, false}},
        {QStringLiteral("sum"), {"sum", 1, 1, false}},
        {QStringLiteral("avg"), {"avg", 1, 1, false}},
        {QStringLiteral("max"), {"max", 1, 1, true}},
        {QStringLiteral("min"), {"min", 1, 1, true}},
        {QStringLiteral("round"), {"jet_round", 1, 2, false}},
        {QStringLiteral("cdbl"), {"jet_cdbl", 1, 1, false}},
        {QStringLiteral("csng"), {"jet_cdbl", 1, 1, false}},
        {QStringLiteral("ccur"), {"jet_money", 1, 1, false}},
        {QStringLiteral("cstr"), {"jet_cstr", 1, 1, true}},
        {QStringLiteral("cint"), {"jet_cint", 1, 1, false}},
        {QStringLiteral("clng"), {"jet_clng", 1, 1, false}},
        {QStringLiteral("cdate"), {"jet_datetime", 1, 1, true}},
        {QStringLiteral("isnumeric"), {"jet_isnumeric", 1, 1, false}},
        {QStringLiteral("vartype"), {"jet_vartype", 1, 1, false}},
        {QStringLiteral("mid"), {"substr", 2, 3, true}},
        {QStringLiteral("right"), {"jet_right", 2, 2, true}},
        {QStringLiteral("trim"), {"trim", 1, 1, true}},
        {QStringLiteral("ltrim"), {"ltrim", 1, 1, true}},
        {QStringLiteral("rtrim"), {"rtrim", 1, 1, true}},
        {QStringLiteral("len"), {"length", 1, 1, false}},
        {QStringLiteral("instr"), {"jet_instr", 2, 3, false}},
        {QStringLiteral("ucase"), {"jet_ucase", 1, 1, true}},
        {QStringLiteral("lcase"), {"jet_lcase", 1, 1, true}},
        {QStringLiteral("abs"), {"abs", 1, 1, false}},
        {QStringLiteral("int"), {"jet_int", 1, 1, false}},
        {QStringLiteral("fix"), {"jet_fix", 1, 1, false}},
        {QStringLiteral("year"), {"jet_year", 1, 1, false}},
        {QStringLiteral("month"), {"jet_month", 1, 1, false}},
        {QStringLiteral("day"), {"jet_day", 1, 1, false}},
        {QStringLiteral("now"), {"jet_now", 0, 0, true}},
        {QStringLiteral("date"), {"jet_date", 0, 0, true}},
    };
    return mappings;
}

// Joins each argument's Value() form with ", ", so arguments a and 1 give "a, 1". An empty list
// gives an empty string, so now() becomes "jet_now()".
QString ValueList(const QVector<JetExpression>& args)
{
    QStringList values;
    for (const JetExpression& arg : args)
        values.append(arg.Value());
    return values.join(QStringLiteral(", "));
}

} // namespace

JetExpression JetFunctionTranslator::Call(const QString& name, const QVector<JetExpression>& args,
                                          const JetTokenStream& stream)
{
    // The match is case-insensitive, so "IIF" and "Iif" are the same key, while the name as
    // written is kept for the error messages.
    const QString key = name.toLower();
    const auto fixed = [&](int count) {
        if (args.size() != count)
            stream.Fail(QStringLiteral("Неверное число аргументов функции %1").arg(name));
    };
    if (key == QLatin1String("iif")) {
        fixed(3);
        return Iif(args);
    }
    if (key == QLatin1String("isnull")) {
        fixed(1);
        return IsNull(args);
    }
    if (key == QLatin1String("left")) {
        fixed(2);
        return Left(args);
    }
    // Nz accepts one or two arguments. For zero or more than two, fixed(1) reports the wrong
    // count, because the count then cannot be 1.
    if (key == QLatin1String("nz")) {
        if (args.isEmpty() || args.size() > 2)
            fixed(1);
        return Nz(args);
    }
    const auto found = Mappings().constFind(key);
    if (found == Mappings().constEnd()) {
        // A program-added function takes exactly one argument and is never marked as possibly
        // text.
        const QString added = JetFunctions::Added(key);
        if (added.isEmpty())
            stream.Fail(QStringLiteral("Неизвестная функция %1").arg(name));
        if (args.size() != 1)
            stream.Fail(QStringLiteral("Неверное число аргументов функции %1").arg(name));
        return Plain(added, args, false);
    }
    // For example, mid accepts 2 or 3 arguments, so mid(x) with one argument is reported.
    if (args.size() < found->minArgs || args.size() > found->maxArgs)
        stream.Fail(QStringLiteral("Неверное число аргументов функции %1").arg(name));
    return Plain(QString::fromLatin1(found->sqlite), args, found->text);
}

JetExpression JetFunctionTranslator::Plain(const QString& sqliteName, const QVector<JetExpression>& args, bool text)
{
    JetExpression e;
    // For example, sqliteName "jet_round" with arguments x and 2 gives "jet_round(x, 2)".
    e.sql = sqliteName + QLatin1Char('(') + ValueList(args) + QLatin1Char(')');
    e.maybeText = text;
    return e;
}

JetExpression JetFunctionTranslator::Iif(const QVector<JetExpression>& args)
{
    JetExpression e;
    // The first argument is used in its condition form and both branches in their value form,
    // which gives "CASE WHEN c THEN a ELSE b END".
    e.sql = QStringLiteral("CASE WHEN ") + args[0].Condition() + QStringLiteral(" THEN ") + args[1].Value()
            + QStringLiteral(" ELSE ") + args[2].Value() + QStringLiteral(" END");
    // The result may be text when either branch is text or is a bare column, whose stored type is
    // not known here.
    e.maybeText = args[1].maybeText || args[2].maybeText || args[1].isColumn || args[2].isColumn;
    return e;
}

JetExpression JetFunctionTranslator::IsNull(const QVector<JetExpression>& args)
{
    JetExpression e;
    // Produces a condition rather than a value and marks it with isCondition.
    e.sql = QLatin1Char('(') + args[0].Value() + QStringLiteral(" IS NULL)");
    e.isCondition = true;
    return e;
}

JetExpression JetFunctionTranslator::Nz(const QVector<JetExpression>& args)
{
    // Without a second argument a query's Nz gives the empty text.
    JetExpression e;
    // Without a second argument, coalesce falls back to the SQL empty string literal, so a null
    // first argument gives ''.
    const QString fallback = args.size() > 1 ? args[1].Value() : QStringLiteral("''");
    e.sql = QStringLiteral("coalesce(") + args[0].Value() + QStringLiteral(", ") + fallback + QLatin1Char(')');
    e.maybeText = true;
    return e;
}

JetExpression JetFunctionTranslator::Left(const QVector<JetExpression>& args)
{
    JetExpression e;
    // SQLite's substr counts from 1, so Left(s, 3) becomes substr(s, 1, 3).
    e.sql = QStringLiteral("substr(") + args[0].Value() + QStringLiteral(", 1, ") + args[1].Value() + QLatin1Char(')');
    e.maybeText = true;
    return e;
}
