#include "views/TcTrayTexts.h"

#include "storage/TcDbHelper.h"

QString TcTrayTexts::Period(const QString& quarter, const QString& year)
{
    return QStringLiteral("Отчет за ") + quarter.left(1) + QStringLiteral(" кв. ") + year + QStringLiteral(" г.");
}

TcTrayTexts TcTrayTexts::OfRow(const QString& table, const QString& key, int id)
{
    TcTrayTexts texts;
    const auto row = TcDbHelper::Query(QStringLiteral("select [id_object], [id_quarter], [id_year] from [") + table
                                       + QStringLiteral("] where [") + key + QStringLiteral("] = ")
                                       + QString::number(id));
    if (row->Eof())
        return texts;
    const auto section = TcDbHelper::Query(QStringLiteral("select [oktmo], [oktmo_region] from [object] where "
                                                          "[id_object] = ")
                                           + row->FieldByName(QStringLiteral("id_object")).toString());
    texts.period = Period(
        TcDbHelper::ScalarString(QStringLiteral("quarter"),
                                 QStringLiteral("select [quarter] from [quarter] where [id_quarter] = ")
                                     + row->FieldByName(QStringLiteral("id_quarter")).toString()),
        TcDbHelper::ScalarString(QStringLiteral("year"), QStringLiteral("select [year] from [year] where [id_year] = ")
                                                             + row->FieldByName(QStringLiteral("id_year")).toString()));
    texts.oktmo = QStringLiteral("ОКТМО: ")
                  + (section->Eof() ? QString() : section->FieldByName(QStringLiteral("oktmo")).toString());
    if (!section->Eof())
        texts.region = section->FieldByName(QStringLiteral("oktmo_region")).toString();
    return texts;
}
