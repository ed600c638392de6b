#pragma once

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QLabel;
class QPushButton;
class QTabBar;
class QToolButton;

// The permit manager: the organisation's permits and waste limits, one page
// per kind, and, opened for a site, their bindings to that site and the
// refill of the site's rows from them. Without a site only the permits
// themselves are kept. The binding rules are TcMappingRules'; permits bound
// to the site are marked in the list.
class TFrmSertificate : public QDialog
{
    Q_OBJECT

public:
    // promId -1: no site.
    TFrmSertificate(QWidget* owner, int promId, int orgId);
    ~TFrmSertificate() override;

    // The kind of the current page: 1, 3 or 4.
    int Kind() const;

    static QString SmallBusinessText();
    static QString CloseQuestion();

public Q_SLOTS:
    void AddClick();
    void RemoveClick();
    void EditClick();
    void SubstancesClick();
    void ConnectClick();
    void ApplyClick();
    // "Закрыть", Esc and the window's close box: a binding added without
    // applying it first asks to apply.
    void reject() override;

Q_SIGNALS:
    // A binding of the site changed: its view reloads its permit display.
    void OnNeedRefreshProm();

private:
    void CreateControls();
    QToolButton* IconButton(const char* name, const QString& hint, int icon);
    void AddPages();
    void Reload(int certId);
    void UpdateButtons();
    bool SmallBusinessPage() const;
    int CurrentCertId() const;
    bool CurrentApplied() const;

    int m_promId;
    int m_orgId;
    bool m_smallBusiness = false;
    // A binding was added since the window opened (or since the last apply).
    bool m_mappingsAdded = false;
    std::unique_ptr<DataSet> m_list;
    QTabBar* m_tabs = nullptr;
    DataGrid* m_grid = nullptr;
    QLabel* m_lblSmallBusiness = nullptr;
    QToolButton* m_btnAdd = nullptr;
    QToolButton* m_btnRemove = nullptr;
    QToolButton* m_btnEdit = nullptr;
    QPushButton* m_btnSubstances = nullptr;
    QPushButton* m_btnConnect = nullptr;
    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnClose = nullptr;
};
