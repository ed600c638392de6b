#pragma once

#include "calc/CalcFixture.h"
#include "support/LocaleScope.h"
#include "support/RecordedMessages.h"

#include <QApplication>
#include <QWidget>

// One organisation with a year 2016 and its first quarter holding two OKTMO
// sections whose payments come from transport rows; a second quarter with a
// section of its own, which the first quarter's views must not show. The
// quarter is a correction (number 2) signed by both signatories.
class QuarterViewFixture : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        const Node org = AddOrg();
        TcDbHelper::Exec(QStringLiteral("update [org] set [director] = \"Директоров Д. Д.\", "
                                        "[gl_buh] = \"Бухгалтерова Б. Б.\", [type] = \"org\", "
                                        "[inn] = \"7203000001\", [kpp] = \"720301001\""));
        const Node year = AddYear(org, 2016);
        quarter = AddQuarter(year);
        TcDbHelper::Exec(
            QStringLiteral("update [quarter] set [pages] = 5, [director] = \"Сидоров П. П.\", [date_dir] = "
                           "\"14.10.2016\", [gl_buh] = \"Козлова А. О.\", [date_gl_buh] = \"15.10.2016\", "
                           "[perv_corr] = -1, [num_corr] = 2 where [id_quarter] = ")
            + Num(quarter.quarter));
        // Inserted out of order: the grid sorts by OKTMO.
        second = Section(quarter, "71702000", {"0.335", "10.2"});
        first = Section(quarter, "71701000", {"1234.565", "0.1", "0.2"});
        const Node other = AddQuarter(year);
        TcDbHelper::Exec(QStringLiteral("update [quarter] set [quarter] = \"2 кв\" where [id_quarter] = ")
                         + Num(other.quarter));
        Section(other, "71703000", {"5"});
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        CalcFixture::TearDown();
    }

    // A section whose transport rows carry the given payments.
    static int Section(const Node& owner, const char* oktmo, const QStringList& payments)
    {
        const Node section = AddNv(AddSection(owner), 2);
        TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = \"%1\", [kbk] = \"04811201010016000120\" "
                                        "where [id_object] = %2")
                             .arg(QString::fromLatin1(oktmo), Num(section.object)));
        for (const QString& payment : payments)
            AddRow(QStringLiteral("transport"), section, {"total"}, {payment});
        return section.object;
    }

    static void SetOrgType(const QString& type)
    {
        TcDbHelper::Exec(QStringLiteral("update [org] set [type] = \"") + type + QLatin1Char('"'));
    }

    QVariant QuarterValue(const QString& column) const
    {
        const auto query = TcDbHelper::Query(QStringLiteral("select [") + column
                                             + QStringLiteral("] from [quarter] where [id_quarter] = ")
                                             + Num(quarter.quarter));
        return query->FieldByName(column);
    }

    LocaleScope locale{LocaleScope::Russian()};
    RecordedMessages messages;
    Node quarter;
    int first = 0;
    int second = 0;
};
