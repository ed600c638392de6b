#pragma once

#include "model/TcCustomFkko.h"

// The user's actions on the organisation's own wastes, each in one
// transaction of the data database.
class TcCustomFkkoOps
{
public:
    // Stores a new waste; returns its id.
    static int Create(const TcCustomFkko::TData& data);
    // Stores the waste; with renameRows its name is also put into every
    // waste row and limit row of it.
    static void Change(int id, const TcCustomFkko::TData& data, bool renameRows);
    // Removes the waste unless a waste row refers to it; false then, and
    // nothing changes.
    static bool Remove(int id);
};
