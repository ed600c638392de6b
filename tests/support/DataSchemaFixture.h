#pragma once

#include "model/schema/TcDataSchema.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "support/StorageFixture.h"

// A fresh data database at the current layout (with its installation
// settings) in a temporary folder, and the storage facade opened on it.
class DataSchemaFixture : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        TcDataSchema::Create(*TcDbHelper::GetConnection());
        TcStorage::Init();
    }

    static int Rows(const QString& table, const QString& condition = QString())
    {
        return TcDbHelper::Count(table, condition);
    }
};
