#pragma once

#include <QWidget>

#include <array>

class QModelIndex;
class QPushButton;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class TcElidedLabel;
class TcSideBarModel;
struct TcSideBarNode;

// The navigation tree on the left of the main window: the organisation's
// name above its years, quarters, OKTMO sections, NV sections and sites,
// buttons that expand or collapse every node, and a button that folds the
// panel to a narrow strip. Levels: 0 organisation ... 5 site. The expanded
// state of each node is kept in the [expanded] column of its record.
// Operations on a record whose node (or parent node) is not in the tree
// raise TcError "ERROR: Cannot ...".
class TFraSideBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int UnfoldedWidth = 300;
    static constexpr int FoldedWidth = 40;

    explicit TFraSideBar(QWidget* parent = nullptr);
    ~TFraSideBar() override;

    void Init();
    // Rebuilds the tree of the organisation (-1: none) and keeps the focus
    // on the same record where it still exists, else on the root.
    void Update(int orgId);
    int OrgId() const { return m_orgId; }

    // Level and key of the focused node, -1 when none.
    int GetLevel() const;
    int GetId() const;
    // The NV kind of the focused NV section or site, else -1.
    int GetTypeNv() const;
    int GetLastLevel() const { return m_lastLevel; }
    // Year and quarter number (1..4) of the focused branch; -1 above them.
    int GetCurrentYear() const;
    int GetCurrentQuarter() const;
    void FocusTree();

    void UpdateOrgNode(int orgId);

    void AddYearNode(int yearId, bool focus);
    void AddQuarterNode(int quarterId, bool focus);
    void AddOktmoNode(int objectId, bool focus);
    void AddNvNode(int nvId, bool focus);
    void AddPromNode(int promId, bool focus);

    void RemoveYearNode(int yearId);
    void RemoveQuarterNode(int quarterId);
    void RemoveOktmoNode(int objectId);
    void RemoveNvNode(int nvId);
    void RemovePromNode(int promId);

    void UpdateYearNode(int yearId);
    void UpdateOktmoNode(int objectId);
    void UpdatePromNode(int promId);

    bool IsFolded() const { return m_folded; }
    // The width the panel returns to when unfolded: the width it had when it
    // was folded last, UnfoldedWidth before that.
    int RestoreWidth() const { return m_restoreWidth; }
    QSize sizeHint() const override;

Q_SIGNALS:
    // nodeType is the NV kind at levels 4 and 5, else -1; force is set when
    // the level (or, at levels 4 and 5, the kind) differs from the last one.
    void OnFocusNode(int level, int nodeType, int id, bool force);
    void OnShowHide(bool showed);

private:
    void BuildLayout();
    void Connect();

    void AddNode(int level, int key, bool focus, const char* error);
    void RemoveNode(int level, int key, const char* error);
    TcSideBarNode* Existing(int level, int key, const char* error) const;
    void ApplyExpanded(const TcSideBarNode& node);
    void FocusNode(const TcSideBarNode* node);
    void RememberFocus();
    const TcSideBarNode* RestoredFocus() const;
    const TcSideBarNode* FocusedNode() const;

    void CurrentChanged(const QModelIndex& current);
    void ExpandedChanged(const QModelIndex& index, bool expanded);
    void ExpandAll(bool expanded);
    void ToggleFold();
    void SetFoldHint(const QString& hint);

    TcSideBarModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    TcElidedLabel* m_label = nullptr;
    QPushButton* m_collapse = nullptr;
    QPushButton* m_expand = nullptr;
    QToolButton* m_fold = nullptr;
    QVBoxLayout* m_layout = nullptr;

    int m_orgId = -1;
    int m_lastLevel = 255;
    int m_lastKind = -1;
    bool m_suppressWrites = false;
    bool m_folded = false;
    int m_restoreWidth = UnfoldedWidth;
    // The keys of the focused node and its owners during a rebuild, by
    // level (1 year ... 5 site); -1 where not applicable.
    std::array<int, 6> m_remembered{-1, -1, -1, -1, -1, -1};
};
