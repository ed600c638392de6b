#include "manage/TFrmPromManager.h"

#include "manage/TcPromWords.h"

TFrmPromManager::TFrmPromManager(QWidget* owner, const QString& oktmo, int typeNv, int orgId)
    : QDialog(owner), m_oktmo(oktmo), m_typeNv(typeNv), m_orgId(orgId)
{
    setObjectName(QStringLiteral("TFrmPromManager"));
    setWindowTitle(Caption());
}

QString TFrmPromManager::Caption() const
{
    if (m_oktmo.isEmpty())
        return QStringLiteral("Менеджер объектов");
    const QString words = m_typeNv == -1 ? QStringLiteral("объектами") : TcPromWords::InstrumentalPlural(m_typeNv);
    return QStringLiteral("Управление ") + words + QStringLiteral(" в пределах ОКТМО ") + m_oktmo;
}
