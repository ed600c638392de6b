#pragma once

#include "ops/waste/TcWasteObject.h"

#include <QString>

class TcWasteCascade;
class TcWasteRows;

// What the user changes on a waste object of one quarter, one function per
// action, each in one transaction: all of it is stored or, on an error,
// none of it, and the storage layer's error reaches the caller.
class TcWasteOps
{
public:
    // A kind of waste: a catalogue code, or a user-defined one by its id.
    struct TKind
    {
        QString fkko;
        int customId = -1;
        bool isCustom = false;
    };

    // On the rows a view shows. Warnings of the row model (a kind already
    // listed, a class left open) are told and do not stop. When one fails,
    // the rows are read again, so they show what is stored.
    static void AddWaste(TcWasteRows& rows, const TKind& kind);
    // Another kind on the current row.
    static void ChangeWaste(TcWasteRows& rows, const TKind& kind);
    static void RemoveWaste(TcWasteRows& rows);
    // The row at from moves to to by exchanging ordering values.
    static void MoveRow(TcWasteRows& rows, int from, int to);

    // Every amount and payment of the object's rows set to 0.
    static void ZeroValues(int promId);
    static void RemoveAll(int promId);
    // The limit of each row set to its placed amount (a small or medium
    // business); nothing else of the rows is recomputed.
    static void LimitsByFact(int promId);
    // The object's rows replaced by one per kind of the limits bound to it
    // that cover its quarter, each kind once, with the limited amounts.
    static void FillByLimits(int promId);
    // The object's texts and characteristics; its rows take the coefficient
    // of the place and are recounted.
    static void Save(int promId, const TcWasteObject& object);
    // The object with its rows.
    static void Remove(int promId);
    // Columns 7 and 8 of the object's rows from the earlier quarters (see
    // TcWasteCascade); true when the result is worth showing.
    static bool Cascade(TcWasteCascade& cascade);
};
