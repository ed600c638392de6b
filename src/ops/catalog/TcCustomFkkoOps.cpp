#include "ops/catalog/TcCustomFkkoOps.h"

#include "storage/TcDataTransaction.h"

int TcCustomFkkoOps::Create(const TcCustomFkko::TData& data)
{
    int id = -1;
    // The new id is read back as the highest one, inside the insert's transaction.
    TcDataTransaction::Run([&] { id = TcCustomFkko::Insert(data); });
    return id;
}

void TcCustomFkkoOps::Change(int id, const TcCustomFkko::TData& data, bool renameRows)
{
    TcDataTransaction::Run([&] { TcCustomFkko::Update(id, data, renameRows); });
}

bool TcCustomFkkoOps::Remove(int id)
{
    bool removed = false;
    TcDataTransaction::Run([&] {
        if (TcCustomFkko::RowsReferring(id) >= 1)
            return;
        TcCustomFkko::Remove(id);
        removed = true;
    });
    return removed;
}
