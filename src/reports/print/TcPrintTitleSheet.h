#pragma once

#include <QString>

class TcPrintSetup;
class TcXlsxBook;
class TOrgModel;
class TQuarterModel;
class TYearModel;
struct lxw_worksheet;

// The title sheet: the organisation's card, the period, primary or
// correction with its number, the signatories and their signing dates.
class TcPrintTitleSheet
{
public:
    // With `okato` the organisation's OKATO code (the first the classifier
    // gives for its OKTMO code) stands where its OKTMO code would.
    TcPrintTitleSheet(TcXlsxBook& book, bool okato);

    void Write(const TQuarterModel& quarter, int year, TOrgModel& org, const TcPrintSetup& setup);

    // "3 квартал 2016 г."
    static QString PeriodText(int quarter, int year);
    static QString TypeText(int orgType);
    // "г. Тюмень, ул. Республики, д. 1": the parts that are not empty.
    static QString Address(const TOrgModel& org);
    static QString OrgOkato(const QString& oktmo);

private:
    void Field(const QString& label, const QString& value);
    void Signatories(const TQuarterModel& quarter, int orgType);

    TcXlsxBook& m_book;
    bool m_okato;
    lxw_worksheet* m_sheet = nullptr;
    int m_row = 0;
};
