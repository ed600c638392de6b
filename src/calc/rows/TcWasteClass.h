#pragma once

#include <QString>

// What the user may type into the hazard class (column 5) and the kind of
// industry (column 5") of a waste row. The last digit of a catalogue code is
// the class; a code ending in 0 leaves it to the user, and so does a
// user-defined waste, whose class the grid does not take at all. The kind of
// industry belongs to class 5 only.
class TcWasteClass
{
public:
    enum class TVerdict {
        Taken,       // the typed value stands (value holds it)
        FixedByCode, // the code's class replaces what was typed (value holds it)
        Cleared,     // the kind of industry is emptied: the class has none
        Invalid,     // refused, the stored value stays
    };
    struct TTaken
    {
        TVerdict verdict = TVerdict::Invalid;
        int value = 0;
    };

    // The class cell opens unless the row is user-defined or already carries
    // the class its code fixes.
    static bool Editable(bool isCustom, const QString& fkko, const QString& storedClass);
    // A typed class: 1 to 5, unless the code fixes another one.
    static TTaken Take(bool isCustom, const QString& fkko, const QString& typed);

    static bool HasIndustry(const QString& classText);
    // A typed kind of industry: one of TWasteModel::DangerTypes for class 5,
    // nothing for the other classes (Taken when nothing was typed).
    static TVerdict TakeIndustry(const QString& classText, const QString& typed);
};
