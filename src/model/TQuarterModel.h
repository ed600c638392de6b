#pragma once

#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "storage/TModel.h"

#include <QDate>

#include <memory>

// A quarter of a year, one row of [quarter]; read only (the quarter dialogs
// write the table). A signature date that is null in the table holds NoDate().
// The year and organisation models are loaded on first use and owned here.
class TQuarterModel : public TModel
{
public:
    // No date: day -693594 of the day count that starts on 30 December 1899,
    // one day before 1 January of year 1.
    static constexpr int NoDateDays = -693594;
    static QDate NoDate() { return QDate(1899, 12, 30).addDays(NoDateDays); }
    static bool IsNoDate(const QDate& date) { return !date.isValid() || date == NoDate(); }

    TQuarterModel();

    int Quarter = 0; // 1 to 4
    QString DirectorName;
    QDate DirectorSignDate = NoDate();
    QString BookerName;
    QDate BookerSignDate = NoDate();
    int PagesCount = 0;
    bool IsCorrection = false;
    int CorrectionIndex = 0;
    bool Expanded = false;

    bool IsNew() const { return m_isNew; }

    int IdOrg() const { return m_idOrg; }
    void SetIdOrg(int idOrg);
    int IdYear() const { return m_idYear; }
    // A different year frees the loaded year model.
    void SetIdYear(int idYear);
    TYearModel* GetYearInstance();
    TOrgModel* GetOrgInstance();
    [[noreturn]] void SetYearInstance(TYearModel* year);
    [[noreturn]] void SetOrgInstance(TOrgModel* org);
    [[noreturn]] void Save();

    // The date in the user's short date format, or the empty text for no date.
    QString GetDirectorSignDateString() const;
    QString GetBookerSignDateString() const;

    // "1 кв" ... "4 кв".
    static QString QuarterText(int quarter);
    // The quarter number is the first character of the text; 0 when none.
    static int QuarterNumber(const QString& text);

    static std::unique_ptr<TQuarterModel> Get(int id);
    static std::unique_ptr<TQuarterModel> GetByQuarter(int yearId, int quarter);

private:
    static std::unique_ptr<TQuarterModel> Read(const QString& sql);
    static QString DateString(const QDate& date);

    bool m_isNew = true;
    int m_idOrg = 0;
    int m_idYear = 0;
    std::unique_ptr<TYearModel> m_year;
    std::unique_ptr<TOrgModel> m_org;
};
