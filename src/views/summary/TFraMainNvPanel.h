#pragma once

#include <QWidget>

class DataGrid;

// The read-only summary of an NV section of air (1), water (3) or waste (4):
// every row of its sites, numbered, optionally grouped by site.
class TFraMainNvPanel : public QWidget
{
    Q_OBJECT

public:
    TFraMainNvPanel(int num, QWidget* parent = nullptr);

    // Builds the columns once; Update calls it when not yet done.
    void InitGrid();
    void Update(int nvId);
    DataGrid* Grid() const { return m_grid; }

Q_SIGNALS:
    void OnNeedAddPromNode(int promId);
    void OnNeedRefreshTree();
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

private:
    int m_num;
    int m_nvId = 0;
    DataGrid* m_grid = nullptr;
};
