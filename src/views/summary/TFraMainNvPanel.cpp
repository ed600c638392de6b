#include "views/summary/TFraMainNvPanel.h"

#include "platform/grid/DataGrid.h"

TFraMainNvPanel::TFraMainNvPanel(int num, QWidget* parent) : QWidget(parent), m_num(num), m_grid(new DataGrid(this))
{
}

void TFraMainNvPanel::InitGrid()
{
}

void TFraMainNvPanel::Update(int nvId)
{
    m_nvId = nvId;
}
