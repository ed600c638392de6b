/*
 * Lists an organisation's permits per NV kind on tabs and runs create, edit, delete and substance
 * editing. When opened for a site, it also binds, unbinds and applies them. Each action opens its
 * dialog or calls TcPermitOps, then Reload reopens the list and relocates the permit by id.
 * UpdateButtons keeps the commands in step with the current row and page. Changes that affect the
 * site are signalled through OnNeedRefreshProm. m_mappingsAdded records a binding made since the
 * last apply, so that closing can offer to apply it.
 */
#include "manage/permits/TFrmSertificate.h"

#include "base/log/TErMessage.h"
#include "manage/permits/TFrmApplyCert.h"
#include "manage/permits/TFrmCreateSert.h"
#include "manage/permits/TFrmEditCert.h"
#include "manage/permits/TFrmRemoveMapping.h"
#include "manage/permits/TFrmSertSubstances.h"
#include "ops/permits/TcCertKind.h"
#include "ops/permits/TcPermitOps.h"
#include "ops/permits/TcPermitReads.h"
#include "ops/permits/TcPermitSubstances.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kCommentWidth = 300;

// Bound permits: the colours of chosen values, normal and on the current row.
const QColor kApplied(0xCF, 0xFF, 0xBC);
const QColor kAppliedCurrent(0xB6, 0xE6, 0xA3);

GridColumn Column(const char* field, const char* title, int width)
{
    GridColumn column;
    column.field = QString::fromLatin1(field);
    column.title = QString::fromUtf8(title);
    column.width = width;
    return column;
}
}

TFrmSertificate::TFrmSertificate(QWidget* owner, int promId, int orgId)
    : QDialog(owner), m_promId(promId), m_orgId(orgId), m_list(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmSertificate"));
    setWindowTitle(QStringLiteral("Управление разрешениями (лимитами)"));
    m_list->setObjectName(QStringLiteral("certDataSet"));
    // This is read only once, so a change to the organisation's flag shows only in a window opened
    // later.
    m_smallBusiness = TcPermitReads::SmallBusiness(orgId);
    CreateControls();
    // AddPages must follow CreateControls, which creates m_tabs and the site buttons. It must also
    // precede Reload, which reads the current tab's kind.
    AddPages();
    Reload(0);
    resize(860, 460);
}

TFrmSertificate::~TFrmSertificate()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

QString TFrmSertificate::SmallBusinessText()
{
    return QStringLiteral("Для субъектов малого и среднего предпринимательства значения лимитов по всем отходам "
                          "(столбец 6) автоматически устанавливаются равными массам размещения соответствующих "
                          "отходов в отчетном периоде (столбец 15).\nОтключить признак малого и среднего "
                          "предпринимательства можно в разделе «Данные по организации».");
}

QString TFrmSertificate::CloseQuestion()
{
    return QStringLiteral("Вы подключили разрешение (лимит). Для пересчета значений необходимо нажать кнопку "
                          "«Применить и пересчитать». Выполнить это действие?");
}

QToolButton* TFrmSertificate::IconButton(const char* name, const QString& hint, int icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    // The icon arrives as an int and is cast back, so callers pass QStyle::StandardPixmap values.
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void TFrmSertificate::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabSections"));
    m_tabs->setAccessibleName(QStringLiteral("Разделы"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    layout->addWidget(m_tabs);

    auto* commands = new QHBoxLayout;
    m_btnAdd = IconButton("btnAdd", QStringLiteral("Добавить разрешение (лимит)"), QStyle::SP_FileDialogNewFolder);
    m_btnRemove = IconButton("btnRemove", QStringLiteral("Удалить разрешение (лимит)"), QStyle::SP_TrashIcon);
    m_btnEdit = IconButton("btnEdit", QStringLiteral("Редактировать разрешение (лимит)"),
                           QStyle::SP_FileDialogDetailedView);
    m_btnSubstances = new QPushButton(this);
    m_btnSubstances->setObjectName(QStringLiteral("btnSubstances"));
    m_btnSubstances->setToolTip(QStringLiteral("Задать вещества для разрешения (лимита)"));
    m_btnSubstances->setAccessibleName(m_btnSubstances->toolTip());
    m_btnSubstances->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    m_btnSubstances->setMinimumWidth(64);
    m_btnSubstances->setAutoDefault(false);
    m_btnConnect = new QPushButton(QStringLiteral("Подключить"), this);
    m_btnConnect->setObjectName(QStringLiteral("btnConnect"));
    m_btnConnect->setAutoDefault(false);
    m_btnConnect->setMinimumWidth(110);
    commands->addWidget(m_btnAdd);
    commands->addWidget(m_btnRemove);
    commands->addWidget(m_btnEdit);
    commands->addWidget(m_btnSubstances);
    commands->addStretch(1);
    commands->addWidget(m_btnConnect);
    layout->addLayout(commands);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("certGrid"));
    m_grid->setAccessibleGridName(QStringLiteral("Разрешения (лимиты)"));
    m_grid->setColumns({Column("date", "Дата", 90), Column("number", "Номер", 150), Column("date_begin", "С", 90),
                        Column("date_end", "По", 90), Column("unit_measure", "Ед. изм.", 90),
                        Column("comment", "Комментарий", kCommentWidth)});
    m_grid->setReadOnlyList(true);
    m_grid->setFooterVisible(false);
    // A row with a nonzero applied field is bold on the light colour, or on the darker one when
    // current. Other rows keep the default look.
    m_grid->setCellLook([](const DataSet& set, int row, const QString&, bool current) {
        CellLook look;
        if (set.Value(row, set.FieldIndex(QStringLiteral("applied"))).toInt() != 0) {
            look.background = current ? kAppliedCurrent : kApplied;
            look.bold = true;
        }
        return look;
    });
    layout->addWidget(m_grid, 1);

    // The notice shares the grid's place in the layout, and Reload shows exactly one of the two.
    m_lblSmallBusiness = new QLabel(SmallBusinessText(), this);
    m_lblSmallBusiness->setObjectName(QStringLiteral("lblSmallBusiness"));
    m_lblSmallBusiness->setWordWrap(true);
    m_lblSmallBusiness->setAlignment(Qt::AlignCenter);
    m_lblSmallBusiness->setFrameShape(QFrame::StyledPanel);
    m_lblSmallBusiness->setMargin(24);
    m_lblSmallBusiness->hide();
    layout->addWidget(m_lblSmallBusiness, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The caption comes from TcMappingRules and is passed to Disconnect later, so its messages can
    // name this button.
    m_btnApply = new QPushButton(TcMappingRules::ApplyCaption(), this);
    m_btnApply->setObjectName(QStringLiteral("btnApply"));
    m_btnApply->setToolTip(QStringLiteral("Применить и пересчитать разрешение (лимит)"));
    m_btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setToolTip(QStringLiteral("Закрыть окно"));
    buttons->addWidget(m_btnApply);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);

    connect(m_btnAdd, &QToolButton::clicked, this, &TFrmSertificate::AddClick);
    connect(m_btnRemove, &QToolButton::clicked, this, &TFrmSertificate::RemoveClick);
    connect(m_btnEdit, &QToolButton::clicked, this, &TFrmSertificate::EditClick);
    connect(m_btnSubstances, &QPushButton::clicked, this, &TFrmSertificate::SubstancesClick);
    connect(m_btnConnect, &QPushButton::clicked, this, &TFrmSertificate::ConnectClick);
    connect(m_btnApply, &QPushButton::clicked, this, &TFrmSertificate::ApplyClick);
    // Close goes through the overridden reject, which may offer to apply a new binding.
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmSertificate::reject);
    connect(m_grid, &DataGrid::currentRowChanged, this, [this] { UpdateButtons(); });
}

void TFrmSertificate::AddPages()
{
    // For example, a site of kind 3 shows only kind 3's tab. With no site (promId 0), or with a
    // kind outside Types, every kind gets a tab.
    const int siteKind = m_promId > 0 ? TcPermitReads::PromKind(m_promId) : 0;
    const bool onePage = TcCertKind::Types().contains(siteKind);
    for (const int type : TcCertKind::Types()) {
        if (onePage && type != siteKind)
            continue;
        // Each tab stores its kind as tab data, which Kind reads back.
        const int index = m_tabs->addTab(TcCertKind::Of(type).page);
        m_tabs->setTabData(index, type);
    }
    m_tabs->setCurrentIndex(0);
    // Connected after the tabs exist and one is selected, so building them triggers no reload. The
    // constructor calls Reload itself.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { Reload(0); });
    const bool site = m_promId > 0;
    // Binding and applying need a site, so without one their buttons are hidden.
    m_btnConnect->setVisible(site);
    m_btnApply->setVisible(site);
}

int TFrmSertificate::Kind() const
{
    return m_tabs->tabData(m_tabs->currentIndex()).toInt();
}

bool TFrmSertificate::SmallBusinessPage() const
{
    // Only the tab of kind 4 is replaced by the notice, and only for a small-business
    // organisation.
    return m_smallBusiness && Kind() == 4;
}

void TFrmSertificate::Reload(int certId)
{
    // A negative id is treated like 0, meaning no row to relocate.
    const int keep = certId > 0 ? certId : 0;
    m_list->Close();
    TcPermitReads::OpenList(*m_list, Kind(), m_orgId, m_promId);
    if (m_grid->dataSet() != m_list.get())
        m_grid->setDataSet(m_list.get());
    // A long comment is cut rather than widening the list past the window.
    m_grid->setColumnWidth(QStringLiteral("comment"), kCommentWidth);
    if (keep > 0)
        m_grid->locate(QStringLiteral("id"), keep);
    const bool small = SmallBusinessPage();
    // On the notice page the list is hidden but still loaded.
    m_grid->setVisible(!small);
    m_lblSmallBusiness->setVisible(small);
    UpdateButtons();
}

int TFrmSertificate::CurrentCertId() const
{
    if (m_list->IsEmpty() || m_list->CurrentRow() < 0)
        return 0;
    // The id is read by position from the data set's current row. Returning 0 tells every action
    // that nothing is selected.
    return m_list->Value(m_list->CurrentRow(), m_list->FieldIndex(QStringLiteral("id"))).toInt();
}

bool TFrmSertificate::CurrentApplied() const
{
    if (CurrentCertId() <= 0)
        return false;
    return m_list->Value(m_list->CurrentRow(), m_list->FieldIndex(QStringLiteral("applied"))).toInt() != 0;
}

void TFrmSertificate::UpdateButtons()
{
    // On the notice page every command except Close is disabled, Add included.
    const bool open = !SmallBusinessPage();
    const bool rows = open && CurrentCertId() > 0;
    m_btnAdd->setEnabled(open);
    m_btnRemove->setEnabled(rows);
    m_btnEdit->setEnabled(rows);
    m_btnConnect->setEnabled(rows);
    m_btnApply->setEnabled(rows);
    m_btnSubstances->setEnabled(rows);
    // For example, a permit with 7 substances shows "(7)". With no row the caption is empty.
    m_btnSubstances->setText(rows ? QStringLiteral("(")
                                        + QString::number(TcPermitSubstances::Count(CurrentCertId(), Kind()))
                                        + QStringLiteral(")")
                                  : QString());
    const bool applied = CurrentApplied();
    // One button both binds and unbinds, and ConnectClick branches on the same applied flag.
    m_btnConnect->setText(applied ? QStringLiteral("Отключить") : QStringLiteral("Подключить"));
    m_btnConnect->setToolTip(applied ? QStringLiteral("Отключить разрешение (лимит)")
                                     : QStringLiteral("Подключить разрешение (лимит)"));
    // With a site and a selected row, Enter presses Apply, and otherwise it presses Close.
    const bool applyDefault = m_promId > 0 && rows;
    m_btnApply->setDefault(applyDefault);
    m_btnClose->setDefault(!applyDefault);
}

void TFrmSertificate::AddClick()
{
    TFrmCreateSert dialog(this, Kind(), m_orgId);
    if (dialog.exec() == QDialog::Accepted)
        Reload(dialog.CreatedId());
}

void TFrmSertificate::RemoveClick()
{
    const int certId = CurrentCertId();
    // Nothing happens without a selected row and a Yes answer.
    if (certId <= 0
        || TErMessage::YesNo(QStringLiteral("Удалить разрешение (лимит)?"), this, TErRisk::Destructive)
               != TErMessage::mrYes)
        return;
    const QList<int> sites = TcPermitOps::Remove(certId);
    Reload(0);
    // Remove returns the sites the permit was bound to. This window's site needs a refresh only
    // when it is among them.
    if (m_promId > 0 && sites.contains(m_promId))
        Q_EMIT OnNeedRefreshProm();
}

void TFrmSertificate::EditClick()
{
    const int certId = CurrentCertId();
    if (certId <= 0)
        return;
    // The flag is taken before the edit, and an edit of a bound permit makes the site refresh.
    const bool applied = CurrentApplied();
    TFrmEditCert dialog(this, certId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Reload(certId);
    if (applied)
        Q_EMIT OnNeedRefreshProm();
}

void TFrmSertificate::SubstancesClick()
{
    const int certId = CurrentCertId();
    if (certId <= 0)
        return;
    // The dialog runs modally and the temporary unique_ptr deletes it at the end of this
    // statement. Reload then refreshes the substance count on the button.
    TFrmSertSubstances::Create(this, certId)->exec();
    Reload(certId);
}

void TFrmSertificate::ConnectClick()
{
    const int certId = CurrentCertId();
    if (certId <= 0 || m_promId <= 0)
        return;
    if (!CurrentApplied()) {
        const TcMappingRules::TOutcome outcome = TcPermitOps::Connect(certId, m_promId);
        outcome.ShowMessages(this);
        // Only a bind that changed something sets m_mappingsAdded, and that makes closing ask
        // about applying.
        if (outcome.changed) {
            m_mappingsAdded = true;
            Q_EMIT OnNeedRefreshProm();
        }
        Reload(certId);
        return;
    }
    // The branch below unbinds, because the current row is already applied.
    const TcMappingRules::TOutcome outcome = TcPermitOps::Disconnect(certId, m_promId, m_btnApply->text());
    outcome.ShowMessages(this);
    bool changed = outcome.changed;
    if (outcome.openRemoveDialog) {
        TFrmRemoveMapping dialog(this, certId, m_promId);
        // When Disconnect asks for the remove dialog, its result replaces outcome.changed, so
        // cancelling it means no refresh.
        changed = dialog.exec() == QDialog::Accepted;
    }
    Reload(certId);
    if (changed)
        Q_EMIT OnNeedRefreshProm();
}

void TFrmSertificate::ApplyClick()
{
    if (m_promId <= 0)
        return;
    // With no bound permit there is nothing to recount, so the options dialog is never opened.
    if (TcPermitReads::MappingCount(m_promId) == 0) {
        TErMessage::Warning(QStringLiteral("Не выбрано ни одного разрешения (лимита)"), this);
        return;
    }
    TFrmApplyCert dialog(this, m_promId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The pending-binding flag is cleared once the site has been applied.
    m_mappingsAdded = false;
    accept();
}

// A permit bound and unbound again leaves nothing to apply: no question then.
void TFrmSertificate::reject()
{
    // It asks only when a binding was added since the last apply and at least one binding remains.
    // OK takes the apply path. If the options dialog there is cancelled, ApplyClick returns
    // without accept and the window stays open.
    if (m_mappingsAdded && TcPermitReads::MappingCount(m_promId) > 0
        && TErMessage::OkCancel(CloseQuestion(), this) == TErMessage::mrOk) {
        ApplyClick();
        return;
    }
    QDialog::reject();
}
