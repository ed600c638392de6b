#include "views/oktmo/TFrmAddOktmo.h"

TFrmAddOktmo::TFrmAddOktmo(QWidget* owner, int quarterId) : QDialog(owner), m_quarterId(quarterId)
{
    setObjectName(QStringLiteral("TFrmAddOktmo"));
    setWindowTitle(QStringLiteral("Добавление ОКТМО"));
}
