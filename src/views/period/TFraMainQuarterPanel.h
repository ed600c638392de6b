#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class DataGrid;
class DataSet;
class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The quarter view: the quarter's report kind and signatories (read-only,
// changed through TFrmEditQuarter) and the КБК grid with one row per OKTMO
// section of the quarter and the column sums in its footer.
class TFraMainQuarterPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraMainQuarterPanel(QWidget* parent = nullptr);
    ~TFraMainQuarterPanel() override;

    // Once, when the main window starts: the data set and the grid's columns.
    void InitGrid();
    // Recounts the quarter's OKTMO sections and shows the quarter.
    void Update(int quarterId);
    DataGrid* Grid() const { return m_grid; }
    int QuarterId() const { return m_quarterId; }

    // The block's height by organisation type: without the accountant for
    // a foreign natural person.
    static constexpr int kBlockHeight = 126;
    static constexpr int kForeignBlockHeight = 100;

Q_SIGNALS:
    void OnNeedAddOktmoNode(int objectId);
    void OnNeedRemoveQuarterNode(int quarterId);
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& oktmoName);

public Q_SLOTS:
    void AddOktmo();
    void EditQuarter();
    void ExportKbk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateToolStrip();
    QFrame* CreateInfoBlock();
    QLineEdit* CreateField(const QString& objectName, const QString& hint, int minimumChars);
    void WatchDoubleClick(QWidget* widget);
    void ShowQuarter();
    void SetForeignLayout(bool foreign);
    void ShowGridInfo();

    int m_quarterId = 0;
    std::unique_ptr<DataSet> m_dataSet;
    DataGrid* m_grid = nullptr;
    QToolButton* m_btnAddOktmo = nullptr;
    QToolButton* m_btnEditQuarter = nullptr;
    QToolButton* m_btnExportKbk = nullptr;
    QFrame* m_block = nullptr;
    QRadioButton* m_rbPrimary = nullptr;
    QRadioButton* m_rbCorrective = nullptr;
    QLineEdit* m_txtNumCorr = nullptr;
    QLineEdit* m_txtPages = nullptr;
    QLineEdit* m_txtAuto = nullptr;
    QLabel* m_lblDirector = nullptr;
    QLineEdit* m_txtDirector = nullptr;
    QLineEdit* m_txtDateDir = nullptr;
    QLabel* m_lblGlBuh = nullptr;
    QLabel* m_lblDateGlBuh = nullptr;
    QLineEdit* m_txtGlBuh = nullptr;
    QLineEdit* m_txtDateGlBuh = nullptr;
};
