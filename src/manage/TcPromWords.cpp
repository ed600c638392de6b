/*
 * Maps a site kind to Russian wording for the object manager's windows. Index turns kinds 1, 3 and
 * 4 into rows 0, 1 and 2 of the constant table. Each accessor passes that row, and a pointer to
 * one member of the row, to Word, which converts the UTF-8 text to a QString. An unknown kind gets
 * index -1 and never reaches the table.
 */
#include "manage/TcPromWords.h"

namespace {
struct Words
{
    const char* nominative;
    const char* genitive;
    const char* accusative;
    const char* instrumentalPlural;
    const char* plural;
    const char* nameLabel;
    const char* addressLabel;
    const char* chosen;
};

// The row order must match Index: row 0 is kind 1, row 1 is kind 3 and row 2 is kind 4. Adding a
// kind means adding a row here and a case in Index.
constexpr Words kWords[] = {
    {"Промплощадка", "промплощадки", "промплощадку", "промплощадками", "промплощадки",
     "Наименование производственной территории", "Адрес", "выбранной промплощадки"},
    {"Выпуск", "выпуска", "выпуск", "выпусками", "выпуски", "Наименование выпуска", "Адрес", "выбранного выпуска"},
    {"Объект НВ", "объекта НВ", "объект НВ", "объектами НВ", "объекты НВ",
     "Наименование объекта негативного воздействия", "Адрес фактического местонахождения", "выбранного объекта НВ"},
};

template <typename Member>
QString Word(int index, Member member)
{
    // A negative index is Index's answer for an unknown kind. It returns an empty QString before
    // kWords is read.
    return index < 0 ? QString() : QString::fromUtf8(kWords[index].*member);
}
}

// Listed in the same order as the rows of kWords.
const int TcPromWords::Kinds[3] = {1, 3, 4};

int TcPromWords::Index(int kind)
{
    switch (kind) {
    case 1:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    default:
        return -1;
    }
}

QString TcPromWords::Nominative(int kind)
{
    return Word(Index(kind), &Words::nominative);
}

QString TcPromWords::Genitive(int kind)
{
    return Word(Index(kind), &Words::genitive);
}

QString TcPromWords::Accusative(int kind)
{
    return Word(Index(kind), &Words::accusative);
}

QString TcPromWords::InstrumentalPlural(int kind)
{
    return Word(Index(kind), &Words::instrumentalPlural);
}

QString TcPromWords::Plural(int kind)
{
    return Word(Index(kind), &Words::plural);
}

QString TcPromWords::NameLabel(int kind)
{
    return Word(Index(kind), &Words::nameLabel);
}

QString TcPromWords::AddressLabel(int kind)
{
    return Word(Index(kind), &Words::addressLabel);
}

QString TcPromWords::AddCaption(int kind)
{
    // Checks Index itself, so an unknown kind gives an empty caption rather than a bare "Добавить
    // ".
    return Index(kind) < 0 ? QString() : QStringLiteral("Добавить ") + Accusative(kind);
}

QString TcPromWords::ChosenPhrase(int kind)
{
    return Word(Index(kind), &Words::chosen);
}
