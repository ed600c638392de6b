#pragma once

#include "manage/permits/TcCertKind.h"
#include "manage/permits/TcWasteChoice.h"

#include <QString>

// The rows of one permit in its kind's table, as the substance editor adds
// and changes them: an air or water substance of the classifier, or a waste
// kind of the catalogue or of the organisation's own list. A substance is
// listed once per permit; every operation returns the error to show when
// the permit holds it already, and the empty string when it is done. The
// amounts of a new row are 0.
class TcCertSubstances
{
public:
    explicit TcCertSubstances(int certId);

    const TcCertKind& Kind() const { return *m_kind; }
    int CertId() const { return m_certId; }
    // "Разрешение № <number>, выдано <date>", for a limit "Лимит № <number>, выдан <date>".
    QString Heading() const;
    // "Срок действия: с <begin> по <end>".
    QString Lifetime() const;
    // The editor's rows: for air and water id_substance, name, code, the two
    // amounts and id; for waste name, fkko, limit, id, id_custom_fkko, is_custom.
    QString ListSql() const;

    // The number of the permit's rows in its kind's table.
    static int Count(int certId, int type);

    // An air or water substance of the classifier.
    QString AddSubstance(int substanceId, const QString& name, int code) const;
    // Replaces the row's substance by another one not yet in the permit;
    // the same substance changes nothing.
    QString ChangeSubstance(int rowId, int substanceId, const QString& name, int code) const;
    QString AddWaste(const TcWasteChoice& waste) const;
    QString ChangeWaste(int rowId, const TcWasteChoice& waste) const;

    // The id of the permit's newest row, 0 when there is none.
    int LastRowId() const;

private:
    struct TWaste
    {
        QString name;
        QString fkko;
        bool isCustom = false;
        int customId = -1;
    };

    TWaste ReadWaste(const TcWasteChoice& choice) const;
    // The error for a waste kind held by another row than the one given (0: any row).
    QString WasteDuplicate(const TWaste& waste, int exceptRowId) const;
    QString SubstanceDuplicate(int substanceId, const QString& name) const;

    int m_certId;
    const TcCertKind* m_kind;
    QString m_number;
    QString m_date;
    QString m_begin;
    QString m_end;
};
