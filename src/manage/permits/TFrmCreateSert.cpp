/*
 * Prefills the shared form with today as the permit date and a period from 1 January of this year
 * to 31 December four years on. Save creates the permit and keeps its id for the caller.
 */
#include "manage/permits/TFrmCreateSert.h"

TFrmCreateSert::TFrmCreateSert(QWidget* owner, int typeNv, int orgId)
    : TFrmCertFields(owner, QStringLiteral("TFrmCreateSert"), QStringLiteral("Создание разрешения (лимита)")),
      m_typeNv(typeNv), m_orgId(orgId)
{
    const QDate today = QDate::currentDate();
    SetFields(today, QString(), QDate(today.year(), 1, 1), QDate(today.year() + 4, 12, 31), QString());
}

void TFrmCreateSert::Save()
{
    m_createdId = TcPermitOps::Create(m_orgId, m_typeNv, TypedFields());
    accept();
}
