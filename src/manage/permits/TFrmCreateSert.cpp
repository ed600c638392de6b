#include "manage/permits/TFrmCreateSert.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcStorage.h"

TFrmCreateSert::TFrmCreateSert(QWidget* owner, int typeNv, int orgId)
    : TFrmCertFields(owner, QStringLiteral("TFrmCreateSert"), QStringLiteral("Создание разрешения (лимита)")),
      m_typeNv(typeNv), m_orgId(orgId)
{
    const QDate today = QDate::currentDate();
    SetFields(today, QString(), QDate(today.year(), 1, 1), QDate(today.year() + 4, 12, 31), QString());
}

void TFrmCreateSert::Save()
{
    const QString separator = QStringLiteral(", ");
    TcStorage::Exec(QStringLiteral("insert into [certificate] ([date], [number], [date_begin], [date_end], "
                                   "[unit_measure], [comment], [type], [id_org]) values (")
                    + TcSqlLiteral::Date(PermitDate()) + separator + TcSqlLiteral::Text(Number()) + separator
                    + TcSqlLiteral::Date(Begin()) + separator + TcSqlLiteral::Date(End()) + separator
                    + TcSqlLiteral::Text(QStringLiteral("тонна/год")) + separator + TcSqlLiteral::Text(Comment())
                    + separator + TcSqlLiteral::Integer(m_typeNv) + separator + TcSqlLiteral::Integer(m_orgId)
                    + QStringLiteral(")"));
    m_createdId = TcStorage::Scalar(QStringLiteral("id"), QStringLiteral("select max([id]) as id from [certificate] "
                                                                         "where [id_org] = ")
                                                              + TcSqlLiteral::Integer(m_orgId))
                      .toInt();
    accept();
}
