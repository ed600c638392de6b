#include "views/oktmo/TFraMainOKTMOPanel.h"

TFraMainOKTMOPanel::TFraMainOKTMOPanel(QWidget* parent) : QWidget(parent)
{
}

void TFraMainOKTMOPanel::Update(int objectId)
{
    m_objectId = objectId;
}

void TFraMainOKTMOPanel::AddNv(int)
{
}

void TFraMainOKTMOPanel::RemoveNv(int)
{
}
