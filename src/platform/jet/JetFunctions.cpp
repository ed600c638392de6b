/*
 * Implements Jet's built-in semantics as SQLite scalar functions and registers them on each
 * connection through Register. Function bodies read their arguments through the Number and Text
 * helpers and throw JetNumberError on Jet errors; Guarded turns those into SQLite errors. A
 * process-wide registry, guarded by a mutex, holds the numeric functions added by the program and
 * the set of connections recorded by Register. AddNumeric installs a new function on every
 * connection in that set, Register installs the existing ones on a new connection, and Forget
 * drops a connection from the set. Added gives the translator the SQLite name of an added
 * function.
 */
#include "platform/jet/JetFunctions.h"

#include "platform/jet/JetDateText.h"
#include "platform/jet/JetLikeMatcher.h"
#include "platform/jet/JetNumber.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <list>
#include <mutex>
#include <optional>
#include <set>

namespace {

using Function = void (*)(sqlite3_context*, int, sqlite3_value**);

const char* TypeMismatch = "Type mismatch";

// Numeric value of an argument; text is converted as CDbl does.
std::optional<double> Number(sqlite3_value* v)
{
    // Integers and floats are read as doubles and null gives no value. Every other type, blobs
    // included, goes to JetNumber::Parse. An unparsable value throws, so this may only be called
    // inside Guarded.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return std::nullopt;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto parsed = JetNumber::Parse(text, sqlite3_value_bytes(v));
        if (!parsed)
            throw JetNumberError(TypeMismatch);
        return parsed;
    }
    }
}

// Most binary functions check this first, so any null argument gives a null result, as Jet's
// arithmetic does.
bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

QString Text(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void ResultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when this function
    // returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void ResultTextOf(sqlite3_context* ctx, sqlite3_value* v)
{
    // Floats are formatted by JetNumber::ToUtf8, with 15 significant digits and an "E" exponent,
    // instead of SQLite's own formatting. Integers and text use SQLite's text form.
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        const QByteArray text = JetNumber::ToUtf8(sqlite3_value_double(v));
        sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v),
                            SQLITE_TRANSIENT);
    }
}

// Runs a function body, turning Jet's errors into SQLite errors.
template <typename Body>
void Guarded(sqlite3_context* ctx, Body body)
{
    // Only JetNumberError is caught. A length of -1 tells SQLite the message is nul-terminated.
    try {
        body();
    } catch (const JetNumberError& e) {
        sqlite3_result_error(ctx, e.Message(), -1);
    }
}

void Round(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (AnyNull(argc, argv))
            return sqlite3_result_null(ctx);
        // Digits defaults to 0. An integer with non-negative digits is returned unchanged, so
        // jet_round(7) stays the integer 7. Any other value goes through banker's rounding, so
        // jet_round(2.5) gives 2.0, and negative digits make JetNumber::Round throw.
        const int digits = argc > 1 ? int(*Number(argv[1])) : 0;
        if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && digits >= 0)
            return sqlite3_result_value(ctx, argv[0]);
        sqlite3_result_double(ctx, JetNumber::Round(*Number(argv[0]), digits));
    });
}

void CDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        const auto value = Number(argv[0]);
        value ? sqlite3_result_double(ctx, *value) : sqlite3_result_null(ctx);
    });
}

void CStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    ResultTextOf(ctx, argv[0]);
}

template <int (*Convert)(double)>
void ToInteger(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        const auto value = Number(argv[0]);
        // Convert rounds half to even and throws Overflow outside its range, so cint(2.5) gives 2
        // and cint(40000) is an error.
        value ? sqlite3_result_int(ctx, Convert(*value)) : sqlite3_result_null(ctx);
    });
}

void IsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    bool numeric = false;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        numeric = true;
        break;
    case SQLITE_TEXT:
        numeric = JetNumber::Parse(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                   sqlite3_value_bytes(argv[0]))
                      .has_value();
        break;
    default:
        break;
    }
    // Jet's True is -1. Nulls and blobs count as not numeric.
    sqlite3_result_int(ctx, numeric ? -1 : 0);
}

// VarType: 1 null, 3 whole number, 5 floating point, 8 text, 8209 bytes.
void VarType(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_int(ctx, 1);
    case SQLITE_INTEGER:
        return sqlite3_result_int(ctx, 3);
    case SQLITE_FLOAT:
        return sqlite3_result_int(ctx, 5);
    case SQLITE_TEXT:
        return sqlite3_result_int(ctx, 8);
    default:
        return sqlite3_result_int(ctx, 8209);
    }
}

void Right(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (AnyNull(argc, argv))
            return sqlite3_result_null(ctx);
        // A negative count is an error. A count longer than the text returns the whole text,
        // because QString::right clamps it. Counts are in UTF-16 units.
        const int count = int(*Number(argv[1]));
        if (count < 0)
            throw JetNumberError("Invalid procedure call or argument");
        const QString text = Text(argv[0]);
        ResultText(ctx, text.right(count));
    });
}

void InStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (AnyNull(argc, argv))
            return sqlite3_result_null(ctx);
        // With three arguments the start position comes first and the texts follow, so the texts
        // are always the last two arguments.
        const int start = argc == 3 ? int(*Number(argv[0])) : 1;
        if (start < 1)
            throw JetNumberError("Invalid procedure call or argument");
        const QString haystack = Text(argv[argc - 2]);
        const QString needle = Text(argv[argc - 1]);
        // A start past the end gives 0. The one exception is an empty needle at length + 1:
        // indexOf returns length there, so the result is length + 1.
        if (start > haystack.size() + 1 || (start > haystack.size() && !needle.isEmpty()))
            return sqlite3_result_int(ctx, 0);
        // The search is case-insensitive and 1-based. For example, instr("abc", "C") gives index 2
        // + 1 = 3, and no match gives -1 + 1 = 0.
        sqlite3_result_int(ctx, int(haystack.indexOf(needle, start - 1, Qt::CaseInsensitive)) + 1);
    });
}

template <bool Upper>
void ChangeCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QString text = Text(argv[0]);
    ResultText(ctx, Upper ? text.toUpper() : text.toLower());
}

// "&": nulls count as empty texts; the result is null only when all are.
void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray joined;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        if (type == SQLITE_NULL)
            continue;
        any = true;
        // Floats use the same 15-digit form as CStr, so jet_concat(null, 'a', 1.5) gives "a1.5".
        if (type == SQLITE_FLOAT)
            joined += JetNumber::ToUtf8(sqlite3_value_double(argv[i]));
        else
            joined.append(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i]));
    }
    if (!any)
        return sqlite3_result_null(ctx);
    sqlite3_result_text(ctx, joined.constData(), int(joined.size()), SQLITE_TRANSIENT);
}

void Divide(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (AnyNull(argc, argv))
            return sqlite3_result_null(ctx);
        // The divisor is checked before dividing, and the result is always a double, so 7 / 2
        // gives 3.5.
        const double divisor = *Number(argv[1]);
        if (divisor == 0.0)
            throw JetNumberError("Division by zero");
        sqlite3_result_double(ctx, *Number(argv[0]) / divisor);
    });
}

// "\" and Mod work on operands rounded to whole numbers.
template <bool Remainder>
void IntegerDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (AnyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const auto a = qint64(JetNumber::RoundToEven(*Number(argv[0])));
        const auto b = qint64(JetNumber::RoundToEven(*Number(argv[1])));
        if (b == 0)
            throw JetNumberError("Division by zero");
        sqlite3_result_int64(ctx, Remainder ? a % b : a / b);
    });
}

void Power(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (AnyNull(argc, argv))
            return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, std::pow(*Number(argv[0]), *Number(argv[1])));
    });
}

template <double (*Whole)(double)>
void WholePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        const int type = sqlite3_value_type(argv[0]);
        // Nulls and integers pass through unchanged. Floats are cut by Whole, so Int(-2.5) gives
        // -3 (Floor) and Fix(-2.5) gives -2 (Truncate).
        if (type == SQLITE_NULL || type == SQLITE_INTEGER)
            return sqlite3_result_value(ctx, argv[0]);
        sqlite3_result_double(ctx, Whole(*Number(argv[0])));
    });
}

double Floor(double x)
{
    return std::floor(x);
}
double Truncate(double x)
{
    return std::trunc(x);
}

// Column fix-ups run by the type triggers.
void Money(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        const int type = sqlite3_value_type(argv[0]);
        if (type == SQLITE_NULL || type == SQLITE_INTEGER)
            return sqlite3_result_value(ctx, argv[0]);
        // Floats and text are rounded half to even to four decimals, so 1.23456 becomes 1.2346.
        sqlite3_result_double(ctx, JetNumber::Round(*Number(argv[0]), 4));
    });
}

// A value of a column whose type becomes numeric: text is read as CDbl reads
// it (the user's decimal separator, or the point), blank text is no value,
// and a text that is no number stops the change naming the row.
void AlterNumber(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The arguments are the value, the field name and the row number, and the last two are used
    // only in the error message. Values that are not text are kept as stored.
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_TEXT)
        return sqlite3_result_value(ctx, argv[0]);
    const QString text = Text(argv[0]);
    if (text.trimmed().isEmpty())
        return sqlite3_result_null(ctx);
    const auto value = JetNumber::Parse(text);
    if (value)
        return sqlite3_result_double(ctx, *value);
    const QString message = QStringLiteral("Значение \"%1\" поля %2 в строке %3 не является числом")
                                .arg(text, Text(argv[1]), QString::number(sqlite3_value_int64(argv[2])));
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

void YesNo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        const auto value = Number(argv[0]);
        // Null and 0 give 0 (False). Any other number gives -1 (True). Unparsable text is a type
        // mismatch.
        sqlite3_result_int(ctx, value && *value != 0.0 ? -1 : 0);
    });
}

QDateTime DateOf(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    // Numbers are read as Jet day numbers and text is parsed as a date. Either one failing gives
    // Type mismatch.
    const QDateTime when = (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
                               ? JetDateText::FromDayNumber(sqlite3_value_double(v))
                               : JetDateText::Parse(Text(v));
    if (!when.isValid())
        throw JetNumberError(TypeMismatch);
    return when;
}

void DateTime(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        ResultText(ctx, JetDateText::Canonical(DateOf(argv[0])));
    });
}

template <int Part>
void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        const QDate date = DateOf(argv[0]).date();
        // Part selects the field: 0 gives the year, 1 the month, and anything else the day.
        sqlite3_result_int(ctx, Part == 0 ? date.year() : Part == 1 ? date.month() : date.day());
    });
}

void Now(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Milliseconds are dropped, so the value has whole seconds.
    ResultText(ctx, JetDateText::Canonical(
                        QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))));
}

void Today(sqlite3_context* ctx, int, sqlite3_value**)
{
    ResultText(ctx, JetDateText::Canonical(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

void DeleteMatcher(void* matcher)
{
    delete static_cast<JetLikeMatcher*>(matcher);
}

// like(pattern, value): the compiled pattern is kept for the statement.
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (AnyNull(argc, argv))
        return sqlite3_result_null(ctx);
    // Auxdata slot 0 caches the compiled pattern for the statement, so each row does not recompile
    // it.
    auto* matcher = static_cast<JetLikeMatcher*>(sqlite3_get_auxdata(ctx, 0));
    if (matcher == nullptr) {
        matcher = new JetLikeMatcher(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                     sqlite3_value_bytes(argv[0]));
        // SQLite may destroy the matcher at once through DeleteMatcher when it cannot keep it.
        // Reading the slot again detects that, and the null result is reported as out of memory.
        sqlite3_set_auxdata(ctx, 0, matcher, DeleteMatcher);
        matcher = static_cast<JetLikeMatcher*>(sqlite3_get_auxdata(ctx, 0));
        if (matcher == nullptr)
            return sqlite3_result_error_nomem(ctx);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    // Gives SQLite's 1 or 0 rather than Jet's -1.
    sqlite3_result_int(ctx, matcher->Matches(text, sqlite3_value_bytes(argv[1])) ? 1 : 0);
}

// A function added by the program; kept at a stable address for SQLite.
struct AddedFunction
{
    // name is the lookup key, and sqliteName is "jet_app_" followed by that key.
    QString name; // lower case
    QByteArray sqliteName;
    JetFunctions::Numeric function;
};

struct Registry
{
    std::mutex mutex;
    // A std::list keeps each element at one address across emplace_back. That matters because the
    // element's address is handed to SQLite as the function's user data.
    std::list<AddedFunction> functions;
    std::set<sqlite3*> connections;
};

// Never destroyed: connections held in statics may close after it would be.
Registry& TheRegistry()
{
    static auto* registry = new Registry;
    return *registry;
}

void CallAdded(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    Guarded(ctx, [&] {
        const auto value = Number(argv[0]);
        if (!value)
            return sqlite3_result_null(ctx);
        // A number SQLite cannot hold (NaN is stored as null) must not be
        // stored as a result.
        const auto* added = static_cast<const AddedFunction*>(sqlite3_user_data(ctx));
        // A non-finite input is never passed to the function. It becomes the result and is then
        // reported as Overflow, as is any non-finite value the function returns.
        const double result = std::isfinite(*value) ? added->function(*value) : *value;
        if (!std::isfinite(result))
            throw JetNumberError("Overflow");
        sqlite3_result_double(ctx, result);
    });
}

void CreateAdded(sqlite3* db, AddedFunction& added)
{
    // Registers one argument as deterministic. Registering the same name again on a connection
    // replaces the earlier definition there.
    sqlite3_create_function_v2(db, added.sqliteName.constData(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &added,
                               CallAdded, nullptr, nullptr, nullptr);
}

struct Entry
{
    const char* name;
    int arguments;
    Function function;
    bool deterministic;
};

// jet_round and jet_instr appear twice with different argument counts, so SQLite dispatches on the
// count. -1 accepts any count. jet_now and jet_date are not deterministic, so SQLite evaluates
// them per call rather than treating them as constant.
const Entry entries[] = {
    {"jet_round", 1, Round, true},
    {"jet_round", 2, Round, true},
    {"jet_cdbl", 1, CDbl, true},
    {"jet_cstr", 1, CStr, true},
    {"jet_cint", 1, ToInteger<JetNumber::ToShort>, true},
    {"jet_clng", 1, ToInteger<JetNumber::ToLong>, true},
    {"jet_isnumeric", 1, IsNumeric, true},
    {"jet_vartype", 1, VarType, true},
    {"jet_right", 2, Right, true},
    {"jet_instr", 2, InStr, true},
    {"jet_instr", 3, InStr, true},
    {"jet_ucase", 1, ChangeCase<true>, true},
    {"jet_lcase", 1, ChangeCase<false>, true},
    {"jet_concat", -1, Concat, true},
    {"jet_div", 2, Divide, true},
    {"jet_idiv", 2, IntegerDivide<false>, true},
    {"jet_mod", 2, IntegerDivide<true>, true},
    {"jet_pow", 2, Power, true},
    {"jet_int", 1, WholePart<Floor>, true},
    {"jet_fix", 1, WholePart<Truncate>, true},
    {"jet_money", 1, Money, true},
    {"jet_alter_number", 3, AlterNumber, true},
    {"jet_yesno", 1, YesNo, true},
    {"jet_datetime", 1, DateTime, true},
    {"jet_year", 1, DatePart<0>, true},
    {"jet_month", 1, DatePart<1>, true},
    {"jet_day", 1, DatePart<2>, true},
    {"jet_now", 0, Now, false},
    {"jet_date", 0, Today, false},
    {"like", 2, Like, true},
};

} // namespace

void JetFunctions::Register(sqlite3* db)
{
    for (const Entry& e : entries) {
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, e.name, e.arguments, flags, nullptr, e.function, nullptr, nullptr, nullptr);
    }
    // Added functions are installed and the connection is recorded under one lock, so a concurrent
    // AddNumeric either runs before and is installed here, or runs after and finds the connection
    // in the set.
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    for (AddedFunction& added : registry.functions)
        CreateAdded(db, added);
    registry.connections.insert(db);
}

void JetFunctions::Forget(sqlite3* db)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    // AddNumeric calls into every connection still in the set, so a connection has to be forgotten
    // before it is closed.
    registry.connections.erase(db);
}

void JetFunctions::AddNumeric(const QString& name, Numeric function)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    // An existing entry with this key is updated in place. Its address, and so SQLite's user data,
    // stays the same, and it is registered again on every open connection. For example,
    // AddNumeric("Sqr2", f) uses jet_app_sqr2.
    const QString key = name.toLower();
    AddedFunction* added = nullptr;
    for (AddedFunction& existing : registry.functions) {
        if (existing.name == key)
            added = &existing;
    }
    if (added == nullptr)
        added = &registry.functions.emplace_back(AddedFunction{key, "jet_app_" + key.toUtf8(), function});
    added->function = function;
    for (sqlite3* db : registry.connections)
        CreateAdded(db, *added);
}

QString JetFunctions::Added(const QString& name)
{
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const QString key = name.toLower();
    // Keys are compared in lower case, so any spelling of an added name finds it.
    for (const AddedFunction& added : registry.functions) {
        if (added.name == key)
            return QString::fromUtf8(added.sqliteName);
    }
    return {};
}
