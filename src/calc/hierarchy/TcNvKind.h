#pragma once

#include <QString>

// The four kinds of NV section (type_nv.num): 1 stationary air,
// 2 transport, 3 water, 4 waste, and the words the program uses for them.
// Every function gives the empty string for a number outside 1..4.
class TcNvKind
{
public:
    static constexpr int Air = 1;
    static constexpr int Transport = 2;
    static constexpr int Water = 3;
    static constexpr int Waste = 4;

    // "Атмосфера", "Транспорт", "Вода", "Отходы".
    static QString Name(int num);
    // The stored [type_nv].[type]: "1. Атмосфера" ... "4. Отходы".
    static QString Title(int num);
    // The kind's site in the accusative: "промплощадку", "", "выпуск",
    // "объект НВ".
    static QString SiteWord(int num);

    // "Удалить раздел "<name>" ?"
    static QString RemoveQuestion(int num);
    // "В текущем квартале уже имеется экземпляр <site word>."
    static QString DuplicateSiteMessage(int num);

private:
    static bool IsKind(int num) { return num >= Air && num <= Waste; }
};
