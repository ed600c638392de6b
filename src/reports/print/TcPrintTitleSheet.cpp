/*
 * Fills the title sheet from the quarter and organisation models, with one label and one value per
 * row in two columns. The row counter advances as each field is written, so rows go down in order.
 * In the OKATO variant the code is looked up in the oktmo table instead of printing the OKTMO
 * code. The sheet ends with portrait page setup and its first row repeated.
 */
#include "reports/print/TcPrintTitleSheet.h"

#include "base/TcSqlLiteral.h"
#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "reports/print/TcPrintSetup.h"
#include "reports/print/TcXlsxBook.h"
#include "storage/TcDbHelper.h"

#include <xlsxwriter.h>

namespace {
constexpr double kLabelWidth = 40;
constexpr double kValueWidth = 70;

QString DateText(const QDate& date)
{
    // A date the quarter model marks as no date prints as an empty cell.
    return TQuarterModel::IsNoDate(date) ? QString() : date.toString(QStringLiteral("dd.MM.yyyy"));
}
}

TcPrintTitleSheet::TcPrintTitleSheet(TcXlsxBook& book, bool okato) : m_book(book), m_okato(okato)
{
}

QString TcPrintTitleSheet::PeriodText(int quarter, int year)
{
    return QStringLiteral("%1 квартал %2 г.").arg(quarter).arg(year);
}

QString TcPrintTitleSheet::TypeText(int orgType)
{
    // Any type other than 2 or 3 prints as an organisation.
    switch (orgType) {
    case 2:
        return QStringLiteral("Обособленное подразделение организации");
    case 3:
        return QStringLiteral("Иностранное физическое лицо");
    default:
        return QStringLiteral("Организация");
    }
}

QString TcPrintTitleSheet::Address(const TOrgModel& org)
{
    QStringList parts;
    // Each part is trimmed and blank ones are dropped, so an index, a blank region and a street
    // give "index, street" with no doubled comma.
    for (const QString& part : {org.AddressIndex, org.AddressRegion, org.AddressStreet}) {
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    }
    return parts.join(QStringLiteral(", "));
}

QString TcPrintTitleSheet::OrgOkato(const QString& oktmo)
{
    // A blank OKTMO code gives an empty field without a query.
    if (oktmo.trimmed().isEmpty())
        return QString();
    // The ascending order puts the lowest of several OKATO codes sharing this OKTMO code first.
    return TcDbHelper::SprScalarString(
        QStringLiteral("okato"), QStringLiteral("select [okato] from [oktmo] where [oktmo] = ")
                                     + TcSqlLiteral::Text(oktmo.trimmed()) + QStringLiteral(" order by [okato] asc"));
}

void TcPrintTitleSheet::Write(const TQuarterModel& quarter, int year, TOrgModel& org, const TcPrintSetup& setup)
{
    m_sheet = m_book.AddSheet(QStringLiteral("Титульный лист"));
    m_book.Columns(m_sheet, 0, 0, kLabelWidth);
    m_book.Columns(m_sheet, 1, 1, kValueWidth);
    // The title spans columns A and B of the first row; the second row stays empty, and fields
    // begin at row index 2.
    m_book.Merge(m_sheet, 0, 0, 0, 1, QStringLiteral("Расчет платы за негативное воздействие на окружающую среду"),
                 TcXlsxBook::Title);
    m_row = 2;
    Field(QStringLiteral("Наименование:"), org.Title);
    Field(QStringLiteral("ИНН:"), org.Inn);
    Field(QStringLiteral("КПП:"), org.Kpp);
    Field(QStringLiteral("Адрес:"), Address(org));
    if (m_okato)
        Field(QStringLiteral("Код по ОКАТО:"), OrgOkato(org.Oktmo));
    else
        Field(QStringLiteral("Код по ОКТМО:"), org.Oktmo);
    Field(QStringLiteral("Территориальный орган:"), org.GetAgencyName());
    Field(QStringLiteral("Тип:"), TypeText(org.OrgType));
    // Skipping a row leaves an empty line between the card and the period block; no cell is
    // written there.
    ++m_row;
    Field(QStringLiteral("Отчетный период:"), PeriodText(quarter.Quarter, year));
    Field(QStringLiteral("Вид расчета:"),
          quarter.IsCorrection ? QStringLiteral("Корректирующий, номер корректировки %1").arg(quarter.CorrectionIndex)
                               : QStringLiteral("Первичный"));
    ++m_row;
    Signatories(quarter, org.OrgType);
    // Portrait, and only row 0, the title, repeats on every page.
    setup.Apply(m_sheet, false, 0);
}

// The signatories as the organisation view names them by the kind of payer;
// a foreign person signs alone.
void TcPrintTitleSheet::Signatories(const TQuarterModel& quarter, int orgType)
{
    const QString director = orgType == 2 ? QStringLiteral("Руководитель обособленного подразделения организации "
                                                           "(по доверенности)")
                             : orgType == 3 ? QStringLiteral("ФИО иностранного физического лица")
                                            : QStringLiteral("Руководитель организации:");
    Field(director, quarter.DirectorName);
    Field(QStringLiteral("Дата подписи:"), DateText(quarter.DirectorSignDate));
    if (orgType == 3)
        return;
    Field(orgType == 2 ? QStringLiteral("Бухгалтер обособленного подразделения организации (по доверенности)")
                       : QStringLiteral("Главный бухгалтер:"),
          quarter.BookerName);
    Field(QStringLiteral("Дата подписи:"), DateText(quarter.BookerSignDate));
}

void TcPrintTitleSheet::Field(const QString& label, const QString& value)
{
    m_book.Text(m_sheet, m_row, 0, label, TcXlsxBook::Bold);
    m_book.Text(m_sheet, m_row, 1, value, TcXlsxBook::Plain);
    // The height is set while the row is current, taken from the taller of the two wrapped texts.
    // A 150-character value in the 70-wide column needs ceil(150/70) = 3 lines, 3 × 12 + 3 = 39
    // points, against 15 for a one-line label.
    m_book.Row(m_sheet, m_row,
               std::max(TcXlsxBook::TextHeight(label, kLabelWidth), TcXlsxBook::TextHeight(value, kValueWidth)));
    ++m_row;
}
