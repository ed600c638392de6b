/*
 * Judges what is typed into the class and industry columns of a waste row. It compares the input
 * with the last character of the catalogue code and, for class 5, with TWasteModel::DangerTypes.
 */
#include "calc/rows/TcWasteClass.h"

#include "calc/rows/TWasteModel.h"

#include <QStringList>

namespace {
QString LastChar(const QString& text)
{
    return text.isEmpty() ? QString() : text.right(1);
}
}

// Example: a code ending in 3 with stored class "3" stays closed, while a stored "2" opens the
// cell. A user-defined row never opens.
bool TcWasteClass::Editable(bool isCustom, const QString& fkko, const QString& storedClass)
{
    return !isCustom && storedClass != LastChar(fkko);
}

TcWasteClass::TTaken TcWasteClass::Take(bool isCustom, const QString& fkko, const QString& typed)
{
    const QString digit = LastChar(fkko);
    const QString text = typed.trimmed();
    // Typing the code's own digit falls through to the 1-to-5 check. An empty code, or one ending
    // in 0, leaves the class to the user.
    if (!isCustom && !digit.isEmpty() && digit != QLatin1String("0") && text != digit)
        return {TVerdict::FixedByCode, digit.toInt()};
    static const QStringList classes{"1", "2", "3", "4", "5"};
    if (!classes.contains(text))
        return {};
    return {TVerdict::Taken, text.toInt()};
}

bool TcWasteClass::HasIndustry(const QString& classText)
{
    return classText == QLatin1String("5");
}

TcWasteClass::TVerdict TcWasteClass::TakeIndustry(const QString& classText, const QString& typed)
{
    // Outside class 5, empty input stands and anything typed empties the cell.
    if (!HasIndustry(classText))
        return typed.isEmpty() ? TVerdict::Taken : TVerdict::Cleared;
    return TWasteModel::DangerTypes().contains(typed) ? TVerdict::Taken : TVerdict::Invalid;
}
