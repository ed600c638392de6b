#include "catalog/TFrmSelectOKTMO.h"

TFrmSelectOKTMO::TFrmSelectOKTMO(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmSelectOKTMO"));
    setWindowTitle(QStringLiteral("Выбор ОКТМО"));
}
