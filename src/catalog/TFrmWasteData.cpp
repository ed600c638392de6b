#include "catalog/TFrmWasteData.h"

TFrmWasteData::TFrmWasteData(QWidget* owner, int classFilter, bool catalogueOnly)
    : QDialog(owner), m_classFilter(classFilter), m_catalogueOnly(catalogueOnly)
{
    setObjectName(QStringLiteral("TFrmWasteData"));
    setWindowTitle(QStringLiteral("Федеральный классификационный каталог отходов"));
}
