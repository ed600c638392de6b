#pragma once

#include <QDate>
#include <QLineEdit>

// A one-line date input in the user's short date format with a mask of two
// digits for day and month and four for the year (ru: dd.MM.yyyy, shown as
// "  .  .    " while empty). Unlike a date spin box it may stay empty; the
// text is checked only when asked (IsValid / Check).
class TcDateEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TcDateEdit(QWidget* parent = nullptr);

    // The display format: the locale's short date with dd, MM and yyyy.
    static QString DateFormat();

    // No digit typed.
    bool IsEmpty() const;
    // Empty or a real date.
    bool IsValid() const;
    // The typed date; invalid when empty or not a date. A two-digit year
    // counts from 2000.
    QDate Date() const;
    // An invalid date (or the "no date" value of the models) empties the field.
    void SetDate(const QDate& date);
    void Clear();
    // IsValid, or the invalid-date error (TErMessage) and the focus back here.
    bool Check();
    // The error text for a text that is not a date.
    static QString InvalidDateText(const QString& text);

private:
    QString m_format;
};
