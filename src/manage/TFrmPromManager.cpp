/*
 * Manages fixed (static) sites and the quarterly (dynamic) calculations not bound to one, shown as
 * two fully expanded trees over TcPromTreeModel. Every change goes through TcPromOps and then
 * Rebuild, which reloads both models for the organisation, OKTMO and NV kind and restores each
 * tree's current row by a TKey taken before the change. UpdateButtons enables commands from the
 * current site rows of both trees. Editing and creating open TFrmEditFixedProm and TFrmCreateProm;
 * a resize splits the width between the trees again.
 */
#include "manage/TFrmPromManager.h"

#include "base/log/TErMessage.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmEditFixedProm.h"
#include "manage/TcPromWords.h"
#include "ops/prom/TcPromOps.h"
#include "ops/prom/TcPromReads.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TFrmPromManager::TFrmPromManager(QWidget* owner, const QString& oktmo, int typeNv, int orgId)
    : QDialog(owner), m_oktmo(oktmo), m_typeNv(typeNv), m_orgId(orgId)
{
    setObjectName(QStringLiteral("TFrmPromManager"));
    setWindowTitle(Caption());
    CreateControls();
    // Empty keys match nothing, so each tree starts on its first focusable row.
    Rebuild({}, {});
    resize(1000, 600);
}

void TFrmPromManager::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    HalveTrees();
}

void TFrmPromManager::HalveTrees()
{
    // Splitter 1000 wide with a 5 px handle: free 995, left qRound(487.5) = 488, right 507.
    const int free = m_splitter->width() - m_splitter->handleWidth();
    const int left = qRound(free / 2.0 - 10);
    m_splitter->setSizes({left, free - left});
}

QString TFrmPromManager::Caption() const
{
    // Without an OKTMO the title is generic; with one, a kind of -1 gives the general word for
    // objects.
    if (m_oktmo.isEmpty())
        return QStringLiteral("Менеджер объектов");
    const QString words = m_typeNv == -1 ? QStringLiteral("объектами") : TcPromWords::InstrumentalPlural(m_typeNv);
    return QStringLiteral("Управление ") + words + QStringLiteral(" в пределах ОКТМО ") + m_oktmo;
}

QString TFrmPromManager::RemoveHint()
{
    // The hint is HTML; IconButton strips the tags for the accessible name.
    return QStringLiteral("Удалить статический объект<br><i>(прикрепленные динамические объекты не будут удалены)</i>");
}

QString TFrmPromManager::BindHint()
{
    return QStringLiteral("Прикрепить динамический объект к статическому");
}

QString TFrmPromManager::CreateByDynamicHint()
{
    return QStringLiteral("Создать статический объект на основе динамического");
}

QTreeView* TFrmPromManager::CreateTree(TcPromTreeModel* model, const char* name, const QString& accessibleName)
{
    auto* tree = new QTreeView(this);
    tree->setObjectName(QLatin1String(name));
    tree->setAccessibleName(accessibleName);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setItemsExpandable(false);
    tree->setExpandsOnDoubleClick(false);
    tree->setRootIsDecorated(false);
    // Nothing folds, so no branch shows an expand mark.
    tree->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    // setModel has already made the selection model, so the currentChanged connection below goes
    // to the one in use.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The trees stay fully expanded.
    connect(tree, &QTreeView::collapsed, tree, [tree](const QModelIndex& index) { tree->expand(index); });
    // Every move of the current row re-evaluates the command buttons.
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
    return tree;
}

QString TFrmPromManager::DynamicCaption()
{
    return QStringLiteral("Динамические объекты: расчеты за кварталы, не прикрепленные к статическому объекту");
}

QString TFrmPromManager::StaticCaption()
{
    return QStringLiteral("Статические объекты: объекты организации из квартала в квартал; "
                          "в скобках [ n ] число прикрепленных к объекту расчетов за кварталы");
}

QString TFrmPromManager::DynamicEmptyText()
{
    return QStringLiteral("Неприкрепленных расчетов нет: каждый расчет за квартал прикреплен к статическому "
                          "объекту.");
}

QLabel* TFrmPromManager::CaptionLabel(const char* name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

QWidget* TFrmPromManager::Pane(QLabel* caption, QTreeView* tree, QLabel* note)
{
    auto* pane = new QWidget(this);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    if (note)
        layout->addWidget(note);
    layout->addWidget(tree, 1);
    // The tree is described by its pane's caption text for screen readers.
    tree->setAccessibleDescription(caption->text());
    return pane;
}

QToolButton* TFrmPromManager::IconButton(const char* name, const QString& hint, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(style()->standardIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    // The tooltip may hold HTML; the accessible name gets only its plain text.
    button->setAccessibleName(QTextDocumentFragment::fromHtml(hint).toPlainText());
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void TFrmPromManager::CreateControls()
{
    m_dynamicModel = new TcPromTreeModel(TcPromTreeModel::Side::Dynamic, this);
    m_staticModel = new TcPromTreeModel(TcPromTreeModel::Side::Static, this);
    m_treeDynamic = CreateTree(m_dynamicModel, "treeDynamic", QStringLiteral("Динамические объекты"));
    m_treeStatic = CreateTree(m_staticModel, "treeStatic", QStringLiteral("Статические объекты"));
    m_btnBind = IconButton("btnBind", BindHint(), QStyle::SP_ArrowRight);
    m_btnCreateByDynamic = IconButton("btnCreateByDynamic", CreateByDynamicHint(), QStyle::SP_FileDialogNewFolder);

    // A first-time user learns here what the two trees and the numbers are.
    m_lblDynamicEmpty = CaptionLabel("lblDynamicEmpty", DynamicEmptyText(), m_treeDynamic);
    // Greyed out; Rebuild shows it only when the dynamic tree is empty.
    m_lblDynamicEmpty->setEnabled(false);
    QWidget* left = Pane(CaptionLabel("lblDynamic", DynamicCaption(), m_treeDynamic), m_treeDynamic, m_lblDynamicEmpty);
    QWidget* fixed = Pane(CaptionLabel("lblStatic", StaticCaption(), m_treeStatic), m_treeStatic, nullptr);

    auto* layout = new QVBoxLayout(this);
    // The left tree in one pane, the two buttons and the right tree in the
    // other; resizing the window halves the width again.
    auto* right = new QWidget(this);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_btnBind);
    middle->addWidget(m_btnCreateByDynamic);
    middle->addStretch(1);
    rightLayout->addLayout(middle);
    rightLayout->addWidget(fixed, 1);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(left);
    m_splitter->addWidget(right);
    layout->addWidget(m_splitter, 1);

    const auto button = [this](const QString& text, const char* name, const QString& hint) {
        auto* result = new QPushButton(text, this);
        result->setObjectName(QLatin1String(name));
        result->setToolTip(hint);
        result->setAutoDefault(false);
        return result;
    };
    m_btnCreate = button(QStringLiteral("Создать"), "btnCreate", QString());
    m_btnEdit = button(QStringLiteral("Изменить"), "btnEdit", QString());
    m_btnDelete = button(QStringLiteral("Удалить"), "btnDelete", RemoveHint());
    m_btnClose = button(QStringLiteral("Закрыть"), "btnClose", QStringLiteral("Закрыть окно"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(m_btnCreate);
    commands->addWidget(m_btnEdit);
    commands->addWidget(m_btnDelete);
    commands->addStretch(1);
    commands->addWidget(m_btnClose);
    layout->addLayout(commands);

    // Tab goes from the left tree through the two arrow buttons to the right tree, then to the
    // commands.
    setTabOrder(m_treeDynamic, m_btnBind);
    setTabOrder(m_btnBind, m_btnCreateByDynamic);
    setTabOrder(m_btnCreateByDynamic, m_treeStatic);
    setTabOrder(m_treeStatic, m_btnCreate);

    connect(m_btnCreate, &QPushButton::clicked, this, &TFrmPromManager::CreateFixed);
    connect(m_btnEdit, &QPushButton::clicked, this, &TFrmPromManager::EditFixed);
    connect(m_btnDelete, &QPushButton::clicked, this, &TFrmPromManager::RemoveFixed);
    connect(m_btnBind, &QToolButton::clicked, this, &TFrmPromManager::Bind);
    connect(m_btnCreateByDynamic, &QToolButton::clicked, this, &TFrmPromManager::CreateByDynamic);
    // Closing rejects the dialog; each change is already stored when it is made.
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmPromManager::reject);
}

// Both models are reloaded every time, since a bind, an unbind or a removal changes both trees.
void TFrmPromManager::Rebuild(const TcPromTreeModel::TKey& dynamicKey, const TcPromTreeModel::TKey& staticKey)
{
    m_dynamicModel->Load(TcPromReads::Dynamic(m_orgId, m_oktmo, m_typeNv));
    m_staticModel->Load(TcPromReads::Static(m_orgId, m_oktmo, m_typeNv));
    // Each reload must expand again, since nothing can be expanded by hand.
    m_treeDynamic->expandAll();
    m_treeStatic->expandAll();
    Restore(m_treeDynamic, m_dynamicModel, dynamicKey);
    Restore(m_treeStatic, m_staticModel, staticKey);
    m_lblDynamicEmpty->setVisible(m_dynamicModel->rowCount() == 0);
    // Called even if the current rows did not change, when no currentChanged signal fires.
    UpdateButtons();
}

void TFrmPromManager::Restore(QTreeView* tree, const TcPromTreeModel* model, const TcPromTreeModel::TKey& key)
{
    // A key gone after the reload falls back to the first focusable row; if there is none, nothing
    // is current and nothing scrolls.
    QModelIndex index = model->Find(key);
    if (!index.isValid())
        index = model->FirstFocusable();
    tree->setCurrentIndex(index);
    if (index.isValid())
        tree->scrollTo(index);
}

const TcPromTreeModel::TNode* TFrmPromManager::DynamicNode() const
{
    return m_dynamicModel->Node(m_treeDynamic->currentIndex());
}

const TcPromTreeModel::TNode* TFrmPromManager::StaticNode() const
{
    return m_staticModel->Node(m_treeStatic->currentIndex());
}

const TcPromTreeModel::TNode* TFrmPromManager::DynamicSite() const
{
    const TcPromTreeModel::TNode* node = DynamicNode();
    // Only rows at SiteLevel count as sites; grouping rows yield null.
    return node && node->level == TcPromTreeModel::SiteLevel ? node : nullptr;
}

const TcPromTreeModel::TNode* TFrmPromManager::StaticSite() const
{
    const TcPromTreeModel::TNode* node = StaticNode();
    return node && node->level == TcPromTreeModel::SiteLevel ? node : nullptr;
}

void TFrmPromManager::UpdateButtons()
{
    const TcPromTreeModel::TNode* quarterly = DynamicSite();
    const TcPromTreeModel::TNode* fixed = StaticSite();
    m_btnEdit->setEnabled(fixed && m_staticModel->rowCount() > 0);
    m_btnDelete->setEnabled(fixed != nullptr);
    // Binding needs a site in each tree, of the same kind and in the same non-empty OKTMO.
    m_btnBind->setEnabled(quarterly && fixed && quarterly->kind == fixed->kind && !quarterly->oktmo.isEmpty()
                          && quarterly->oktmo == fixed->oktmo);
    m_btnCreateByDynamic->setEnabled(quarterly != nullptr);
}

void TFrmPromManager::CreateFixed()
{
    const TcPromTreeModel::TNode* focused = StaticNode();
    const bool inTerritory = focused && focused->level != TcPromTreeModel::RootLevel;
    // A fixed kind of the manager wins; otherwise the focused static row's kind, or -1 with
    // nothing focused.
    const int kind = m_typeNv != -1 ? m_typeNv : (focused ? focused->kind : -1);
    // The manager's OKTMO wins; otherwise the focused row's, unless it is the root.
    const QString oktmo = !m_oktmo.isEmpty() ? m_oktmo : (inTerritory ? focused->oktmo : QString());
    // The dialog may change the OKTMO only if the manager has none, and the kind only if it is -1.
    TFrmCreateProm dialog(this, m_oktmo.isEmpty(), m_typeNv == -1, oktmo, kind, m_orgId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Rebuild(TcPromTreeModel::KeyOf(DynamicNode()),
            TcPromTreeModel::TKey{TcPromTreeModel::SiteLevel, 0, QString(), dialog.CreatedId()});
    m_treeStatic->setFocus();
}

void TFrmPromManager::EditFixed()
{
    const TcPromTreeModel::TNode* fixed = StaticSite();
    if (!fixed)
        return;
    // The key is copied before the dialog, and the reload restores the row by this value rather
    // than through the node pointer.
    const TcPromTreeModel::TKey key = TcPromTreeModel::KeyOf(fixed);
    TFrmEditFixedProm dialog(this, fixed->id);
    dialog.exec();
    // Quarters may have been excluded even when the dialog was closed.
    Rebuild(TcPromTreeModel::KeyOf(DynamicNode()), key);
    m_treeStatic->setFocus();
}

void TFrmPromManager::RemoveFixed()
{
    const TcPromTreeModel::TNode* fixed = StaticSite();
    if (!fixed)
        return;
    if (TErMessage::YesNo(QStringLiteral("Удалить ") + TcPromWords::Accusative(fixed->kind) + QStringLiteral(" \"")
                              + fixed->name + QStringLiteral("\" ?"),
                          this, TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    // Taken before the removal, so the selection moves to the row next to the removed one.
    const TcPromTreeModel::TKey neighbour = m_staticModel->NeighbourKey(m_treeStatic->currentIndex());
    TcPromOps::RemoveFixed(fixed->id);
    Rebuild(TcPromTreeModel::KeyOf(DynamicNode()), neighbour);
    m_treeStatic->setFocus();
}

void TFrmPromManager::Bind()
{
    const TcPromTreeModel::TNode* quarterly = DynamicSite();
    const TcPromTreeModel::TNode* fixed = StaticSite();
    if (!quarterly || !fixed)
        return;
    // The left tree's selection moves to the neighbouring row; the right tree stays on the fixed
    // site whose count changes.
    const TcPromTreeModel::TKey neighbour = m_dynamicModel->NeighbourKey(m_treeDynamic->currentIndex());
    const TcPromTreeModel::TKey fixedKey = TcPromTreeModel::KeyOf(fixed);
    // Fails when the fixed site already holds a calculation for that period; nothing is reloaded
    // then.
    if (!TcPromOps::Bind(quarterly->id, fixed->id)) {
        TErMessage::Warning(
            TcPromWords::Nominative(fixed->kind) + QStringLiteral(" уже содержит расчет за указанный период"), this);
        return;
    }
    Rebuild(neighbour, fixedKey);
    m_treeDynamic->setFocus();
}

void TFrmPromManager::CreateByDynamic()
{
    const TcPromTreeModel::TNode* quarterly = DynamicSite();
    if (!quarterly)
        return;
    const TcPromTreeModel::TKey neighbour = m_dynamicModel->NeighbourKey(m_treeDynamic->currentIndex());
    // A result of 0 means a site with that name already exists.
    const int fixedId = TcPromOps::CreateFixedFromSite(m_orgId, quarterly->id);
    if (fixedId == 0) {
        TErMessage::Warning(TcPromWords::Nominative(quarterly->kind) + QStringLiteral(" с таким именем уже существует"),
                            this);
        return;
    }
    // The new fixed site becomes current on the right; the left tree moves to the neighbour taken
    // before the call.
    Rebuild(neighbour, TcPromTreeModel::TKey{TcPromTreeModel::SiteLevel, 0, QString(), fixedId});
    m_treeDynamic->setFocus();
}
