#include "manage/permits/TFrmEditCert.h"

#include "base/TcSqlLiteral.h"
#include "base/log/TErMessage.h"
#include "calc/permits/TSertificateModel.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

#include <QList>

namespace {
QDate DateOf(const TcQuery& row, const QString& field)
{
    return row.GetValue(field).isNull() ? QDate() : row.GetDateTime(field).date();
}
}

TFrmEditCert::TFrmEditCert(QWidget* owner, int certId)
    : TFrmCertFields(owner, QStringLiteral("TFrmEditCert"), QStringLiteral("Изменение разрешения (лимита)")),
      m_certId(certId)
{
    Load();
}

QString TFrmEditCert::EqualCertWarning()
{
    return QStringLiteral("К площадкам, к которым подключено это разрешение (лимит) подключены также другие "
                          "разрешения (лимиты) дата начала действия которых совпадает с датой начала действия "
                          "подключаемого разрешения (лимита). Расчеты будут выполняться некорректно.");
}

void TFrmEditCert::Load()
{
    const auto row = TcStorage::Query(
        QStringLiteral("select [date], [number], [date_begin], [date_end], [comment] from [certificate] where [id] = ")
        + TcSqlLiteral::Integer(m_certId));
    if (!row->Next())
        return;
    SetFields(DateOf(*row, QStringLiteral("date")), row->GetString(QStringLiteral("number")),
              DateOf(*row, QStringLiteral("date_begin")), DateOf(*row, QStringLiteral("date_end")),
              row->GetString(QStringLiteral("comment")));
}

void TFrmEditCert::Save()
{
    TcUpdateSet set;
    set.Add(QStringLiteral("date"), PermitDate());
    set.Add(QStringLiteral("number"), Number());
    set.Add(QStringLiteral("date_begin"), Begin());
    set.Add(QStringLiteral("date_end"), End());
    set.Add(QStringLiteral("comment"), Comment());
    TcStorage::Exec(QStringLiteral("update [certificate] set ") + set.GetSetString() + QStringLiteral(" where [id] = ")
                    + TcSqlLiteral::Integer(m_certId));
    if (SharesBeginWithOther())
        TErMessage::Warning(EqualCertWarning(), this);
    accept();
}

bool TFrmEditCert::SharesBeginWithOther() const
{
    QList<int> sites;
    TcStorage::ForEachRow(QStringLiteral("select [id_prom] from [cert_mappings] where [id_cert] = ")
                              + TcSqlLiteral::Integer(m_certId),
                          [&sites](const TcQuery& row) { sites.append(row.GetInteger(QStringLiteral("id_prom"))); });
    for (const int promId : sites)
        if (TSertificateModel::HasEqualCert(m_certId, promId))
            return true;
    return false;
}
