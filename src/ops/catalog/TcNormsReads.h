#pragma once

#include <QString>
#include <QStringList>

class DataSet;

// The lists of the payment norms references of the site views, read from the
// reference database into the set a reference's grid shows: the whole list
// as the reference opens, and the list narrowed by the texts of its filter
// boxes (TcNormsStatement), given in the order of the visible columns.
class TcNormsReads
{
public:
    // The boxes of each kind, in order: Atmosphere (DirAtmosphere) "Код",
    // "Наименование", "ПДВ", "ВСВ", "Год", "Код по пост."; Water (DirWater)
    // "Код", "Наименование", "ПДС", "ВСС", "Год", "Код по пост."; Transport
    // (DirTransport) "Код", "Наименование", "Размерность", "Норматив", "Год".
    enum class Kind { Atmosphere, Water, Transport };

    static void OpenAll(DataSet& list, Kind kind);
    static void OpenFiltered(DataSet& list, Kind kind, const QStringList& texts);

    static QString AllStatement(Kind kind);
    static QString FilterStatement(Kind kind, const QStringList& texts);
};
