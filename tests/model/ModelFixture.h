#pragma once

#include "support/DataSchemaFixture.h"
#include "support/LocaleScope.h"

// The data database at the current layout, the reference table [rpn] of the
// agencies, and a Russian locale (comma, dd.MM.yyyy) for the whole test.
class ModelFixture : public DataSchemaFixture
{
protected:
    ModelFixture() : m_locale(LocaleScope::Russian()) {}

    void SetUp() override
    {
        DataSchemaFixture::SetUp();
        CreateReferenceFile();
        TcDbHelper::SprExec(
            QStringLiteral("CREATE TABLE [rpn] ([id] LONG, [full_name] TEXT(255), [short_name] TEXT(100), "
                           "[old_name] TEXT(255), [rpn_code] TEXT(10))"));
        TcDbHelper::SprExec(QStringLiteral("insert into [rpn] ([id], [full_name], [short_name]) values (36, "
                                           "\"Управление Росприроднадзора по Тестовой области\", \"Управление РПН\")"));
    }

private:
    LocaleScope m_locale;
};
