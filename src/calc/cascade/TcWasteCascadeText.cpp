/*
 * Builds the Russian texts that the waste cascade reports: the captions for the fixed object and
 * the site, the error line for a site with no fixed object, and the warnings. Each warning starts
 * with the shared kWarning prefix. Each names the waste in double quotes through Quoted and names
 * the quarter through Phrase. Phrase throws TcError for a quarter outside 1..4, so any warning
 * built for such a quarter throws as well. Computed numbers go through Number in the current
 * QLocale, while stored values arrive already as text.
 */
#include "calc/cascade/TcWasteCascadeText.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"

#include <QLocale>

namespace {
// The prefix shared by every warning; the error line of NoFixedObject carries its own marker
// instead.
const QString kWarning = QStringLiteral("[Предупреждение] ");
}

QString TcWasteCascadeText::Phrase(int quarter)
{
    // Only 1..4 are quarters; 0 or 5, for example, reach the default branch and throw instead of
    // returning a phrase.
    switch (quarter) {
    case 1:
        return QStringLiteral("в 1 квартале");
    case 2:
        return QStringLiteral("во 2 квартале");
    case 3:
        return QStringLiteral("в 3 квартале");
    case 4:
        return QStringLiteral("в 4 квартале");
    default:
        throw TcError(QStringLiteral("Квартала с номером %1 нет").arg(quarter));
    }
}

QString TcWasteCascadeText::ObjectCaption(const QString& fixedName)
{
    return QStringLiteral("Наименование объекта НВ: ") + Quoted(fixedName);
}

QString TcWasteCascadeText::SiteCaption(const QString& siteName, int quarter, int year)
{
    // The quarter and the year are written by QString::number, so they appear without the locale's
    // digit grouping.
    return QStringLiteral("Наименование расчета: ") + Quoted(siteName) + QStringLiteral(" (за ")
           + QString::number(quarter) + QStringLiteral(" кв. ") + QString::number(year) + QStringLiteral(" г.)");
}

QString TcWasteCascadeText::NoFixedObject()
{
    return QStringLiteral("[Ошибка] Выбранный расчет не привязан к объекту НВ. Действие прервано. Необходимо "
                          "привязать расчет к объекту НВ с помощью \"Менеджера объектов\".");
}

QString TcWasteCascadeText::QuarterMissing(const QString& fixedName, int quarter)
{
    return kWarning + QStringLiteral("Объект НВ ") + Quoted(fixedName) + QStringLiteral(" не имеет расчета ")
           + Phrase(quarter) + QStringLiteral(". Этот квартал будет пропущен.");
}

QString TcWasteCascadeText::WasteMissing(const QString& name, int quarter, int current)
{
    // Two quarters are involved: the quarter in which the waste is missing, and current, the
    // quarter whose columns 7 and 8 the gap affects.
    return kWarning + QStringLiteral("Вещество ") + Quoted(name) + QStringLiteral(" отсутствует ") + Phrase(quarter)
           + QStringLiteral(".  Если вещество было размещено, но в расчет ") + QString::number(quarter)
           + QStringLiteral(" квартала не попало, значения 7 и 8 полей ") + QString::number(current)
           + QStringLiteral(" квартала будут рассчитаны неверно");
}

QString TcWasteCascadeText::Duplicates(const QString& name, int quarter, int current)
{
    return kWarning + QStringLiteral("Вещество ") + Quoted(name) + QLatin1Char(' ') + Phrase(quarter)
           + QStringLiteral(" присутствует в нескольких экземплярах. Значения 7 и 8 полей ") + QString::number(current)
           + QStringLiteral(" квартала могут быть рассчитаны неверно");
}

QString TcWasteCascadeText::LimitChanged(const QString& name, int quarter, const QString& limitText,
                                         int previousQuarter, long double previousLimit)
{
    // limitText is the stored limit as its field already formats it, while previousLimit is a
    // computed value formatted here by Number.
    return kWarning + QStringLiteral("Для вещества ") + Quoted(name) + QLatin1Char(' ') + Phrase(quarter)
           + QStringLiteral(" значение лимита (") + limitText + QStringLiteral(" т) отличается от лимита ")
           + QString::number(previousQuarter) + QStringLiteral(" квартала (") + Number(previousLimit)
           + QStringLiteral(" т). Если действие лимита полностью включает текущий год, то это ошибка.");
}

QString TcWasteCascadeText::WrongColumn(const QString& name, int quarter, int column, const QString& storedText,
                                        long double right)
{
    // The stored value arrives as its field's text, and the correct value is a computed total
    // formatted by Number in the user's locale.
    return kWarning + QStringLiteral("Для вещества ") + Quoted(name) + QLatin1Char(' ') + Phrase(quarter)
           + QStringLiteral(" неправильно определено значение поля ") + QString::number(column)
           + QStringLiteral(". У Вас установлено значение ") + storedText + QStringLiteral(", правильное значение ")
           + Number(right) + QLatin1Char('.');
}

QString TcWasteCascadeText::Number(long double value)
{
    // The long double is narrowed to double before formatting, so any precision beyond double is
    // dropped.
    return TcFieldValue::FormatDouble(static_cast<double>(value), QLocale());
}

QString TcWasteCascadeText::Quoted(const QString& text)
{
    // Wraps the text in plain ASCII double quotes; quotes inside the text are left as they are.
    return QLatin1Char('"') + text + QLatin1Char('"');
}
