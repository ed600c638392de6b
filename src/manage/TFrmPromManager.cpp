#include "manage/TFrmPromManager.h"

TFrmPromManager::TFrmPromManager(QWidget* owner, const QString& oktmo, int typeNv, int orgId)
    : QDialog(owner), m_oktmo(oktmo), m_typeNv(typeNv), m_orgId(orgId)
{
    setObjectName(QStringLiteral("TFrmPromManager"));
    setWindowTitle(QStringLiteral("Менеджер объектов"));
}
