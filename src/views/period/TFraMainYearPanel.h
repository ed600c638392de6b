#pragma once

#include <QWidget>

#include <array>

class QToolButton;
class TcToggleButton;

// The year's panel in the main window: a tool strip to remove or renumber
// the year and, per quarter, a button that adds the quarter when the year
// lacks it and removes it (after a question) when it has it.
class TFraMainYearPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraMainYearPanel(QWidget* parent = nullptr);

    // Rereads the year and its quarters.
    void Update(int yearId);

    // "первый" .. "четвертый".
    static QString QuarterOrdinal(int quarter);

Q_SIGNALS:
    void OnNeedRemoveYearNode(int yearId);
    void OnNeedModifyYearNode(int yearId);
    void OnNeedAddQuarterNode(int quarterId);
    void OnNeedRemoveQuarterNode(int quarterId);
    // Texts of the status line: year, quarter, NV section.
    void OnNeedUpdateTray(const QString& year, const QString& quarter, const QString& nv);

private Q_SLOTS:
    void btnRemoveYearClick();
    void btnChangeYearClick();

private:
    void CreateWidgets();
    void QuarterClick(int quarter);
    void AddQuarter(int quarter);
    void RemoveQuarter(int quarter);

    int yearId = -1;
    int orgId = -1;
    int year = 0;

    QToolButton* btnRemoveYear = nullptr;
    QToolButton* btnChangeYear = nullptr;
    std::array<TcToggleButton*, 4> btnQuarter{};
};
