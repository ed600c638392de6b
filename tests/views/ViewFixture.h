#pragma once

#include "calc/CalcFixture.h"
#include "support/LocaleScope.h"
#include "support/RecordedMessages.h"
#include "support/WidgetDriver.h"

#include <QTest>

// The data database with the generated reference database, a Russian locale
// and recorded messages; windows are driven by the names of their controls.
class ViewFixture : public CalcFixture, public WidgetDriver
{
protected:
    ViewFixture() : m_locale(LocaleScope::Russian()) {}

    // An organisation with the given columns set (texts quoted by the caller).
    static int Org(const QString& assignments = QString())
    {
        const int id = AddOrg().org;
        if (!assignments.isEmpty())
            TcDbHelper::Exec("update [org] set " + assignments + " where [id_org] = " + Num(id));
        return id;
    }

    static QString OrgText(int orgId, const QString& column)
    {
        return TcDbHelper::ScalarString(column, "select [" + column + "] from [org] where [id_org] = " + Num(orgId));
    }

    QStringList Texts() const { return messages->Texts(); }

    RecordedMessages messages;

private:
    LocaleScope m_locale;
};
