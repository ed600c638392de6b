/*
 * Sets up the reference form of norms for air emissions from stationary sources. The form has
 * visible columns with captions, widths and text lengths, a list of hidden fields and the
 * substance to start on. TakeChoice keeps the chosen row's integer [code1] in m_selectedCode and
 * returns its name. NoteText gives the text for a row's note, or its name when the note is empty.
 */
#include "catalog/TFrmAtmosphereData.h"

#include "platform/data/DataSet.h"

namespace {
// The sizes of the reference's text columns; numbers get room for any figure.
constexpr int kCodeLength = 10;
constexpr int kNameLength = 255;
constexpr int kNumberLength = 30;
constexpr int kYearLength = 4;
}

TFrmAtmosphereData::TFrmAtmosphereData(QWidget* owner, int substanceId)
    : TFrmNormsReference(
        owner, TcNormsReads::Kind::Atmosphere, QStringLiteral("TFrmAtmosphereData"),
        QStringLiteral("Справочник нормативов платы за выбросы в атмосферный воздух стационарными источниками"))
{
    // The first list gives the visible columns as field, caption, width and length. The second
    // gives the fields the form keeps without showing. substanceId is passed with them.
    Init({Visible(QStringLiteral("code1"), QStringLiteral("Код"), 40, kCodeLength),
          Visible(QStringLiteral("name"), QStringLiteral("Наименование"), 360, kNameLength, true),
          Visible(QStringLiteral("PDV"), QStringLiteral("ПДВ"), 50, kNumberLength),
          Visible(QStringLiteral("VSV"), QStringLiteral("ВСВ"), 50, kNumberLength),
          Visible(QStringLiteral("year"), QStringLiteral("Год"), 50, kYearLength),
          Visible(QStringLiteral("code"), QStringLiteral("Код по пост."), 80, kCodeLength)},
         {QStringLiteral("id"), QStringLiteral("note"), QStringLiteral("class_danger"), QStringLiteral("PDKmr"),
          QStringLiteral("PDKss"), QStringLiteral("OBUV")},
         substanceId);
    // Called after Init, once the columns are set up.
    ShowNoteLine();
}

QString TFrmAtmosphereData::TakeChoice(DataSet& row)
{
    // The code is kept as an integer, and the returned name is the chosen text.
    m_selectedCode = row.FieldByName(QStringLiteral("code1")).AsInteger();
    return row.FieldByName(QStringLiteral("name")).AsString();
}

QString TFrmAtmosphereData::NoteText(DataSet& row) const
{
    const QString note = row.FieldByName(QStringLiteral("note")).AsString();
    // A row without a note shows its name instead.
    return note.isEmpty() ? row.FieldByName(QStringLiteral("name")).AsString() : note;
}
