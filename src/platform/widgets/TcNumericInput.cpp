/*
 * Attaches the numeric filters. Decimal fields get a key filter parented to the field. Digit
 * fields get a whole-text validator of ASCII digits, which also allows an empty field.
 */
#include "platform/widgets/TcNumericInput.h"

#include "platform/widgets/TcNumericKeyFilter.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

void TcNumericInput::InstallDecimal(QLineEdit* field, int decimals)
{
    new TcNumericKeyFilter(field, decimals);
}

void TcNumericInput::InstallDigits(QLineEdit* field, int maxLength)
{
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}
