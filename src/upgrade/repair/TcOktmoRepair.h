#pragma once

#include "upgrade/repair/TUndefinedOkato.h"

#include <QVector>

// The data side of the OKTMO repair: the OKATO codes of sections and fixed
// sites that the conversion to OKTMO left without a code, and writing the
// codes the user chose for them.
class TcOktmoRepair
{
public:
    // Each code once, whether sections, fixed sites or both use it, with the
    // territory's name from the reference database (empty when unknown).
    static QVector<TUndefinedOkato> List();

    // Whether every item has an OKTMO code.
    static bool Complete(const QVector<TUndefinedOkato>& items);
    static QString IncompleteMessage() { return QStringLiteral("Вы указали не все ОКТМО"); }

    // Writes each item's code and region into the sections and fixed sites
    // with its OKATO code, in one transaction. The marker goes once no code
    // is left undefined; when two sections of one quarter now share a code,
    // the merge's marker is set. The data connection is reopened after.
    // Returns false, writing nothing, when an item has no code.
    static bool Save(const QVector<TUndefinedOkato>& items);

    // Whether two sections of one quarter have the same OKTMO code.
    static bool HasDuplicates();

private:
    static QString Location(const QString& okato);
    static void Update(const QString& table, const TUndefinedOkato& item);
};
