#pragma once

#include "calc/permits/TcMappingRules.h"

#include <QDate>
#include <QList>
#include <QString>

// What the permit manager and its dialogs change: the organisation's permits
// (and waste limits), their bindings to a site and the refill of a site's
// rows from them. Each function is one user action in one transaction; the
// binding rules and the refill arithmetic are calc/permits'.
class TcPermitOps
{
public:
    // The fields of a permit a user types.
    struct TFields
    {
        QDate date;
        QString number;
        QDate begin;
        QDate end;
        QString comment;
    };

    // A permit of the organisation for the NV kind (1, 3 or 4), in tonnes a
    // year; returns its id.
    static int Create(int orgId, int type, const TFields& fields);
    // Writes the fields and recounts the day counts of every site the permit
    // is bound to. True when another permit bound to one of those sites
    // begins on the same date.
    static bool Edit(int certId, const TFields& fields);
    // Removes the permit with its bindings; the remaining bindings of the
    // sites it was bound to count their days anew. Returns those sites.
    static QList<int> Remove(int certId);

    // TcMappingRules::Connect, Disconnect and RemoveCleared, each in one
    // transaction.
    static TcMappingRules::TOutcome Connect(int certId, int promId);
    static TcMappingRules::TOutcome Disconnect(int certId, int promId, const QString& applyCaption);
    static void RemoveMapping(int certId, int promId, bool clearLimits, bool clearFacts);

    // Refills the site's rows from its permits (TCertRecount).
    static void Apply(int promId, bool fillLimits, bool fillDump, bool dumpIsFull);

private:
    static QList<int> BoundSites(int certId);
};
