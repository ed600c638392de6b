#pragma once

#include "calc/cascade/TcWasteCascade.h"

#include <QDialog>

class QLabel;
class QSplitter;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The results of the calculation of columns 7 and 8 of a waste object: the
// object's and the calculation's names, the warnings tree (a node per quarter,
// below it a node per waste kind) and the messages of the chosen node. One
// window serves every run; it is not modal and stays beside the view until
// closed. A calculation without a fixed object shows only its error line.
class TFrmWasteCascadeCalc : public QDialog
{
    Q_OBJECT

public:
    // The one window, made on first use with the owner given then.
    static TFrmWasteCascadeCalc* GetInstance(QWidget* owner = nullptr);
    // Frees the window (its owner view is going away).
    static void FreeInstance();

    // Resets the window for a run on the waste object ([prom].[id]).
    void Init(int promId);
    // Runs the calculation; true when the window is worth showing.
    bool Calculate();

    const TWasteCascadeResult& Result() const { return m_cascade.Result(); }

    static const QColor& ErrorColor();

private:
    explicit TFrmWasteCascadeCalc(QWidget* owner);
    ~TFrmWasteCascadeCalc() override;

    void CreateWidgets();
    void ShowHeader();
    void ShowErrorLine();
    void ShowTree();
    void ShowReport(QTreeWidgetItem* item);

    TcWasteCascade m_cascade;
    QLabel* lblObject = nullptr;
    QLabel* lblSite = nullptr;
    QWidget* pnlTree = nullptr;
    QSplitter* splitter = nullptr;
    QTreeWidget* tvWarnings = nullptr;
    QTextEdit* memReport = nullptr;
};
