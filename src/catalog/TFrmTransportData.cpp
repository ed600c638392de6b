/*
 * Sets up the mobile-source norms reference as a TFrmNormsReference of kind Transport. The
 * constructor hands the base five visible columns with their widths and text lengths, "id" as a
 * hidden field, and the substance id the list should stand on. TakeChoice receives the chosen row,
 * records its code and returns the fuel name.
 */
#include "catalog/TFrmTransportData.h"

#include "platform/data/DataSet.h"

namespace {
// The sizes of the reference's text columns; numbers get room for any figure.
constexpr int kCodeLength = 10;
constexpr int kNameLength = 255;
constexpr int kUnitLength = 50;
constexpr int kNumberLength = 30;
constexpr int kYearLength = 4;
}

TFrmTransportData::TFrmTransportData(QWidget* owner, int substanceId)
    : TFrmNormsReference(
        owner, TcNormsReads::Kind::Transport, QStringLiteral("TFrmTransportData"),
        QStringLiteral("Справочник нормативов платы за выбросы в атмосферный воздух передвижными источниками"))
{
    Init({Visible(QStringLiteral("code_moscow"), QStringLiteral("Код"), 30, kCodeLength),
          Visible(QStringLiteral("type_fuel"), QStringLiteral("Наименование"), 243, kNameLength, true),
          Visible(QStringLiteral("unit_measure"), QStringLiteral("Размерность"), 123, kUnitLength),
          Visible(QStringLiteral("norm_pay"), QStringLiteral("Норматив"), 55, kNumberLength),
          Visible(QStringLiteral("year"), QStringLiteral("Год"), 40, kYearLength)},
         {QStringLiteral("id")}, substanceId);
}

QString TFrmTransportData::TakeChoice(DataSet& row)
{
    // code_moscow is kept as text, so any leading zeros survive; type_fuel is the name handed
    // back.
    m_selectedCode = row.FieldByName(QStringLiteral("code_moscow")).AsString();
    return row.FieldByName(QStringLiteral("type_fuel")).AsString();
}
