/*
 * Holds the organisation and the period shared by every sheet of one printed calculation, and
 * gives each sheet it is handed the same page setup: paper, orientation, width fitting, repeated
 * title rows, header and footer. The header and footer use Excel's section codes (&L left, &C
 * centre, &R right). Each library call goes through TcXlsxBook::Check, which raises TcError on
 * failure.
 */
#include "reports/print/TcPrintSetup.h"

#include "base/TcXmlText.h"
#include "reports/print/TcXlsxBook.h"

#include <xlsxwriter.h>

namespace {
constexpr uint8_t kPaperA4 = 9;
constexpr int kNameLength = 100;
constexpr int kHeaderLimit = 255;
}

TcPrintSetup::TcPrintSetup(const QString& organisation, const QString& period)
    : m_organisation(organisation), m_period(period)
{
}

QString TcPrintSetup::HeaderText() const
{
    const QString period = QStringLiteral("&R") + QString(m_period).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString name = TcXmlText::WithoutControls(m_organisation).simplified();
    if (name.size() > kNameLength)
        name = name.left(kNameLength - 1) + QChar(0x2026);
    // The limit is counted in bytes by some readers: keep within it either way.
    for (;;) {
        const QString text = QStringLiteral("&L") + QString(name).replace(QLatin1Char('&'), QStringLiteral("&&"))
                             + period;
        if (text.toUtf8().size() <= kHeaderLimit || name.isEmpty())
            return text;
        // Each pass drops two characters and adds the ellipsis, a net one character shorter, until
        // the UTF-8 bytes fit; an empty name ends the loop, leaving only the period.
        name = name.size() > 2 ? name.left(name.size() - 2) + QChar(0x2026) : QString();
    }
}

QString TcPrintSetup::FooterText()
{
    return QStringLiteral("&CСтр. &P из &N");
}

void TcPrintSetup::Apply(lxw_worksheet* sheet, bool landscape, int lastTitleRow) const
{
    worksheet_set_paper(sheet, kPaperA4);
    if (landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    // One page wide, any number of pages tall.
    worksheet_fit_to_pages(sheet, 1, 0);
    TcXlsxBook::Check(worksheet_repeat_rows(sheet, 0, lxw_row_t(lastTitleRow)), QStringLiteral("print titles"));
    TcXlsxBook::Check(worksheet_set_header(sheet, HeaderText().toUtf8().constData()), QStringLiteral("header"));
    TcXlsxBook::Check(worksheet_set_footer(sheet, FooterText().toUtf8().constData()), QStringLiteral("footer"));
}
