#pragma once

#include <QString>

// The words the object manager's windows use for a kind of site: 1 air
// ("Промплощадка"), 3 water ("Выпуск"), 4 waste ("Объект НВ"). Every
// function gives the empty string for another kind.
class TcPromWords
{
public:
    // "Промплощадка", "Выпуск", "Объект НВ".
    static QString Nominative(int kind);
    // "промплощадки", "выпуска", "объекта НВ".
    static QString Genitive(int kind);
    // "промплощадку", "выпуск", "объект НВ".
    static QString Accusative(int kind);
    // "промплощадками", "выпусками", "объектами НВ".
    static QString InstrumentalPlural(int kind);
    // "промплощадки", "выпуски", "объекты НВ".
    static QString Plural(int kind);
    // The labels of the name and address fields of the creation dialog.
    static QString NameLabel(int kind);
    static QString AddressLabel(int kind);
    // "Добавить промплощадку", "Добавить выпуск", "Добавить объект НВ".
    static QString AddCaption(int kind);
    // "выбранной промплощадки", "выбранного выпуска", "выбранного объекта НВ".
    static QString ChosenPhrase(int kind);

    // The kinds that have sites, in order.
    static const int Kinds[3];

private:
    static int Index(int kind);
};
