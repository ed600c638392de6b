/*
 * Builds the sidebar from a label, three buttons and a tree view over a TcSideBarModel, then
 * mirrors record changes into that model. Update rebuilds the whole tree from TcSideBarLoader,
 * reapplies the stored expanded states and restores the focus from keys remembered per level. The
 * Add, Remove and Update node methods patch single nodes and raise TcError when the node or its
 * parent is not in the model. Expands and collapses are written back through TcTreeOps unless
 * m_suppressWrites is set; Update, ExpandAll and the section expansion in AddNode set it first.
 * Focus changes go out as OnFocusNode with a force flag derived from the previous level and kind,
 * and the fold button narrows the panel and emits OnShowHide.
 */
#include "shell/TFraSideBar.h"

#include "base/TcError.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "ops/org/TcOrganisationReads.h"
#include "ops/tree/TcTreeOps.h"
#include "ops/tree/TcTreeReads.h"
#include "shell/TcElidedLabel.h"
#include "shell/TcSideBarLoader.h"
#include "shell/TcSideBarModel.h"
#include "shell/TcTreeLineStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Margin and spacing in pixels, used for the panel layout, the button row and the folded top
// margin.
constexpr int kSpacing = 4;

// Messages passed to TcError by AddNode, RemoveNode and Existing when the model has no node for
// the level and key, or no parent node for it.
const char* const kAddYear = "ERROR: Cannot add year node, parent organisation node not found.";
const char* const kRemoveYear = "ERROR: Cannot remove year node, not found.";
const char* const kAddQuarter = "ERROR: Cannot add quarter node, parent year node not found.";
const char* const kRemoveQuarter = "ERROR: Cannot remove quarter node, not found.";
const char* const kAddOktmo = "ERROR: Cannot add oktmo node, parent quarter node not found.";
const char* const kRemoveOktmo = "ERROR: Cannot remove oktmo node, not found.";
const char* const kUpdateOktmo = "ERROR: Cannot update oktmo node, not found.";
const char* const kAddNv = "ERROR: Cannot add nv node, parent object node not found.";
const char* const kRemoveNv = "ERROR: Cannot remove nv node, not found.";
const char* const kAddProm = "ERROR: Cannot add prom node, parent nv node not found.";
const char* const kRemoveProm = "ERROR: Cannot remove prom node, not found.";
}

// The model must exist before BuildLayout binds the tree to it. Connect needs the selection model
// that setModel creates, so it runs after BuildLayout. Init runs last and resets the remembered
// level and kind.
TFraSideBar::TFraSideBar(QWidget* parent) : QWidget(parent), m_model(new TcSideBarModel(this))
{
    setObjectName(QStringLiteral("TFraSideBar"));
    BuildLayout();
    Connect();
    // The starting width matches the default m_restoreWidth, so the first sizeHint agrees with the
    // actual size.
    resize(UnfoldedWidth, height());
    Init();
}

TFraSideBar::~TFraSideBar() = default;

void TFraSideBar::BuildLayout()
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    m_layout->setSpacing(kSpacing);

    m_label = new TcElidedLabel(this);
    m_label->setObjectName(QStringLiteral("lblOrg"));
    m_layout->addWidget(m_label);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kSpacing);
    m_collapse = new QPushButton(QStringLiteral("Свернуть"), this);
    m_collapse->setObjectName(QStringLiteral("btnCollapse"));
    m_collapse->setToolTip(QStringLiteral("Свернуть все узлы"));
    m_expand = new QPushButton(QStringLiteral("Развернуть"), this);
    m_expand->setObjectName(QStringLiteral("btnExpand"));
    m_expand->setToolTip(QStringLiteral("Развернуть все узлы"));
    m_fold = new QToolButton(this);
    m_fold->setObjectName(QStringLiteral("btnFold"));
    // A left arrow while unfolded; ToggleFold swaps it for a right arrow when the panel is folded.
    m_fold->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_fold->setFocusPolicy(Qt::StrongFocus);
    SetFoldHint(QStringLiteral("Спрятать дерево"));
    buttons->addWidget(m_collapse);
    buttons->addWidget(m_expand);
    buttons->addStretch();
    buttons->addWidget(m_fold);
    m_layout->addLayout(buttons);

    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("tvMain"));
    m_tree->setAccessibleName(QStringLiteral("Дерево данных организации"));
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    // The line style is parented to the tree so it is deleted with it, because QWidget::setStyle
    // does not take ownership of the style.
    auto* lines = new TcTreeLineStyle;
    lines->setParent(m_tree);
    m_tree->setStyle(lines);
    m_tree->setModel(m_model);
    // Stretch factor 1 gives the tree all the spare height while it is visible.
    m_layout->addWidget(m_tree, 1);
    // Keeps the fold button at the top while the tree is hidden.
    m_layout->addStretch(0);
}

void TFraSideBar::Connect()
{
    // Connecting here requires the selection model that setModel created in BuildLayout; connected
    // earlier, there would be none.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    // Expands and collapses by the user reach ExpandedChanged, which stores them unless writes are
    // suppressed.
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex& index) { ExpandedChanged(index, true); });
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex& index) { ExpandedChanged(index, false); });
    connect(m_collapse, &QPushButton::clicked, this, [this] { ExpandAll(false); });
    connect(m_expand, &QPushButton::clicked, this, [this] { ExpandAll(true); });
    connect(m_fold, &QToolButton::clicked, this, [this] { ToggleFold(); });
}

void TFraSideBar::Init()
{
    // 255 lies outside the levels 0..5, so the first focus after Init always counts as a level
    // change and reports force.
    m_lastLevel = 255;
    m_lastKind = -1;
    m_label->SetFullText(QString());
}

void TFraSideBar::Update(int orgId)
{
    // Writes stay suppressed for the whole rebuild, so reapplying the stored expanded states does
    // not write them back. The rollback restores the previous value on every exit, including a
    // throw from the reads.
    const QScopedValueRollback suppressWrites(m_suppressWrites, true);
    // Repainting is off during the rebuild; the scope guard turns it back on at any exit.
    m_tree->setUpdatesEnabled(false);
    const auto endUpdate = qScopeGuard([this] { m_tree->setUpdatesEnabled(true); });
    // Must run before the model reset, because it reads the focused node that the reset discards.
    RememberFocus();
    m_orgId = orgId;
    // The model is emptied first, so an organisation of -1, or a throw while loading, leaves no
    // stale tree.
    m_model->Reset(nullptr);
    const bool hasOrg = orgId != -1;
    for (QWidget* button :
         {static_cast<QWidget*>(m_collapse), static_cast<QWidget*>(m_expand), static_cast<QWidget*>(m_fold)})
        button->setEnabled(hasOrg);
    if (!hasOrg) {
        m_label->SetFullText(QString());
        return;
    }
    // The label takes the organisation's name as read from storage.
    m_label->SetFullText(TcOrganisationReads::Name(orgId));
    auto root = TcSideBarLoader::LoadOrg(orgId);
    // The root's expanded flag comes from the organisation record through
    // TcTreeReads::OrgExpanded.
    root->expanded = TcTreeReads::OrgExpanded(orgId);
    m_model->Reset(std::move(root));
    ApplyExpanded(*m_model->Root());
    const TcSideBarNode* focus = RestoredFocus();
    // Falls back to the root when nothing was remembered or the remembered node is gone. Setting
    // the current index goes through CurrentChanged, which emits OnFocusNode.
    FocusNode(focus != nullptr ? focus : m_model->Root());
}

void TFraSideBar::RememberFocus()
{
    // Every slot is cleared first, so keys from an earlier rebuild can never match.
    m_remembered.fill(-1);
    // Walks from the focused node up to the organisation, which is excluded, storing each key
    // under its level. Example: a focused quarter with key 7 under a year with key 3 gives [-1, 3,
    // 7, -1, -1, -1].
    for (const TcSideBarNode* node = FocusedNode(); node != nullptr && node->level > TcNodeLevel::Organisation;
         node = node->parent)
        m_remembered[static_cast<std::size_t>(node->level)] = node->key;
}

// The focused record's node: the deepest remembered level, whose level
// below was not remembered. A site that is gone takes the focus to the root,
// not to its NV section.
const TcSideBarNode* TFraSideBar::RestoredFocus() const
{
    // Trace for [-1, 3, 7, -1, -1, -1]: levels 5, 4 and 3 hold -1, so quarter key 7 is searched.
    // If that quarter is gone the result is null, not year 3.
    for (int level = TcNodeLevel::Site; level > TcNodeLevel::Organisation; --level) {
        const int key = m_remembered[static_cast<std::size_t>(level)];
        if (key != -1)
            return m_model->Find(level, key);
    }
    return nullptr;
}

// The expanded states read with the records. Expanding before the view has
// laid out its rows only records the state, so a large tree costs one layout.
void TFraSideBar::ApplyExpanded(const TcSideBarNode& node)
{
    if (node.expanded)
        m_tree->setExpanded(m_model->IndexOf(&node), true);
    // Only children that have children are visited, since a leaf has no rows to expand.
    for (const auto& child : node.children) {
        if (!child->children.empty())
            ApplyExpanded(*child);
    }
}

void TFraSideBar::FocusNode(const TcSideBarNode* node)
{
    const QModelIndex index = m_model->IndexOf(node);
    m_tree->setCurrentIndex(index);
    // Scrolls so that the new current row is visible after a rebuild, an addition or a removal.
    m_tree->scrollTo(index);
}

const TcSideBarNode* TFraSideBar::FocusedNode() const
{
    // Null when the tree has no current row; the getters below turn that into -1.
    return m_model->NodeOf(m_tree->currentIndex());
}

int TFraSideBar::GetLevel() const
{
    const TcSideBarNode* node = FocusedNode();
    return node != nullptr ? node->level : -1;
}

int TFraSideBar::GetId() const
{
    const TcSideBarNode* node = FocusedNode();
    return node != nullptr ? node->key : -1;
}

int TFraSideBar::GetTypeNv() const
{
    const TcSideBarNode* node = FocusedNode();
    // The kind is used only at the NV section and site levels, so a node above them gives -1.
    return node != nullptr && node->level >= TcNodeLevel::NvSection ? node->kind : -1;
}

int TFraSideBar::GetCurrentYear() const
{
    const TcSideBarNode* node = FocusedNode();
    // The year and the quarter below are resolved by TcTreeReads from the focused node's own level
    // and key, so any node at or below that level answers.
    if (node == nullptr || node->level < TcNodeLevel::Year)
        return -1;
    return TcTreeReads::Year(node->level, node->key);
}

int TFraSideBar::GetCurrentQuarter() const
{
    const TcSideBarNode* node = FocusedNode();
    if (node == nullptr || node->level < TcNodeLevel::Quarter)
        return -1;
    return TcTreeReads::QuarterNumber(node->level, node->key);
}

void TFraSideBar::FocusTree()
{
    m_tree->setFocus(); // a hidden tree simply does not take it
}

void TFraSideBar::UpdateOrgNode(int orgId)
{
    // Only the label shows the organisation name; no node text changes here.
    m_label->SetFullText(TcOrganisationReads::Name(orgId));
}

void TFraSideBar::AddYearNode(int yearId, bool focus)
{
    AddNode(TcNodeLevel::Year, yearId, focus, kAddYear);
}

void TFraSideBar::AddQuarterNode(int quarterId, bool focus)
{
    AddNode(TcNodeLevel::Quarter, quarterId, focus, kAddQuarter);
}

void TFraSideBar::AddOktmoNode(int objectId, bool focus)
{
    AddNode(TcNodeLevel::OktmoSection, objectId, focus, kAddOktmo);
}

void TFraSideBar::AddNvNode(int nvId, bool focus)
{
    AddNode(TcNodeLevel::NvSection, nvId, focus, kAddNv);
}

void TFraSideBar::AddPromNode(int promId, bool focus)
{
    AddNode(TcNodeLevel::Site, promId, focus, kAddProm);
}

void TFraSideBar::RemoveYearNode(int yearId)
{
    RemoveNode(TcNodeLevel::Year, yearId, kRemoveYear);
}

void TFraSideBar::RemoveQuarterNode(int quarterId)
{
    RemoveNode(TcNodeLevel::Quarter, quarterId, kRemoveQuarter);
}

void TFraSideBar::RemoveOktmoNode(int objectId)
{
    RemoveNode(TcNodeLevel::OktmoSection, objectId, kRemoveOktmo);
}

void TFraSideBar::RemoveNvNode(int nvId)
{
    RemoveNode(TcNodeLevel::NvSection, nvId, kRemoveNv);
}

void TFraSideBar::RemovePromNode(int promId)
{
    RemoveNode(TcNodeLevel::Site, promId, kRemoveProm);
}

void TFraSideBar::UpdateYearNode(int yearId)
{
    // A missing node makes Existing throw before anything changes.
    TcSideBarNode* node = Existing(TcNodeLevel::Year, yearId, kRemoveYear);
    m_model->SetText(node, TcTreeReads::Text(TcNodeLevel::Year, yearId));
    // The siblings are re-sorted because the new text may change the node's place among them.
    m_model->SortChildren(node->parent);
}

void TFraSideBar::UpdateOktmoNode(int objectId)
{
    TcSideBarNode* node = Existing(TcNodeLevel::OktmoSection, objectId, kUpdateOktmo);
    m_model->SetText(node, TcTreeReads::Text(TcNodeLevel::OktmoSection, objectId));
    m_model->SortChildren(node->parent);
}

void TFraSideBar::UpdatePromNode(int promId)
{
    TcSideBarNode* node = Existing(TcNodeLevel::Site, promId, kRemoveProm);
    m_model->SetText(node, TcTreeReads::Text(TcNodeLevel::Site, promId));
}

void TFraSideBar::AddNode(int level, int key, bool focus, const char* error)
{
    // The parent is one level up, keyed by TcTreeReads::ParentKey. For example, adding quarter 7
    // of year 3 looks up year node 3 and throws before reading anything if that node is not shown.
    TcSideBarNode* parent = m_model->Find(level - 1, TcTreeReads::ParentKey(level, key));
    if (parent == nullptr)
        throw TcError(QString::fromLatin1(error));
    auto node = TcSideBarLoader::ReadNode(level, key);
    // A new quarter gets its sections loaded at once, so its subtree appears complete.
    if (level == TcNodeLevel::Quarter)
        TcSideBarLoader::LoadSections(*node);
    TcSideBarNode* added = m_model->Add(parent, std::move(node));
    // Expands the parent so the new node is visible; writes are not suppressed here, so the
    // parent's expanded state is stored.
    m_tree->expand(m_model->IndexOf(parent));
    if (level == TcNodeLevel::Quarter) {
        {
            // The sections' stored states are applied without writing them back. The quarter
            // itself is expanded afterwards, outside the suppression, so its own state is stored.
            const QScopedValueRollback suppressWrites(m_suppressWrites, true);
            for (const auto& child : added->children)
                ApplyExpanded(*child);
        }
        m_tree->expand(m_model->IndexOf(added));
    }
    // The focus moves only when asked, and then OnFocusNode is emitted through CurrentChanged.
    if (focus)
        FocusNode(added);
}

void TFraSideBar::RemoveNode(int level, int key, const char* error)
{
    TcSideBarNode* node = Existing(level, key, error);
    // The focus moves to the parent before the removal, so the current index never points at a
    // deleted row.
    FocusNode(node->parent);
    m_model->Remove(node);
}

TcSideBarNode* TFraSideBar::Existing(int level, int key, const char* error) const
{
    TcSideBarNode* node = m_model->Find(level, key);
    if (node == nullptr)
        throw TcError(QString::fromLatin1(error));
    return node;
}

void TFraSideBar::CurrentChanged(const QModelIndex& current)
{
    // The model is updated before the signal goes out.
    m_model->SetFocused(current);
    const TcSideBarNode* node = m_model->NodeOf(current);
    if (node == nullptr)
        return;
    const int level = node->level;
    const int kind = level >= TcNodeLevel::NvSection ? node->kind : -1;
    // Examples: moving from one year (level 1) to another gives false. Moving from an NV section
    // of kind 2 to one of kind 3 gives true. Above level 4 the kind is -1, so only the level
    // counts.
    const bool force = level != m_lastLevel || (level >= TcNodeLevel::NvSection && kind != m_lastKind);
    // The receiver may change the tree: only copies are used from here.
    Q_EMIT OnFocusNode(level, kind, node->key, force);
    m_lastLevel = level;
    m_lastKind = kind;
}

void TFraSideBar::ExpandedChanged(const QModelIndex& index, bool expanded)
{
    const TcSideBarNode* node = m_model->NodeOf(index);
    // Suppressed writes cover the rebuild and expand-all, which either reapply stored states or
    // store them in bulk.
    if (m_suppressWrites || node == nullptr)
        return;
    TcTreeOps::SetExpanded(node->level, node->key, expanded);
}

void TFraSideBar::ExpandAll(bool expanded)
{
    // With no organisation the tree is empty and there is nothing to store.
    if (m_orgId == -1)
        return;
    const QScopedValueRollback suppressWrites(m_suppressWrites, true);
    if (expanded)
        m_tree->expandAll();
    else
        m_tree->collapseAll();
    // One bulk write for the whole organisation replaces the per-node writes suppressed above.
    TcTreeOps::SetAllExpanded(m_orgId, expanded);
}

void TFraSideBar::ToggleFold()
{
    // The fold button is left out, so it stays visible in both states.
    const QList<QWidget*> parts{m_label, m_collapse, m_expand, m_tree};
    if (!m_folded) {
        // The fold button stays where it was once the label is hidden.
        m_layout->setContentsMargins(kSpacing, kSpacing + m_label->height() + kSpacing, kSpacing, kSpacing);
        m_folded = true;
        // The width is saved before setFixedWidth, so unfolding can return to it; sizeHint reports
        // it too.
        m_restoreWidth = width();
        // Listeners get OnShowHide(false) while the panel still has its full width.
        Q_EMIT OnShowHide(false);
        setFixedWidth(FoldedWidth);
        m_fold->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
        for (QWidget* part : parts)
            part->hide();
        SetFoldHint(QStringLiteral("Развернуть панель"));
        return;
    }
    m_folded = false;
    Q_EMIT OnShowHide(true);
    // setFixedWidth set both the minimum and the maximum; both are cleared first, or the resize
    // would stay clamped to FoldedWidth.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    resize(m_restoreWidth, height());
    for (QWidget* part : parts)
        part->show();
    m_layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    m_fold->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    SetFoldHint(QStringLiteral("Свернуть панель"));
    // Tells the parent layout that the size hint changed now that m_folded is false.
    updateGeometry();
}

void TFraSideBar::SetFoldHint(const QString& hint)
{
    // The tooltip and the accessible name get the same text, so both describe the button's current
    // action.
    m_fold->setToolTip(hint);
    m_fold->setAccessibleName(hint);
}

QSize TFraSideBar::sizeHint() const
{
    // The width comes from the fold state and the height from the default hint. For example,
    // folded gives 40; unfolded after folding at 350 gives 350.
    return {m_folded ? FoldedWidth : m_restoreWidth, QWidget::sizeHint().height()};
}
