/*
 * Calls beginFreeze on construction and endFreeze on destruction, skipping a grid already
 * destroyed.
 */
#include "platform/grid/DataGridFreeze.h"

#include "platform/grid/DataGrid.h"

DataGridFreeze::DataGridFreeze(DataGrid* grid) : m_grid(grid)
{
    if (m_grid)
        m_grid->beginFreeze();
}

DataGridFreeze::~DataGridFreeze()
{
    if (m_grid)
        m_grid->endFreeze();
}
