/*
 * Shows an NV section's summary in a read-only grid and lets the user add a site to it. The
 * constructor builds the caption, a tool strip chosen by the section's TcNvSummaryKind, and the
 * grid. Update must then be called with a section id: it builds the columns once, syncs the
 * grouping controls, loads the rows and reports the tray texts. Air and water read and write their
 * grouping through TcNvSummaryReads and TcNvSummaryOps, while waste panels share one static flag.
 * Double-clicking a cell only explains that the table is view-only.
 */
#include "views/summary/TFraMainNvPanel.h"

#include "base/log/TErMessage.h"
#include "manage/TFrmAddProm.h"
#include "ops/summary/TcNvSummaryOps.h"
#include "ops/summary/TcNvSummaryReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "views/TcTrayTexts.h"
#include "views/summary/TcNvSummaryKind.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Background of the footer and of every cell that is not current.
const QColor kCellColor(0xD1, 0xEB, 0xFF);
}

// Starts grouped. A check box click in any waste panel changes it for all of them, and the other
// panels pick it up on their next Update.
bool TFraMainNvPanel::s_wasteGrouped = true;

// m_kind refers to one of the function-local statics in TcNvSummaryKind::Of, so the reference
// stays valid for the panel's whole lifetime.
TFraMainNvPanel::TFraMainNvPanel(int num, QWidget* parent)
    : QWidget(parent), m_kind(TcNvSummaryKind::Of(num)), m_dataSet(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFraMainNvPanel"));
    m_dataSet->setObjectName(QStringLiteral("nvDataSet"));

    m_lblCaption = new QLabel(m_kind.Caption());
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setWordWrap(true);
    QFont captionFont = m_lblCaption->font();
    captionFont.setBold(true);
    m_lblCaption->setFont(captionFont);

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("nvGrid"));
    m_grid->setAccessibleGridName(m_kind.GridName());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_lblCaption);
    layout->addWidget(CreateToolStrip());
    layout->addWidget(m_grid, 1);

    connect(m_grid, &DataGrid::cellDoubleClicked, this, [this] { ShowViewOnlyInfo(); });
}

// m_dataSet is a member and is destroyed right after this body, but QWidget's destructor deletes
// child widgets only later; deleting the grid here keeps it from outliving its data set.
TFraMainNvPanel::~TFraMainNvPanel()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

QWidget* TFraMainNvPanel::CreateToolStrip()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);

    m_btnAddProm = new QToolButton;
    m_btnAddProm->setObjectName(QStringLiteral("btnAddProm"));
    m_btnAddProm->setText(QLatin1Char('&') + m_kind.AddSiteCaption()); // Alt+Д
    m_btnAddProm->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_btnAddProm->setAutoRaise(true);
    m_btnAddProm->setFocusPolicy(Qt::StrongFocus);
    // Stays disabled until Update gives the panel a section id for AddProm to pass on.
    m_btnAddProm->setEnabled(false);
    connect(m_btnAddProm, &QToolButton::clicked, this, &TFraMainNvPanel::AddProm);
    row->addWidget(m_btnAddProm);
    row->addSpacing(16);

    // A click on a choice stores it even when it was already made.
    if (m_kind.StoresGrouping()) {
        m_rbHoz = new QRadioButton(m_kind.WholeChoice());
        m_rbHoz->setObjectName(QStringLiteral("rbHoz"));
        m_rbProizv = new QRadioButton(m_kind.BySiteChoice());
        m_rbProizv->setObjectName(QStringLiteral("rbProizv"));
        for (QRadioButton* choice : {m_rbHoz, m_rbProizv}) {
            row->addWidget(choice);
            connect(choice, &QRadioButton::clicked, this, [this] {
                // Storing must come before Update, because Update calls ShowGrouping. ShowGrouping
                // reads the choice back from storage and would otherwise put the old choice back
                // on the buttons.
                StoreGrouping();
                Update(m_nvId);
            });
        }
    } else {
        m_cbGroup = new QCheckBox(QStringLiteral("Группировать"));
        m_cbGroup->setObjectName(QStringLiteral("cbGroup"));
        // A new waste panel starts from the shared state left by earlier waste panels.
        m_cbGroup->setChecked(s_wasteGrouped);
        row->addWidget(m_cbGroup);
        connect(m_cbGroup, &QCheckBox::clicked, this, [this](bool checked) {
            s_wasteGrouped = checked;
            Update(m_nvId);
        });
    }
    row->addStretch(1);
    return strip;
}

void TFraMainNvPanel::InitGrid()
{
    // Columns, grouping and cell look are set once per panel; later Updates only reload rows.
    if (m_gridBuilt)
        return;
    m_dataSet->SetConnection(nullptr); // the data connection
    m_grid->setDataSet(m_dataSet.get());
    m_grid->setColumns(m_kind.Columns());
    m_grid->setReadOnlyList(true);
    m_grid->setFooterColor(kCellColor);
    m_grid->setFooterBold(true);
    m_grid->setGroupBold(true);
    // Rows are grouped on the hidden pid column, and each group is headed by
    // TcNvSummaryReads::SiteName.
    m_grid->setGrouping(QStringLiteral("pid"), TcNvSummaryReads::SiteName);
    // The selected row keeps the style's highlight.
    m_grid->setCellLook([](const DataSet&, int, const QString&, bool current) {
        CellLook look;
        if (!current)
            look.background = kCellColor;
        return look;
    });
    m_gridBuilt = true;
}

void TFraMainNvPanel::Update(int nvId)
{
    InitGrid();
    // The id must be set before ShowGrouping, which reads this section's stored choice.
    // ShowGrouping in turn must run before LoadRows, since Grouped reads the buttons it sets.
    m_nvId = nvId;
    m_btnAddProm->setEnabled(true);
    ShowGrouping();
    LoadRows(Grouped());
    UpdateTray();
}

bool TFraMainNvPanel::Grouped() const
{
    // m_rbProizv exists only for kinds that store grouping, so a null pointer means a waste panel
    // using the shared flag.
    return m_rbProizv ? m_rbProizv->isChecked() : s_wasteGrouped;
}

// Both flags may be set or both clear: the by-site choice wins, none is a
// whole-section summary with neither choice marked.
void TFraMainNvPanel::ShowGrouping()
{
    if (m_cbGroup) {
        m_cbGroup->setChecked(s_wasteGrouped);
        return;
    }
    const TcNvSummaryReads::TGrouping grouping = TcNvSummaryReads::Grouping(m_nvId);
    for (QRadioButton* choice : {m_rbHoz, m_rbProizv})
        choice->setAutoExclusive(false);
    m_rbHoz->setChecked(grouping.whole && !grouping.bySite);
    m_rbProizv->setChecked(grouping.bySite);
    for (QRadioButton* choice : {m_rbHoz, m_rbProizv})
        choice->setAutoExclusive(true);
}

void TFraMainNvPanel::StoreGrouping()
{
    // Both buttons' states are written, so after ShowGrouping has left both clear, a click stores
    // exactly the one chosen.
    TcNvSummaryOps::StoreGrouping(m_nvId, m_rbHoz->isChecked(), m_rbProizv->isChecked());
}

void TFraMainNvPanel::LoadRows(bool grouped)
{
    // The grouped flag goes to the row query as well as to the grid.
    TcNvSummaryReads::OpenRows(*m_dataSet, m_kind.Num(), m_nvId, grouped);
    m_grid->setGroupingEnabled(grouped);
    if (grouped)
        m_grid->expandAllGroups();
    // The number column narrows in grouped mode: 22 against 40.
    m_grid->setColumnWidth(QStringLiteral("num"),
                           grouped ? TcNvSummaryKind::kGroupedNumberWidth : TcNvSummaryKind::kWholeNumberWidth);
}

void TFraMainNvPanel::UpdateTray()
{
    // Tray texts come from the type_nv row whose id_type is this section's id.
    const TcTrayTexts texts = TcTrayTexts::OfRow(QStringLiteral("type_nv"), QStringLiteral("id_type"), m_nvId);
    Q_EMIT OnNeedUpdateTray(texts.period, texts.oktmo, texts.region);
}

void TFraMainNvPanel::ShowViewOnlyInfo()
{
    TErMessage::Info(m_kind.ViewOnlyText(), this);
}

void TFraMainNvPanel::AddProm()
{
    TFrmAddProm dialog(this, m_nvId);
    // The dialog is modal; when accepted, the chosen site id is emitted before any tree refresh.
    if (dialog.exec() == QDialog::Accepted)
        Q_EMIT OnNeedAddPromNode(dialog.Selected());
    // Checked even after a cancel, so the tree is refreshed whenever the dialog reports that the
    // manager was opened.
    if (dialog.ManagerHasOpened())
        Q_EMIT OnNeedRefreshTree();
}
