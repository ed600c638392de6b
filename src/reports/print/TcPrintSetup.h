#pragma once

#include <QString>

struct lxw_worksheet;

// The page setup every sheet of the printed calculation gets: A4, fitted to
// the page width, the title rows repeated on each page, the organisation and
// the period in the header and "Стр. N из M" in the footer.
class TcPrintSetup
{
public:
    TcPrintSetup(const QString& organisation, const QString& period);

    // `lastTitleRow` is the last of the rows 0.. repeated on every page.
    void Apply(lxw_worksheet* sheet, bool landscape, int lastTitleRow) const;

    // The header text: "&&" for an ampersand, the name shortened so that the
    // whole stays within the 255 characters a header may have.
    QString HeaderText() const;
    static QString FooterText();

private:
    QString m_organisation;
    QString m_period;
};
