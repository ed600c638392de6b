#pragma once

#include "calc/CalcFixture.h"
#include "platform/data/DataSet.h"
#include "support/LocaleScope.h"

#include <QStringList>

// A data database with the generated reference database beside it, under a
// Russian locale (the users' decimal comma), and the values a read put into a
// set.
class CatalogReadsFixture : public CalcFixture
{
protected:
    CatalogReadsFixture() : m_locale(LocaleScope::Russian()) {}

    static QStringList Values(DataSet& set, const QString& field)
    {
        QStringList values;
        for (set.First(); !set.Eof(); set.Next())
            values << set.FieldByName(field).AsString();
        return values;
    }

    static void SprInsert(const QString& table, const QString& columns, const QString& values)
    {
        TcDbHelper::SprExec(QStringLiteral("insert into [") + table + QStringLiteral("] (") + columns
                            + QStringLiteral(") values (") + values + QLatin1Char(')'));
    }

private:
    LocaleScope m_locale;
};
