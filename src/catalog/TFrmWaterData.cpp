/*
 * Sets up the reference of payment norms for water discharges as a TFrmNormsReference of kind
 * Water. The constructor hands the base six visible columns and six hidden fields, among them the
 * limit values, note and hazard class, plus the substance id the list should stand on. TakeChoice
 * records the chosen row's code and returns its name.
 */
#include "catalog/TFrmWaterData.h"

#include "platform/data/DataSet.h"

namespace {
// The sizes of the reference's text columns; numbers get room for any figure.
constexpr int kCodeLength = 10;
constexpr int kNameLength = 255;
constexpr int kNumberLength = 30;
constexpr int kYearLength = 4;
}

TFrmWaterData::TFrmWaterData(QWidget* owner, int substanceId)
    : TFrmNormsReference(owner, TcNormsReads::Kind::Water, QStringLiteral("TFrmWaterData"),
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
         substanceId);
}

QString TFrmWaterData::TakeChoice(DataSet& row)
{
    // code1 is read as an integer, whereas the separately shown "code" column is not read here.
    m_selectedCode = row.FieldByName(QStringLiteral("code1")).AsInteger();
    return row.FieldByName(QStringLiteral("name")).AsString();
}
