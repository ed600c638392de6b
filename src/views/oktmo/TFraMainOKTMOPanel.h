#pragma once

#include <QWidget>

// The view of an OKTMO section: its codes, the declaration lines 010-070 and
// the budget classification sums; adds and removes its NV sections.
class TFraMainOKTMOPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraMainOKTMOPanel(QWidget* parent = nullptr);

    // Recounts the section's totals and shows them.
    void Update(int objectId);
    void AddNv(int num);
    void RemoveNv(int num);

Q_SIGNALS:
    void OnNeedRemoveOktmoNode(int objectId);
    void OnNeedAddNvNode(int nvId);
    void OnNeedRemoveNvNode(int nvId);
    void OnNeedAddPromNode(int promId);
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

private:
    int m_objectId = 0;
};
