#pragma once

#include "ops/permits/TcCertKind.h"

#include <QString>

class DataSet;

// The rows of one permit in its kind's table, as the substance editor lists,
// adds, changes and removes them: an air or water substance of the
// classifier, or a waste kind of the catalogue or of the organisation's own
// list. A substance is listed once per permit; every change returns the
// error to show when the permit holds it already, and the empty string when
// it is done. The amounts of a new row are 0. Each change is one
// transaction.
class TcPermitSubstances
{
public:
    // What the editor shows of the permit itself.
    struct TPermit
    {
        int id = 0;
        int type = 0;
        QString number;
        // Dates as the log writes them, empty when unset.
        QString date;
        QString begin;
        QString end;

        const TcCertKind& Kind() const { return TcCertKind::Of(type); }
        // "Разрешение № <number>, выдано <date>", for a limit "Лимит № <number>, выдан <date>".
        QString Heading() const;
        // "Срок действия: с <begin> по <end>".
        QString Lifetime() const;
    };

    // A waste kind for a limit: a catalogue code, or the id of one of the
    // organisation's own wastes.
    struct TWaste
    {
        bool isCustom = false;
        QString fkko;
        int customId = -1;
    };

    // Raises TcError when there is no such permit.
    static TPermit Read(int certId);
    // The editor's rows, written back to the kind's table by [id]: for air
    // and water id_substance, name, code, the two amounts and id; for waste
    // name, fkko, limit, id, id_custom_fkko, is_custom.
    static void Open(DataSet& set, const TPermit& permit);
    // The number of the permit's rows in its kind's table.
    static int Count(int certId, int type);
    // The id of the permit's newest row, 0 when there is none.
    static int LastRowId(int certId);

    static QString AddSubstance(int certId, int substanceId, const QString& name, int code);
    // Replaces the row's substance by another one not yet in the permit;
    // the same substance changes nothing.
    static QString ChangeSubstance(int certId, int rowId, int substanceId, const QString& name, int code);
    static QString AddWaste(int certId, const TWaste& waste);
    static QString ChangeWaste(int certId, int rowId, const TWaste& waste);
    static void Remove(int certId, int rowId);

private:
    static const TcCertKind& KindOf(int certId);
};
