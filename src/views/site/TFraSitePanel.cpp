/*
 * Shared view of one site (a prom row) in a pollutant section. It shows a header with name,
 * address and two permit lines, a tool strip with substance commands and an actions menu, and a
 * data grid of the section's rows. A derived panel supplies the TSiteKind texts and fields, plus
 * overrides for columns, tints, grid preparation, the row model and dialogs. Update(promId) is the
 * entry point: it initializes once, loads the site's coefficients and cache, creates the row model
 * on first use, then shows the header, loads the rows and refreshes the tray and buttons. Commands
 * post any pending edit, ask for confirmation, run through ChangeRows so a failure reloads the
 * rows, and usually call Update again.
 */
#include "views/site/TFraSitePanel.h"

#include "base/TcDecimalInput.h"
#include "base/log/TErMessage.h"
#include "calc/factors/TcFactors.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/permits/TPromplacePermitModel.h"
#include "calc/permits/TcPermitRowFill.h"
#include "calc/rows/TPollutantRowModel.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "calc/rows/TcTypedAmounts.h"
#include "ops/rows/TcRowOps.h"
#include "ops/site/TcSiteOps.h"
#include "ops/site/TcSiteReads.h"
#include "platform/data/DataSet.h"
#include "platform/data/RecordMover.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridFreeze.h"
#include "platform/widgets/TFrmRecordMovingModal.h"
#include "platform/widgets/TFrmWait.h"
#include "platform/widgets/TcDisabledScope.h"
#include "storage/TcRecordMovingSettings.h"
#include "views/TcCellTint.h"
#include "views/TcClearedNegatives.h"
#include "views/TcTrayTexts.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Background of the read-only name and address fields.
const QColor kHeaderColor(0xFD, 0xFE, 0xA8);
// Background of the grid's footer row.
const QColor kFooterColor(0xD1, 0xEB, 0xFF);
// The widest text the header's fields take: the columns of [prom].
constexpr int kHeaderTextLength = 255;
// Character cap for the cells of typed amount columns.
constexpr int kAmountLength = 30;

QString Num(int value)
{
    return QString::number(value);
}

void Colour(QLineEdit* field, const QColor& colour)
{
    // Changes only the Base role, the background of the field's text area.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}
}

TFraSitePanel::TFraSitePanel(TSiteKind kind, QWidget* parent)
    : QWidget(parent), m_kind(std::move(kind)), m_permits(std::make_unique<TPromplacePermitModel>())
{
    // The row models warn with the data set's parent as the owner.
    m_rows = new DataSet(this);
    // The data set's name is built from the table name; for example, table atmosphere gives
    // "atmosphereDataSet".
    m_rows->setObjectName(m_kind.table + QStringLiteral("DataSet"));

    m_lblCaption = new QLabel(m_kind.caption);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setWordWrap(true);
    QFont captionFont = m_lblCaption->font();
    captionFont.setBold(true);
    m_lblCaption->setFont(captionFont);

    // Only names are set here. The data set and columns are attached later, in Initialize.
    m_grid = new DataGrid;
    m_grid->setObjectName(m_kind.gridName);
    m_grid->setAccessibleGridName(m_kind.gridAccessible);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_lblCaption);
    layout->addWidget(CreateHeader());
    layout->addWidget(CreateToolStrip());
    layout->addWidget(m_grid, 1);

    connect(m_grid, &DataGrid::cellDoubleClicked, this, &TFraSitePanel::OnDoubleClick);
    // Before a drag, RecordMover decides from the two positions whether the move is allowed and
    // reports the answer through the pointer. MoveRow then performs the move.
    connect(m_grid, &DataGrid::rowMoveRequested, this,
            [this](int from, int to, bool* allowed) { *allowed = RecordMover(*m_rows).CanMove(from, to); });
    connect(m_grid, &DataGrid::rowMovePerform, this, &TFraSitePanel::MoveRow);
}

TFraSitePanel::~TFraSitePanel()
{
    // The models speak of the rows; they go first, the grid before its rows.
    m_rowModel.reset();
    // Deleted explicitly while m_rows still exists. Children of this widget, m_rows among them,
    // are deleted later, by the QObject destructor.
    delete m_grid;
}

CellLook TFraSitePanel::Look(Tint tint, bool current)
{
    // Indexed by the value of Tint, so this array must follow the enum's order: White, Green,
    // Yellow, Blue.
    static const TcCellTint::Tint tints[] = {TcCellTint::White, TcCellTint::Green, TcCellTint::Yellow,
                                             TcCellTint::Blue};
    return TcCellTint::Look(tints[static_cast<size_t>(tint)], current);
}

GridColumn TFraSitePanel::ReadColumn(const char* field, const char* title, int width)
{
    GridColumn column;
    column.field = QLatin1String(field);
    // Titles are decoded as UTF-8 so that Cyrillic literals survive. Field names are ASCII.
    column.title = QString::fromUtf8(title);
    column.width = width;
    return column;
}

// Typed amounts hold up to the digits a double keeps.
GridColumn TFraSitePanel::TypedColumn(const char* field, const char* title, int width)
{
    // Built on SumColumn, so typed amounts also get a footer sum. The column is then made editable
    // with a numeric editor capped at kAmountLength characters.
    GridColumn column = SumColumn(field, title, width);
    column.readOnly = false;
    column.editor = EditorKind::Numeric;
    column.maxLength = kAmountLength;
    return column;
}

GridColumn TFraSitePanel::SumColumn(const char* field, const char* title, int width)
{
    GridColumn column = ReadColumn(field, title, width);
    column.footer = FooterKind::Sum;
    return column;
}

GridColumn TFraSitePanel::MoneyColumn(const char* field, const char* title, int width)
{
    GridColumn column = SumColumn(field, title, width);
    column.displayFormat = QStringLiteral("0.00");
    column.footerFormat = QStringLiteral("0.00");
    return column;
}

GridColumn TFraSitePanel::NameColumn(const char* title, int width)
{
    GridColumn column = ReadColumn("name", title, width);
    // The name column keeps its set width instead of fitting its values, and its footer shows a
    // fixed total label.
    column.fitToValues = false;
    column.footer = FooterKind::Static;
    column.footerText = QStringLiteral("СУММА:");
    return column;
}

QList<GridColumn> TFraSitePanel::HiddenColumns(std::initializer_list<const char*> fields)
{
    QList<GridColumn> columns;
    for (const char* field : fields) {
        GridColumn column = ReadColumn(field, "", 0);
        // Apart from being hidden, the column is a read column with an empty title and zero width.
        column.visible = false;
        columns << column;
    }
    return columns;
}

QLineEdit* TFraSitePanel::HeaderField(const QString& objectName, const QString& accessibleName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setReadOnly(true);
    field->setMaxLength(kHeaderTextLength);
    // Each header field reports to eventFilter, where a double click opens the site editor or
    // raises the permit handler.
    field->installEventFilter(this);
    return field;
}

QWidget* TFraSitePanel::CreateHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("pnlHeader"));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);

    m_edtName = HeaderField(QStringLiteral("edtName"), QStringLiteral("Наименование"));
    m_edtName->setToolTip(m_kind.nameHint);
    Colour(m_edtName, kHeaderColor);
    m_edtAddress = HeaderField(QStringLiteral("edtAddress"), QStringLiteral("Адрес"));
    m_edtAddress->setToolTip(QStringLiteral("Адрес фактического местонахождения"));
    Colour(m_edtAddress, kHeaderColor);
    auto* lblName = new QLabel(QStringLiteral("&Наименование:"));
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setBuddy(m_edtName);
    auto* lblAddress = new QLabel(QStringLiteral("Адрес:"));
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setBuddy(m_edtAddress);

    m_btnEditProm = new QToolButton;
    m_btnEditProm->setObjectName(QStringLiteral("btnEditProm"));
    m_btnEditProm->setText(QStringLiteral("..."));
    m_btnEditProm->setAccessibleName(QStringLiteral("Редактировать наименование и адрес"));
    m_btnEditProm->setToolTip(QStringLiteral("Редактировать наименование и адрес"));
    m_btnEditProm->setFocusPolicy(Qt::StrongFocus);
    connect(m_btnEditProm, &QToolButton::clicked, this, &TFraSitePanel::EditSite);

    grid->addWidget(lblName, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    // The edit button spans both the name row and the address row.
    grid->addWidget(m_btnEditProm, 0, 2, 2, 1);
    grid->addWidget(lblAddress, 1, 0);
    grid->addWidget(m_edtAddress, 1, 1);
    for (int line = 0; line < 2; ++line)
        grid->addWidget(CreatePermitLine(line + 1), 2 + line, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return header;
}

QWidget* TFraSitePanel::CreatePermitLine(int number)
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("pnlCert") + Num(number));
    // The line panel and its title also report double clicks. eventFilter acts on them only for
    // the first line.
    line->installEventFilter(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    const QString suffix = Num(number);
    auto* title = new QLabel(QStringLiteral("Разрешение ") + suffix);
    title->setObjectName(QStringLiteral("lblCert") + suffix);
    title->installEventFilter(this);
    if (number == 1)
        m_lblFirstCert = title;
    // Number 1 or 2 maps to index 0 or 1. Each line's fields are date, number and validity period,
    // in the order UpdatePermits fills them.
    auto& fields = m_certFields[static_cast<size_t>(number - 1)];
    fields[0] = HeaderField(QStringLiteral("edtCertDate") + suffix, QStringLiteral("Дата разрешения ") + suffix);
    fields[1] = HeaderField(QStringLiteral("edtCertNumber") + suffix, QStringLiteral("Номер разрешения ") + suffix);
    fields[2] = HeaderField(QStringLiteral("edtCertPeriod") + suffix,
                            QStringLiteral("Срок действия разрешения ") + suffix);
    // Wide enough for a date-shaped text plus 16 pixels.
    fields[0]->setMaximumWidth(fields[0]->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    row->addWidget(title);
    row->addWidget(fields[0]);
    row->addWidget(new QLabel(QStringLiteral("№")));
    row->addWidget(fields[1], 1);
    row->addWidget(new QLabel(QStringLiteral("Срок действия")));
    row->addWidget(fields[2], 2);
    m_certLines[static_cast<size_t>(number - 1)] = line;
    return line;
}

QWidget* TFraSitePanel::CreateToolStrip()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& name, const QString& text, const QString& hint) {
        auto* command = new QToolButton(strip);
        command->setObjectName(name);
        command->setText(text);
        command->setToolTip(hint);
        command->setAccessibleName(hint);
        command->setToolButtonStyle(Qt::ToolButtonTextOnly);
        command->setAutoRaise(true);
        command->setFocusPolicy(Qt::StrongFocus);
        row->addWidget(command);
        return command;
    };
    m_btnAddSubstance = button(QStringLiteral("btnAddSubstance"), QStringLiteral("&Добавить вещество"),
                               QStringLiteral("Добавить вещество"));
    m_btnRemoveSubstance = button(QStringLiteral("btnRemoveSubstance"), QStringLiteral("&Удалить вещество"),
                                  QStringLiteral("Удалить вещество"));
    m_btnActions = button(QStringLiteral("btnActions"), QStringLiteral("Д&ействия..."), QStringLiteral("Действия"));
    // The helper set a tooltip, which is cleared again here. The accessible name stays.
    m_btnActions->setToolTip(QString());
    row->addStretch(1);
    connect(m_btnAddSubstance, &QToolButton::clicked, this, &TFraSitePanel::AddSubstanceClick);
    connect(m_btnRemoveSubstance, &QToolButton::clicked, this, &TFraSitePanel::RemoveSubstanceClick);
    connect(m_btnActions, &QToolButton::clicked, this, &TFraSitePanel::ShowActionsMenu);
    // Disabled until UpdateRemoveButton finds an open set with rows.
    m_btnRemoveSubstance->setEnabled(false);

    m_mnuActions = new QMenu(this);
    m_mnuActions->setObjectName(QStringLiteral("mnuActions"));
    const auto item = [this](const QString& name, const QString& text, void (TFraSitePanel::*slot)()) {
        QAction* action = m_mnuActions->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    item(QStringLiteral("actZeroValues"), QStringLiteral("Обнулить все значения"), &TFraSitePanel::ZeroValues);
    item(QStringLiteral("actRemoveAll"), QStringLiteral("Удалить все вещества"), &TFraSitePanel::RemoveAllSubstances);
    m_mnuActions->addSeparator();
    item(QStringLiteral("actFillByCerts"), QStringLiteral("Заполнить по разрешениям"), &TFraSitePanel::FillFromPermits);
    m_mnuActions->addSeparator();
    // Kept so that Update can enable it once a site is shown and RemoveSite can disable it again.
    m_actRemoveProm = item(QStringLiteral("actRemoveProm"), m_kind.removeSite, &TFraSitePanel::RemoveSite);
    m_actRemoveProm->setEnabled(false);
    return strip;
}

// Right-aligned under the button, one pixel past its right edge.
void TFraSitePanel::ShowActionsMenu()
{
    // Example: with the button's bottom-right at global x 500 and a menu 200 wide, the popup opens
    // at x 301 and its right edge lands at 501.
    const QSize size = m_mnuActions->sizeHint();
    const QPoint bottomRight = m_btnActions->mapToGlobal(QPoint(m_btnActions->width(), m_btnActions->height()));
    m_mnuActions->popup(QPoint(bottomRight.x() + 1 - size.width(), bottomRight.y()));
}

void TFraSitePanel::Initialize()
{
    // Runs its setup only once, on the first call. Later calls return immediately, so columns and
    // callbacks cannot be replaced by calling it again.
    if (m_initialized)
        return;
    m_initialized = true;
    m_rows->SetConnection(nullptr); // the data connection
    m_rows->SetTable(m_kind.table, QStringLiteral("id"));
    // Rows are listed by the ordering field rather than by id.
    m_rows->SetSortField(QStringLiteral("ordering"));
    // BeforePost runs on every post, including the one PostDataIfNeed triggers before each
    // command.
    m_rows->SetBeforePost([this](DataSet& rows) { BeforePost(rows); });
    m_grid->setDataSet(m_rows);
    m_grid->setColumns(Columns());
    m_grid->setRowNumbers(true);
    m_grid->setFooterColor(kFooterColor);
    m_grid->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setCellLook([this](const DataSet& rows, int row, const QString& field, bool current) {
        return CellTint(rows, row, field, current);
    });
    const int passes = m_kind.normalizerPasses;
    // Text entered into the typed amount fields is normalized with the kind's pass count before
    // the grid takes it.
    m_grid->setTextNormalizer(m_kind.amounts,
                              [passes](const QString& text) { return TcDecimalInput::Normalize(text, passes); });
    // The derived hook runs after the columns and data set are attached, so it can install
    // per-field callbacks on the grid.
    PrepareGrid();
    m_permits->Init();
}

void TFraSitePanel::Update(int promId)
{
    // Can be called for each site. Initialize acts only the first time.
    Initialize();
    m_promId = promId;
    // The coefficients are read again on every Update, so a call made after an edit picks up
    // changed values.
    m_factors = TcFactors::Get(promId, TcNodeLevel::Site);
    m_factors->Init();
    m_actRemoveProm->setEnabled(true);
    ApplyRecordMoving();
    // The cache is created on the first call and refreshed for the new site on later calls.
    if (m_cache)
        m_cache->Update(promId);
    else
        m_cache = std::make_unique<TPromplaceCacheModel>(promId);
    // The row model is created once and then pointed at each new site's cache and coefficients.
    if (!m_rowModel)
        m_rowModel = CreateRowModel(m_rows, promId);
    m_rowModel->UpdateCache(m_cache.get(), promId);
    m_rowModel->UpdateFactors(m_factors.get());
    ShowHeader();
    // Loads the rows after the row model has been updated above, because their query string comes
    // from it.
    LoadRows();
    UpdateTray();
    UpdateRemoveButton();
}

void TFraSitePanel::PostDataIfNeed()
{
    // Before Initialize the grid has no data set, so there is nothing to post.
    if (m_initialized)
        m_grid->postIfNeeded();
}

// Empty amounts first, then negative ones, each in the order of the columns.
void TFraSitePanel::BeforePost(DataSet& rows) const
{
    TcTypedAmounts::EmptyToZero(rows, m_kind.amounts);
    // Zeroed negatives are reported to the user against the grid. The row model then recalculates
    // the row; before the first Update it does not exist, and the calculation is skipped.
    TcClearedNegatives::Report(this, *m_grid, TcTypedAmounts::NegativeToZero(rows, m_kind.amounts));
    if (m_rowModel)
        m_rowModel->CalculateRow();
}

void TFraSitePanel::ApplyRecordMoving()
{
    const bool allowed = TcRecordMovingSettings::Allowed();
    m_grid->setRowDragEnabled(allowed);
    // Moves are silent only when moving is allowed at all and the setting asks for silence.
    m_silentMoving = allowed && TcRecordMovingSettings::Silent();
}

void TFraSitePanel::ShowHeader()
{
    // UpdatePermits does nothing before Initialize, so the permit lines stay blank until then.
    UpdatePermits();

    const TcSiteReads::TNameAddress site = TcSiteReads::NameAddress(m_promId);
    m_edtName->setText(site.name);
    m_edtAddress->setText(site.address);
    // Cursor set to 0 so long texts show their beginning.
    m_edtName->setCursorPosition(0);
    m_edtAddress->setCursorPosition(0);
}

void TFraSitePanel::UpdatePermits()
{
    if (!m_initialized)
        return;
    m_permits->Update(m_promId);
    // Two lines of date, number and validity period, in the same order as m_certFields.
    const std::array<std::array<QString, 3>, 2> texts{{
        {m_permits->FirstPermitDate, m_permits->FirstPermitNumber, m_permits->FirstPermitLifetime},
        {m_permits->SecondPermitDate, m_permits->SecondPermitNumber, m_permits->SecondPermitLifetime},
    }};
    for (size_t line = 0; line < texts.size(); ++line) {
        for (size_t field = 0; field < texts[line].size(); ++field) {
            m_certFields[line][field]->setText(texts[line][field]);
            m_certFields[line][field]->setCursorPosition(0);
        }
    }
    // When FirstPermitTinted is set, the first permit's date and number take the model's
    // empty-permit colour. Otherwise the normal base colour is restored, which clears a tint left
    // over from an earlier site.
    const QColor tint = m_permits->FirstPermitTinted ? QColor(QRgb(TPromplacePermitModel::EmptyTintRgb))
                                                     : palette().color(QPalette::Base);
    Colour(m_certFields[0][0], tint);
    Colour(m_certFields[0][1], tint);
    // The second permit line is shown only when the model marks it visible.
    m_certLines[1]->setVisible(m_permits->SecondPermitVisible);
}

void TFraSitePanel::LoadRows()
{
    // Reopens the set with the query string from the row model, so this runs only after Update has
    // created and updated the model.
    TcRowOps::Open(*m_rows, RowModel().GetDataSetString());
}

// A failed operation may leave the set showing what was rolled back.
void TFraSitePanel::ChangeRows(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (...) {
        LoadRows();
        UpdateRemoveButton();
        throw;
    }
}

void TFraSitePanel::UpdateTray()
{
    // The texts come from this site's prom row: period, OKTMO and region go to whatever is
    // connected to the signal.
    const TcTrayTexts texts = TcTrayTexts::OfRow(QStringLiteral("prom"), QStringLiteral("id"), m_promId);
    Q_EMIT OnNeedUpdateTray(texts.period, texts.oktmo, texts.region);
}

void TFraSitePanel::UpdateRemoveButton()
{
    // Enabled only while the set is open and has rows. A closed set, as after RemoveSite, disables
    // the button.
    m_btnRemoveSubstance->setEnabled(m_rows->Active() && !m_rows->IsEmpty());
}

void TFraSitePanel::OnDoubleClick(const QString& field, bool hasRows)
{
    // A double click on an empty grid adds a substance instead.
    if (!hasRows) {
        AddSubstanceClick();
        return;
    }
    // Field names compare case-insensitively. Code or name picks another substance for the row, a
    // factor field asks the owner to change coefficients, and any other field does nothing.
    if (field.compare(QStringLiteral("code"), Qt::CaseInsensitive) == 0
        || field.compare(QStringLiteral("name"), Qt::CaseInsensitive) == 0)
        ChangeSubstanceClick();
    else if (m_kind.factorFields.contains(field, Qt::CaseInsensitive))
        Q_EMIT OnNeedChangeFactors();
}

void TFraSitePanel::AddSubstanceClick()
{
    if (!m_rowModel)
        return;
    // A pending edit is posted before the dialog opens, so BeforePost handles it first.
    PostDataIfNeed();
    const int chosen = ChooseSubstance(-1);
    // A negative result from ChooseSubstance means the user cancelled, and the rows stay
    // untouched.
    if (chosen >= 0) {
        ChangeRows([&] { TcSiteOps::AddSubstance(RowModel(), chosen); });
        m_grid->setFocus();
    }
    UpdateRemoveButton();
}

void TFraSitePanel::ChangeSubstanceClick()
{
    if (!m_rowModel || m_rows->IsEmpty())
        return;
    PostDataIfNeed();
    // The current row's substance is preselected in the dialog.
    const int chosen = ChooseSubstance(m_rows->FieldByName(QStringLiteral("id_substance")).AsInteger());
    if (chosen >= 0)
        ChangeRows([&] { TcSiteOps::ChangeSubstance(RowModel(), chosen); });
    UpdateRemoveButton();
}

void TFraSitePanel::RemoveSubstanceClick()
{
    if (!m_rowModel)
        return;
    PostDataIfNeed();
    if (m_rows->IsEmpty())
        return;
    if (TErMessage::YesNo(QStringLiteral("Удалить вещество?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    ChangeRows([this] { TcRowOps::RemoveCurrent(*m_rows); });
    // A full Update after removal reloads the rows and refreshes the header, tray and buttons.
    Update(m_promId);
}

void TFraSitePanel::ZeroValues()
{
    if (!m_rowModel)
        return;
    PostDataIfNeed();
    if (TErMessage::YesNo(QStringLiteral("Обнулить все значения?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    // Zeroing works on the site by id rather than on the loaded set, so the rows are reloaded
    // through Update afterwards.
    TcSiteOps::ZeroValues(m_promId);
    Update(m_promId);
}

void TFraSitePanel::RemoveAllSubstances()
{
    if (!m_rowModel)
        return;
    PostDataIfNeed();
    if (TErMessage::YesNo(m_kind.removeAllQuestion, this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    // Removes every substance of the site by id, then reloads through Update.
    TcSiteOps::RemoveAllSubstances(m_promId);
    Update(m_promId);
}

void TFraSitePanel::FillFromPermits()
{
    if (!m_rowModel)
        return;
    PostDataIfNeed();
    const TcPermitRowFill fill(m_promId);
    // A non-empty Check text is a reason to stop. A non-empty ReplaceQuestion asks before
    // overwriting, and an empty one proceeds without asking.
    const QString stop = fill.Check();
    if (!stop.isEmpty()) {
        TErMessage::Warning(stop, this);
        return;
    }
    const QString question = fill.ReplaceQuestion();
    if (!question.isEmpty() && TErMessage::YesNo(question, this, TErRisk::Destructive) != TErMessage::mrYes)
        return;

    {
        // The panel stays disabled and the wait window stays up until the block ends, including
        // when the fill throws.
        const TcDisabledScope disabled(this);
        const auto wait = TFrmWait::Show();
        // The rows are added with the site's coefficients and permits as
        // they are now; the header shows the permits too.
        Update(m_promId);
        ChangeRows([this] { TcSiteOps::FillFromPermits(RowModel(), *m_rows); });
    }
    // Runs after the block, once the panel is enabled again.
    UpdateRemoveButton();
    m_grid->setFocus();
}

void TFraSitePanel::RemoveSite()
{
    if (!m_rowModel)
        return;
    PostDataIfNeed();
    if (TErMessage::YesNoWarning(m_kind.removeSiteQuestion, TErMessage::Caption(), this, TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    const int promId = m_promId;
    TcSiteOps::RemoveSite(promId);
    // After the site is removed, the set is closed and the site actions disabled until the next
    // Update. The owner gets the id so it can drop the node.
    m_rows->Close();
    m_actRemoveProm->setEnabled(false);
    UpdateRemoveButton();
    Q_EMIT OnNeedRemovePromNode(promId);
}

void TFraSitePanel::EditSite()
{
    if (!m_rowModel)
        return;
    PostDataIfNeed();
    ExecEditDialog();
    // The owner refreshes the site's node first, then Update reloads the header and rows with any
    // new name or address.
    Q_EMIT OnNeedUpdatePromNode(m_promId);
    Update(m_promId);
}

// The explanation comes before the first move; the settings are read again
// after it, since it may have changed them.
void TFraSitePanel::MoveRow(int from, int to)
{
    if (!m_silentMoving) {
        TFrmRecordMovingModal::ShowOnce(this);
        ApplyRecordMoving();
    }
    // The grid is frozen while the move runs. A failure reloads the rows through ChangeRows.
    ChangeRows([&] {
        const DataGridFreeze freeze(m_grid);
        TcRowOps::Move(*m_rows, from, to);
    });
}

bool TFraSitePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only double clicks are handled. Name or address open the site editor. Any permit field, or
    // the first line's panel or title, raise the permit handler. In those cases the event is
    // consumed.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_edtName || watched == m_edtAddress) {
            EditSite();
            return true;
        }
        for (size_t line = 0; line < m_certFields.size(); ++line) {
            const auto& fields = m_certFields[line];
            const bool field = std::find(fields.begin(), fields.end(), watched) != fields.end();
            // On the second line only the fields react; its panel and title do not.
            const bool firstLine = line == 0 && (watched == m_certLines[0] || watched == m_lblFirstCert);
            if (field || firstLine) {
                RaisePermits();
                return true;
            }
        }
    }
    // All other events go to the base filter.
    return QWidget::eventFilter(watched, event);
}
