#include "manage/TFrmAddProm.h"

TFrmAddProm::TFrmAddProm(QWidget* owner, int nvId) : QDialog(owner), m_nvId(nvId)
{
    setObjectName(QStringLiteral("TFrmAddProm"));
}
