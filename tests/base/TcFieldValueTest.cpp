/*
 * Tests TcFieldValue: AsString gives the default text of a database value under the current
 * locale, and AsDouble, AsInteger and AsDateTime refuse text of another type with a TcValueError
 * that names the value. ForField returns the same error with the field's name placed into the
 * message.
 */
#include "base/TcFieldValue.h"

#include "base/TcValueError.h"
#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// The default text of a database value: the user's separator, nothing else
// of the locale (no grouping, the same exponent form everywhere).
TEST(TcFieldValueTest, DefaultTextOfValuesUnderTwoLocales)
{
    // True becomes "-1", -0.0 becomes "0", and values from 1E-6 down, and 1E15, take the exponent
    // form while 0.0001 stays plain.
    const struct
    {
        QVariant value;
        const char* russian;
        const char* c;
    } cases[] = {
        {QVariant(1234.5), "1234,5", "1234.5"},
        {QVariant(1234567.25), "1234567,25", "1234567.25"},
        {QVariant(0.1 + 0.2), "0,3", "0.3"},
        {QVariant(-2.5), "-2,5", "-2.5"},
        {QVariant(0.0001), "0,0001", "0.0001"},
        {QVariant(0.000001), "1E-6", "1E-6"},
        {QVariant(0.0000005), "5E-7", "5E-7"},
        {QVariant(1.5e-10), "1,5E-10", "1.5E-10"},
        {QVariant(1e15), "1E15", "1E15"},
        {QVariant(-0.0), "0", "0"},
        {QVariant(qlonglong(7)), "7", "7"},
        {QVariant(true), "-1", "-1"},
        {QVariant(QString("текст")), "текст", "текст"},
        {QVariant(), "", ""},
    };
    for (const auto& c : cases) {
        // The rows have no names, so failures are labelled with the value's own text.
        SCOPED_TRACE(c.value.toString().toStdString());
        {
            // Each locale is set in its own block, so the Russian scope ends before the C one
            // begins.
            const LocaleScope locale(LocaleScope::Russian());
            EXPECT_EQ(TcFieldValue::AsString(c.value), QString::fromUtf8(c.russian));
        }
        {
            const LocaleScope locale(QLocale::c());
            EXPECT_EQ(TcFieldValue::AsString(c.value), QString::fromUtf8(c.c));
        }
    }
}

// A text that is no value of the wanted type is refused in Russian, naming
// the value, and the field once the caller names it.
TEST(TcFieldValueTest, TextOfAnotherTypeIsRefusedNamingTheValue)
{
    const LocaleScope locale(LocaleScope::Russian());
    const struct
    {
        std::function<void()> read;
        QString message;
    } cases[] = {
        {[] { TcFieldValue::AsDouble(QStringLiteral("abc")); }, QStringLiteral("Значение «abc» не является числом")},
        {[] { TcFieldValue::AsInteger(QStringLiteral("1,5")); },
         QStringLiteral("Значение «1,5» не является целым числом")},
        {[] { TcFieldValue::AsDateTime(QStringLiteral("завтра")); },
         QStringLiteral("Значение «завтра» не является датой")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            c.read();
            // Reached only when no exception was thrown; ADD_FAILURE records it and the loop goes
            // on.
            ADD_FAILURE() << "no error";
        } catch (const TcValueError& error) {
            EXPECT_EQ(error.Message(), c.message);
            // The expected field message inserts the field phrase at the first space after the
            // closing guillemet, so "Значение «abc» не является числом" becomes "Значение «abc» в
            // поле «Выброс» не является числом".
            QString named = c.message;
            named.insert(named.indexOf(QLatin1Char(' '), named.indexOf(QChar(0x00BB))),
                         QStringLiteral(" в поле «Выброс»"));
            EXPECT_EQ(error.ForField(QStringLiteral("Выброс")).Message(), named);
        }
    }
}

} // namespace
