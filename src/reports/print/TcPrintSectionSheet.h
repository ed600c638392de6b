#pragma once

#include <QString>

class TcPrintSetup;
class TcQuery;
class TcXlsxBook;
struct lxw_worksheet;

// The sheet of one OKTMO section: the declaration lines 010 to 070 with their
// labels and codes and the budget classification block, as the OKTMO section
// view shows them, from the section's stored (recounted) totals.
class TcPrintSectionSheet
{
public:
    // With `okato` the OKATO code stands where the OKTMO code would.
    TcPrintSectionSheet(TcXlsxBook& book, bool okato);

    // The sheet of the section [id_object] = sectionId, named after its code.
    void Write(int sectionId, const TcPrintSetup& setup);
    // "ОКТМО 71701000" (or "ОКАТО ..."): the sheet name of a code.
    QString SheetName(const QString& code) const;

private:
    void WriteLines(const TcQuery& section);
    void WriteBudgetCodes(const TcQuery& section);
    void Line(const QString& label, const QString& code, const QString& value);
    void Amount(const QString& label, const QString& code, double value);

    TcXlsxBook& m_book;
    bool m_okato;
    lxw_worksheet* m_sheet = nullptr;
    int m_row = 0;
};
