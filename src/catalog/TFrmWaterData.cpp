#include "catalog/TFrmWaterData.h"

#include "catalog/TcNormsStatement.h"
#include "platform/data/DataSet.h"

namespace {
// The sizes of the reference's text columns; numbers get room for any figure.
constexpr int kCodeLength = 10;
constexpr int kNameLength = 255;
constexpr int kNumberLength = 30;
constexpr int kYearLength = 4;
}

TFrmWaterData::TFrmWaterData(QWidget* owner, int substanceId)
    : TFrmNormsReference(owner, QStringLiteral("TFrmWaterData"),
                         QStringLiteral("Справочник нормативов платы за сбросы в водные объекты"))
{
    Init({Visible(QStringLiteral("code1"), QStringLiteral("Код"), 40, kCodeLength),
          Visible(QStringLiteral("name"), QStringLiteral("Наименование"), 360, kNameLength, true),
          Visible(QStringLiteral("PDS"), QStringLiteral("ПДС"), 50, kNumberLength),
          Visible(QStringLiteral("VSS"), QStringLiteral("ВСС"), 50, kNumberLength),
          Visible(QStringLiteral("year"), QStringLiteral("Год"), 50, kYearLength),
          Visible(QStringLiteral("code"), QStringLiteral("Код по пост."), 72, kCodeLength)},
         {QStringLiteral("id"), QStringLiteral("note"), QStringLiteral("class_danger"), QStringLiteral("PDKmr"),
          QStringLiteral("PDKss"), QStringLiteral("OBUV")},
         QStringLiteral("select * from [DirWater] where [id]>-1 order by CInt([code1]) asc"), substanceId);
}

QString TFrmWaterData::Statement(const QStringList& texts)
{
    using Blank = TcNormsStatement::Blank;
    return TcNormsStatement(QStringLiteral("DirWater"))
        .Contains({QStringLiteral("code1")}, texts.value(0))
        .Contains({QStringLiteral("name")}, texts.value(1))
        .ContainsNumber(QStringLiteral("PDS"), texts.value(2), Blank::Test)
        .ContainsNumber(QStringLiteral("VSS"), texts.value(3), Blank::Test)
        .Contains({QStringLiteral("year")}, texts.value(4), Blank::Test)
        .Contains({QStringLiteral("code")}, texts.value(5), Blank::Test)
        .Text(QStringLiteral("order by clng([code1]) asc"));
}

QString TFrmWaterData::TakeChoice(DataSet& row)
{
    m_selectedCode = row.FieldByName(QStringLiteral("code1")).AsInteger();
    return row.FieldByName(QStringLiteral("name")).AsString();
}
