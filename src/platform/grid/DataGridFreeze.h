#pragma once

#include <QPointer>

class DataGrid;

// Keeps a grid frozen (no repaint, no row signals) while an action changes
// its rows and thaws it on every way out of the scope, an exception included.
class DataGridFreeze
{
public:
    explicit DataGridFreeze(DataGrid* grid);
    ~DataGridFreeze();
    DataGridFreeze(const DataGridFreeze&) = delete;
    DataGridFreeze& operator=(const DataGridFreeze&) = delete;

private:
    QPointer<DataGrid> m_grid;
};
