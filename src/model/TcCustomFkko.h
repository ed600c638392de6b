#pragma once

#include <QString>

// The user's own wastes ([custom_fkko]): a refinement of a catalogue waste
// (its base code) with a name and a hazard class of its own. A custom waste
// is used when a waste row ([garbage]) or a limit row ([waste_cert]) refers
// to it; a rename is carried into those rows so every report shows the new
// name.
class TcCustomFkko
{
public:
    struct TData
    {
        QString Fkko;
        QString Name;
        int ClassDanger = 0; // 0 when none is stored
    };

    static int GarbageCount(int id);
    static int LimitCount(int id);
    // Waste rows that refer to it by [id_custom_fkko] alone (the check before removal).
    static int RowsReferring(int id);

    static TData Read(int id);
    // True when another custom waste holds the name (id -1: any).
    static bool NameTaken(const QString& name, int id);
    // Returns the new id.
    static int Insert(const TData& data);
    // Stores the waste; with renameRows its name is also put into every
    // waste row and limit row of it. A changed class stays out of them.
    static void Update(int id, const TData& data, bool renameRows);
    static void Remove(int id);

    // The catalogue's title of the code; empty when the catalogue lacks it.
    static QString CatalogueTitle(const QString& fkko);
    // The class a code fixes: the last digit of an 11-digit code, 0 when it
    // fixes none; -1 for a code of another length.
    static int FixedClass(const QString& fkko);
    // The class a new waste of the code gets: the fixed class, otherwise 5.
    static int DerivedClass(const QString& fkko);

    static constexpr int CodeLength = 11;
};
