/*
 * Runs section 2's editable grid: each row is a fuel with its amount used, coefficients and
 * payment, stored in the transport table. Update must be called first. It sets up the data set and
 * columns once, then refreshes the factors, the cache and the row model, reads the header's
 * territory and opens the rows named by the model's query. Typed amounts are posted by the grid
 * and pass through BeforePost, where the model recalculates the row. Adding, changing, converting
 * and moving rows go through ChangeRows, which re-reads the rows if an operation throws; the
 * menu's bulk actions work on storage and reload through Update.
 */
#include "views/transport/TFraMainTransportPanel.h"

#include "base/TcDecimalInput.h"
#include "base/log/TErMessage.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TTransportCacheModel.h"
#include "calc/rows/TTransportModel.h"
#include "calc/rows/TcTypedAmounts.h"
#include "catalog/TFrmTransportConversion.h"
#include "catalog/TFrmTransportData.h"
#include "ops/rows/TcRowOps.h"
#include "ops/transport/TcTransportOps.h"
#include "ops/transport/TcTransportReads.h"
#include "platform/data/DataSet.h"
#include "platform/data/RecordMover.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridFreeze.h"
#include "platform/widgets/TFrmRecordMovingModal.h"
#include "storage/TcRecordMovingSettings.h"
#include "views/TcCellTint.h"
#include "views/TcTrayTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Field names that the handlers and the tints compare against.
const QString kFuelFact = QStringLiteral("fuel_fact");
const QString kCode = QStringLiteral("code");
const QString kFuelKind = QStringLiteral("fuel_kind");

// The columns whose values are the section's coefficients.
bool IsFactorField(const QString& field)
{
    // Double-click or Enter on one of these opens the factors through OnNeedChangeFactors.
    return field == QLatin1String("factor_ecol") || field == QLatin1String("addit_factor2")
           || field == QLatin1String("addit_factor12");
}

// Typed (white), computed or from the reference (blue), chosen (yellow).
TcCellTint::Tint CellTint(const QString& field)
{
    // fuel_fact is the column BuildColumns sets editable. The yellow ones open a dialog on
    // double-click, and everything else is blue.
    if (field == kFuelFact)
        return TcCellTint::White;
    if (field == kCode || field == kFuelKind || IsFactorField(field))
        return TcCellTint::Yellow;
    return TcCellTint::Blue;
}

GridColumn Hidden(const QString& field)
{
    // Width 0 and titled with its own field name, so the field stays in the grid but is not shown.
    GridColumn column = GridColumn::Of(field, field, 0);
    column.visible = false;
    return column;
}
} // namespace

TFraMainTransportPanel::TFraMainTransportPanel(QWidget* parent)
    : QWidget(parent), m_dataSet(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFraMainTransportPanel"));
    m_dataSet->setObjectName(QStringLiteral("transportDataSet"));
    // The data set exists before any widget whose signals reach it, but it is not configured until
    // Initialize.
    CreateWidgets();
}

TFraMainTransportPanel::~TFraMainTransportPanel()
{
    // The grid goes before the data set it shows, the row model before both.
    m_model.reset();
    // m_model was built on m_dataSet.get(), so it goes first. The grid is deleted here because the
    // m_dataSet member is destroyed after this body, before QWidget deletes its children.
    delete transportGrid;
}

void TFraMainTransportPanel::CreateWidgets()
{
    lblCaption = new QLabel(
        QStringLiteral("Раздел 2. Выбросы загрязняющих веществ в атмосферный воздух передвижными объектами"));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    lblCaption->setFont(captionFont);

    transportGrid = new DataGrid;
    transportGrid->setObjectName(QStringLiteral("transportGrid"));
    transportGrid->setAccessibleGridName(QStringLiteral("Виды топлива"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lblCaption);
    layout->addWidget(CreateHeader());
    layout->addWidget(CreateToolStrip());
    layout->addWidget(transportGrid, 1);

    connect(transportGrid, &DataGrid::cellDoubleClicked, this, &TFraMainTransportPanel::OnDoubleClick);
    connect(transportGrid, &DataGrid::enterPressed, this, &TFraMainTransportPanel::OnEnter);
    connect(transportGrid, &DataGrid::ellipsisClicked, this, [this](const QString& field) {
        // Only the fuel amount column has an ellipsis button, and it opens the litres conversion.
        if (field == kFuelFact)
            ConvertLitres();
    });
    // The keyboard's way to the cell's "..." button.
    auto* convert = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), transportGrid);
    // The widget-with-children context lets the shortcut fire while focus is inside the grid's
    // cell editor; ConvertLitres itself checks the current column.
    convert->setContext(Qt::WidgetWithChildrenShortcut);
    connect(convert, &QShortcut::activated, this, &TFraMainTransportPanel::ConvertLitres);
    connect(transportGrid, &DataGrid::rowMoveRequested, this,
            [this](int from, int to, bool* allowed) { *allowed = RecordMover(*m_dataSet).CanMove(from, to); });
    connect(transportGrid, &DataGrid::rowMovePerform, this, &TFraMainTransportPanel::MoveRow);
    connect(transportGrid, &DataGrid::currentRowChanged, this, [this] { UpdateRemoveButton(); });
}

QWidget* TFraMainTransportPanel::CreateHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("pnlHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 4, 0, 4);
    auto* caption = new QLabel(QStringLiteral("Код по ОКТМО:"));
    caption->setObjectName(QStringLiteral("lblOktmoCaption"));
    lblOktmo = new QLabel;
    lblOktmo->setObjectName(QStringLiteral("lblOktmo"));
    // The code and region can be selected and copied but not edited.
    lblOktmo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont codeFont = lblOktmo->font();
    codeFont.setBold(true);
    lblOktmo->setFont(codeFont);
    lblOktmoRegion = new QLabel;
    lblOktmoRegion->setObjectName(QStringLiteral("lblOktmoRegion"));
    lblOktmoRegion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(caption);
    row->addWidget(lblOktmo);
    row->addSpacing(8);
    row->addWidget(lblOktmoRegion, 1);
    return header;
}

QWidget* TFraMainTransportPanel::CreateToolStrip()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [row](const char* name, const QString& text) {
        auto* tool = new QToolButton;
        tool->setObjectName(QLatin1String(name));
        tool->setText(text);
        // The tooltip drops the mnemonic marker, so "&Удалить вещество" shows as "Удалить
        // вещество".
        tool->setToolTip(QString(text).remove(QLatin1Char('&')));
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(tool);
        return tool;
    };
    btnAddSubstance = button("btnAddSubstance", QStringLiteral("&Добавить вещество"));
    btnRemoveSubstance = button("btnRemoveSubstance", QStringLiteral("&Удалить вещество"));
    btnActions = button("btnActions", QStringLiteral("Д&ействия..."));
    row->addStretch(1);

    pmActions = new QMenu(this);
    pmActions->setObjectName(QStringLiteral("pmActions"));
    QAction* zero = pmActions->addAction(QStringLiteral("&Обнулить все значения"));
    zero->setObjectName(QStringLiteral("miZeroAll"));
    QAction* removeAll = pmActions->addAction(QStringLiteral("&Удалить все вещества"));
    removeAll->setObjectName(QStringLiteral("miRemoveAll"));

    connect(btnAddSubstance, &QToolButton::clicked, this, [this] {
        // Any pending cell edit is posted before the dialog or the confirmation opens.
        PostDataIfNeed();
        AddSubstance();
    });
    connect(btnRemoveSubstance, &QToolButton::clicked, this, [this] {
        PostDataIfNeed();
        RemoveSubstance();
    });
    connect(btnActions, &QToolButton::clicked, this, &TFraMainTransportPanel::ShowActions);
    connect(zero, &QAction::triggered, this, &TFraMainTransportPanel::ZeroAll);
    connect(removeAll, &QAction::triggered, this, &TFraMainTransportPanel::RemoveAll);
    // Stays off until ReadRows finds rows.
    btnRemoveSubstance->setEnabled(false);
    return strip;
}

// The menu's right edge stands one pixel right of the button's.
void TFraMainTransportPanel::ShowActions()
{
    const QSize size = pmActions->sizeHint();
    // Example: a button 80 wide and a menu 200 wide give local x = 80 + 1 - 200 = -119, at y equal
    // to the button's height, so the menu opens just below the button and extends to its left.
    const QPoint corner = btnActions->mapToGlobal(QPoint(btnActions->width() + 1 - size.width(), btnActions->height()));
    pmActions->popup(corner);
}

void TFraMainTransportPanel::Initialize()
{
    // Only the first call sets up the data set; later Updates skip this.
    if (m_initialized)
        return;
    m_initialized = true;
    m_dataSet->SetConnection(nullptr); // the data connection
    m_dataSet->SetTable(QStringLiteral("transport"), QStringLiteral("id"));
    m_dataSet->SetSortField(QStringLiteral("ordering"));
    // Every post runs BeforePost, which fills in an empty amount and recalculates the row.
    m_dataSet->SetBeforePost([this](DataSet& rows) { BeforePost(rows); });
    // Columns are built before the data set is attached to the grid.
    BuildColumns();
    transportGrid->setDataSet(m_dataSet.get());
}

void TFraMainTransportPanel::BuildColumns()
{
    GridColumn code = GridColumn::Of(kCode, QStringLiteral("Код|1"), 40);
    GridColumn fuel = GridColumn::Of(kFuelKind, QStringLiteral("Вид топлива|2"), 150);
    fuel.footer = FooterKind::Static;
    fuel.footerText = QStringLiteral("СУММА:");
    fuel.footerAlign = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumn fact = GridColumn::Of(kFuelFact, QStringLiteral("Фактическое количество израсх. топлива, тонн|3"), 80);
    // fuel_fact is set editable here, with a "..." editor and at most 30 typed characters.
    fact.readOnly = false;
    fact.editor = EditorKind::Ellipsis;
    fact.maxLength = 30;
    fact.footer = FooterKind::Sum;
    GridColumn total = GridColumn::Of(QStringLiteral("total"), QStringLiteral("Сумма платы, всего, руб.|10"), 49);
    total.displayFormat = QStringLiteral("0.00");
    total.footer = FooterKind::Sum;
    total.footerFormat = QStringLiteral("0.00");

    QList<GridColumn> columns{
        code,
        fuel,
        fact,
        GridColumn::Of(QStringLiteral("unit_measure"), QStringLiteral("Единица измерения|4"), 110),
        GridColumn::Of(QStringLiteral("norm_pay"), QStringLiteral("Норматив платы, руб./тонну, тыс. куб. метров|5"),
                       64),
        GridColumn::Of(QStringLiteral("factor_ecol"), QStringLiteral("Коэф. экол. знач.|6"), 50),
        GridColumn::Of(QStringLiteral("addit_factor2"), QStringLiteral("Доп. коэф. 2|7"), 50),
        GridColumn::Of(QStringLiteral("addit_factor12"), QStringLiteral("Доп. коэф. 1.2|8"), 50),
        GridColumn::Of(QStringLiteral("factor_infl"), QStringLiteral("Коэф. учит. инфляцию|9"), 60),
        total,
    };
    // The key and ordering fields are kept as hidden columns after the visible ones.
    for (const char* field :
         {"id_type", "id_obj", "id_quarter", "id_year", "id_org", "year_v", "id", "ordering", "id_substance"})
        columns.append(Hidden(QLatin1String(field)));
    transportGrid->setColumns(columns);
    transportGrid->setRowNumbers(true);
    transportGrid->setFooterVisible(true);
    transportGrid->setFooterColor(QColor(0xD1, 0xEB, 0xFF));
    // Text typed into fuel_fact is normalized by TcDecimalInput before it is taken.
    transportGrid->setTextNormalizer(
        {kFuelFact}, [](const QString& text) { return TcDecimalInput::Normalize(text, TcDecimalInput::OtherPasses); });
    // Leaving a row also posts its edit, which runs BeforePost and the row's calculation.
    transportGrid->setPostTriggers(transportGrid->postTriggers() | DataGrid::PostOnSelectionChange);
    transportGrid->setCellLook([](const DataSet&, int, const QString& field, bool current) {
        return TcCellTint::Look(CellTint(field), current);
    });
}

void TFraMainTransportPanel::Update(int nvId, const TcFactors* factors)
{
    Initialize();
    // Given factors are copied. Without them, new ones are read only when none exist yet or the
    // section changes. For example, Update(5, f) followed by Update(5) keeps the copy of f, while
    // Update(6) reads section 6's own. The check compares against the previous id, which is why
    // m_nvId is assigned only afterwards.
    if (factors)
        m_factors = std::make_unique<TcFactors>(*factors);
    else if (!m_factors || nvId != m_nvId) {
        m_factors = TcFactors::Get(nvId, 4);
        m_factors->Init();
    }
    m_nvId = nvId;
    // Re-read on every Update, so a changed setting applies at the next refresh.
    ApplyMovingSettings();

    // The cache follows the section. The model is created once, bound to this data set, and is
    // given the cache and factors again on each Update.
    if (m_cache)
        m_cache->Update(nvId);
    else
        m_cache = std::make_unique<TTransportCacheModel>(nvId);
    if (!m_model)
        m_model = std::make_unique<TTransportModel>(m_dataSet.get(), nvId);
    m_model->UpdateCache(m_cache.get(), nvId);
    m_model->UpdateFactors(m_factors.get());

    // ReadHeader uses the cache's territory id and ReadRows uses the model's query, so both must
    // follow the model setup.
    ReadHeader();
    ReadRows();
    UpdateTray();
}

void TFraMainTransportPanel::ApplyMovingSettings()
{
    const bool allowed = TcRecordMovingSettings::Allowed();
    transportGrid->setRowDragEnabled(allowed);
    // Silent only when moving is allowed at all.
    m_silentMoving = allowed && TcRecordMovingSettings::Silent();
}

void TFraMainTransportPanel::ReadHeader()
{
    const TcTransportReads::TTerritory territory = TcTransportReads::Territory(m_cache->CachedOKATOId);
    lblOktmo->setText(territory.oktmo);
    lblOktmoRegion->setText(territory.region);
}

void TFraMainTransportPanel::ReadRows()
{
    // The rows selected by the model's query replace the set's content.
    TcRowOps::Open(*m_dataSet, m_model->GetDataSetString());
    UpdateRemoveButton();
}

void TFraMainTransportPanel::UpdateTray()
{
    const TcTrayTexts texts = TcTrayTexts::OfRow(QStringLiteral("type_nv"), QStringLiteral("id_type"), m_nvId);
    Q_EMIT OnNeedUpdateTray(texts.period, texts.oktmo, texts.region);
}

void TFraMainTransportPanel::UpdateRemoveButton()
{
    // Disabled before the set is opened and whenever it holds no rows.
    btnRemoveSubstance->setEnabled(m_dataSet->Active() && !m_dataSet->IsEmpty());
}

void TFraMainTransportPanel::PostDataIfNeed()
{
    // While the set is not open, there is nothing for the grid to post.
    if (m_dataSet->Active())
        transportGrid->postIfNeeded();
}

// Negative amounts are the user's to correct; only an empty one is taken as 0.
void TFraMainTransportPanel::BeforePost(DataSet& rows)
{
    // An empty amount is set to 0 before CalculateRow, so the calculation is not given an empty
    // fuel_fact.
    TcTypedAmounts::EmptyToZero(rows, {kFuelFact});
    m_model->CalculateRow();
}

int TFraMainTransportPanel::PickFuel(int substanceId)
{
    TFrmTransportData dialog(this, substanceId);
    // Returns -1 on cancel; callers act only on ids of zero or more.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return dialog.SelectedId();
}

void TFraMainTransportPanel::AddSubstance()
{
    if (!m_model)
        return;
    PostDataIfNeed();
    // -1 is passed as the substance id because a new row has no current one.
    const int id = PickFuel(-1);
    if (id >= 0) {
        ChangeRows([&] { TcTransportOps::AddSubstance(*m_model, id); });
        // Focus goes back to the grid after the dialog closes.
        transportGrid->setFocus();
    }
    UpdateRemoveButton();
}

void TFraMainTransportPanel::EditSubstance()
{
    if (!m_model || m_dataSet->IsEmpty())
        return;
    // The current row's substance is passed to the dialog.
    const int id = PickFuel(m_dataSet->FieldByName(QStringLiteral("id_substance")).AsInteger());
    if (id >= 0)
        ChangeRows([&] { TcTransportOps::ChangeSubstance(*m_model, id); });
    UpdateRemoveButton();
}

void TFraMainTransportPanel::RemoveSubstance()
{
    if (!m_model)
        return;
    PostDataIfNeed();
    if (m_dataSet->IsEmpty())
        return;
    // The confirmation is flagged as destructive.
    if (TErMessage::YesNo(QStringLiteral("Удалить вещество?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    ChangeRows([this] { TcRowOps::RemoveCurrent(*m_dataSet); });
    // Reloads with the current id and no factors, so the factors in use are kept.
    Update(m_nvId);
}

void TFraMainTransportPanel::OpenFactors()
{
    // Handled outside the panel, through the signal.
    Q_EMIT OnNeedChangeFactors();
}

void TFraMainTransportPanel::ConvertLitres()
{
    // Acts only on an existing row with the fuel amount column current, which also makes
    // Ctrl+Return do nothing in other columns.
    if (m_dataSet->IsEmpty() || transportGrid->currentField() != kFuelFact)
        return;
    // The converted amount replaces whatever was being typed.
    transportGrid->cancelEdit();
    // The dialog is given the row's fuel kind text.
    TFrmTransportConversion dialog(this, m_dataSet->FieldByName(kFuelKind).AsString());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's result in tonnes is written into the current row.
    ChangeRows([&] { TcTransportOps::SetFuelUsed(*m_dataSet, dialog.ResultTonnes()); });
}

void TFraMainTransportPanel::ZeroAll()
{
    if (!m_model
        || TErMessage::YesNo(QStringLiteral("Обнулить все значения?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    // Any unposted typing is dropped, not posted, before the whole section is changed in storage
    // and re-read.
    transportGrid->cancelEdit();
    TcTransportOps::ZeroValues(m_nvId);
    Update(m_nvId);
}

void TFraMainTransportPanel::RemoveAll()
{
    if (!m_model
        || TErMessage::YesNo(QStringLiteral("Удалить все вещества?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    // As in ZeroAll, unposted typing is dropped before the storage change and the reload.
    transportGrid->cancelEdit();
    TcTransportOps::RemoveAllSubstances(m_nvId);
    Update(m_nvId);
}

void TFraMainTransportPanel::OnDoubleClick(const QString& field, bool hasRows)
{
    // On an empty grid, any double-click adds a row. On rows, factor columns open the factors and
    // code or fuel kind change the substance; fuel_fact and the other columns do nothing here.
    if (!hasRows)
        AddSubstance();
    else if (IsFactorField(field))
        OpenFactors();
    else if (field == kCode || field == kFuelKind)
        EditSubstance();
}

// The grid has stored a pending edit before it tells.
void TFraMainTransportPanel::OnEnter(const QString& field, bool hasRows)
{
    // Unlike double-click, Enter acts only on factor columns and fuel_kind, not on code; on an
    // empty grid, fuel_kind adds a row.
    if (IsFactorField(field))
        OpenFactors();
    else if (field == kFuelKind)
        hasRows ? EditSubstance() : AddSubstance();
}

void TFraMainTransportPanel::MoveRow(int from, int to)
{
    // Unless moving is silent, the notice is shown and the settings are re-read after it, so they
    // take effect for this move and later ones.
    if (!m_silentMoving) {
        TFrmRecordMovingModal::ShowOnce(this);
        ApplyMovingSettings();
    }
    ChangeRows([&] {
        // The freeze lasts only for the move itself and is released before a failure's re-read in
        // ChangeRows.
        const DataGridFreeze freeze(transportGrid);
        TcRowOps::Move(*m_dataSet, from, to);
    });
}

// A failed operation may leave the set showing what was rolled back.
void TFraMainTransportPanel::ChangeRows(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (...) {
        // Rows are re-read from storage first; then the same error goes on to the caller.
        ReadRows();
        throw;
    }
}
