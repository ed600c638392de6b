#pragma once

#include <QString>

// One component the update server may offer, as the update window lists it.
struct TcUpdateComponent
{
    enum class Kind { Executable, Dictionary, Help };

    Kind kind = Kind::Executable;
    // The text of the component's row ("Обновление справочника", ...).
    QString subject;
    // Normalised versions; offered is empty when the server names none.
    QString installed;
    QString offered;
    QString url;
    QString hash;
    bool need = false;
};
