#include "catalog/TFrmSelectOKATO.h"

TFrmSelectOKATO::TFrmSelectOKATO(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmSelectOKATO"));
    setWindowTitle(QStringLiteral("Выбор ОКАТО"));
}
