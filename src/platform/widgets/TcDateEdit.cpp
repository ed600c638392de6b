/*
 * Implements a masked date field. The display format is the locale's short date normalised to dd,
 * MM and yyyy, and the input mask is built from that format. Date reads the typed digits back by
 * matching each displayed character to the format letter at the same position. Validation is kept
 * apart from typing: IsValid accepts an empty field or a real date, and Check shows the error and
 * returns the focus.
 */
#include "platform/widgets/TcDateEdit.h"

#include "base/log/TErMessage.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
constexpr QChar kBlank = QLatin1Char(' ');

bool IsDateLetter(QChar c)
{
    return c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y');
}

// "0" is an optional digit, so that a half-typed date stays in the field
// until it is checked; literal characters are escaped.
QString MaskOf(const QString& format)
{
    QString mask;
    for (const QChar c : format)
        mask += IsDateLetter(c) ? QString(QLatin1Char('0')) : QString(QLatin1Char('\\')) + c;
    // For example, "dd.MM.yyyy" gives "00\.00\.0000; ", where the character after ";" is the blank
    // shown for each unfilled position.
    return mask + QLatin1Char(';') + kBlank;
}
}

TcDateEdit::TcDateEdit(QWidget* parent) : QLineEdit(parent), m_format(DateFormat())
{
    setInputMask(MaskOf(m_format));
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12;
    setMinimumWidth(width);
}

QString TcDateEdit::DateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression day(QStringLiteral("d+"));
    static const QRegularExpression month(QStringLiteral("M+"));
    static const QRegularExpression year(QStringLiteral("y+"));
    format.replace(day, QStringLiteral("dd"))
        .replace(month, QStringLiteral("MM"))
        .replace(year, QStringLiteral("yyyy"));
    // Nothing but the three parts and their separators.
    QString kept;
    for (const QChar c : format)
        if (IsDateLetter(c) || c.isPunct() || c == QLatin1Char('/'))
            kept += c;
    return kept;
}

bool TcDateEdit::IsEmpty() const
{
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

bool TcDateEdit::IsValid() const
{
    return IsEmpty() || Date().isValid();
}

QDate TcDateEdit::Date() const
{
    const QString shown = displayText();
    QString day, month, year;
    for (int i = 0; i < m_format.size() && i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        if (c == kBlank)
            continue;
        if (m_format.at(i) == QLatin1Char('d'))
            day += c;
        else if (m_format.at(i) == QLatin1Char('M'))
            month += c;
        else if (m_format.at(i) == QLatin1Char('y'))
            year += c;
    }
    if (day.isEmpty() || month.isEmpty() || year.isEmpty())
        return QDate();
    int y = year.toInt();
    // For example, "05.03.24" gives 5 March 2024, and a single year digit "7" gives 2007; a day or
    // month out of range gives an invalid QDate.
    if (year.size() <= 2)
        y += 2000;
    return QDate(y, month.toInt(), day.toInt());
}

void TcDateEdit::SetDate(const QDate& date)
{
    // Years below 100 empty the field, as an invalid date does.
    if (!date.isValid() || date.year() < 100) {
        Clear();
        return;
    }
    setText(date.toString(m_format));
}

void TcDateEdit::Clear()
{
    setText(QString());
    // With the cursor at 0, typing starts at the first day digit.
    setCursorPosition(0);
}

QString TcDateEdit::InvalidDateText(const QString& text)
{
    return QStringLiteral("Введена некорректная дата: ") + text.trimmed();
}

bool TcDateEdit::Check()
{
    if (IsValid())
        return true;
    TErMessage::Error(InvalidDateText(displayText()), window());
    setFocus();
    return false;
}
