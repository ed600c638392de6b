/*
 * Shows and edits one object's waste section: a read-only header with the object's name, address,
 * registration number and two permit rows, a tool bar with an actions menu, and a DataGrid bound
 * to the rows that TcWasteRows holds. Update(promId) drives the display: it initializes once,
 * opens the rows, fills the header, binds the grid and refreshes the tray. Each command confirms
 * with TErMessage, calls TcWasteOps and then calls Update again to reread the rows. The cell hooks
 * in AttachRules and CellColor share the same rules, so green cells are the editable ones.
 * Double-clicks on header fields reach eventFilter, which opens the object or permit editing.
 */
#include "views/waste/TFraWastePanel.h"

#include "base/TcDecimalInput.h"
#include "base/log/TErMessage.h"
#include "calc/rows/TWasteModel.h"
#include "calc/rows/TcWasteClass.h"
#include "calc/rows/TcWastePlaceFactor.h"
#include "calc/rows/TcWasteSplit.h"
#include "catalog/TFrmWasteData.h"
#include "ops/waste/TcWasteOps.h"
#include "ops/waste/TcWasteReads.h"
#include "ops/waste/TcWasteRows.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridFreeze.h"
#include "platform/widgets/TFrmRecordMovingModal.h"
#include "platform/widgets/TFrmWait.h"
#include "platform/widgets/TcDisabledScope.h"
#include "storage/TcRecordMovingSettings.h"
#include "views/TcCellTint.h"
#include "views/TcClearedNegatives.h"
#include "views/TcTrayTexts.h"
#include "views/waste/TFrmEditWaste.h"
#include "views/waste/TFrmWasteCascadeCalc.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Each tint comes in two shades: the plain one and the one for the grid's current position.
// CellColor picks between them with its current flag.
const QColor kWhite = TcCellTint::Color(TcCellTint::White);
const QColor kWhiteCurrent = TcCellTint::Color(TcCellTint::White, true);
const QColor kBlue = TcCellTint::Color(TcCellTint::Blue);
const QColor kBlueCurrent = TcCellTint::Color(TcCellTint::Blue, true);
const QColor kYellow = TcCellTint::Color(TcCellTint::Yellow);
const QColor kYellowCurrent = TcCellTint::Color(TcCellTint::Yellow, true);
const QColor kGreen = TcCellTint::Color(TcCellTint::Green);
const QColor kGreenCurrent = TcCellTint::Color(TcCellTint::Green, true);
const QColor kOrange = TcCellTint::Color(TcCellTint::Orange);
const QColor kOrangeCurrent = TcCellTint::Color(TcCellTint::Orange, true);

// These are the columns whose typed text is normalized as decimal input. They are the model's
// typed amounts plus column 18.
const QStringList kTyped = TWasteModel::TypedAmounts() + QStringList{"mass"};
// Amount columns painted white. "lim" is left out because its colour depends on the small-business
// flag. "fact_overlim" is listed here, but CellColor checks it for orange before it reaches this
// list.
const QStringList kWhiteFields{"fact_lim",  "fact_overlim", "traff_formed",  "traff_import", "traff_used",
                               "traff_del", "traff_export", "traff_export1", "mass"};
// Columns painted yellow. The user changes these through dialogs rather than by typing.
const QStringList kYellowFields{"name", "fkko", "factor_ecol", "addit_factor2"};

// Shown when "lim" is double-clicked for a small business, because setCellEditable then refuses
// edits to that column.
const char* const kSmallBusinessLimit =
    "Для субъектов малого и среднего предпринимательства значения лимитов по всем отходам (столбец 6) "
    "автоматически устанавливаются равными массам размещения соответствующих отходов в отчетном периоде "
    "(столбец 15).\n\rОтключить признак малого и среднего предпринимательства можно в разделе «Данные по "
    "организации».";
// Shown by OpenPermits in place of the signal that would open permit editing.
const char* const kSmallBusinessPermits =
    "Для субъектов малого и среднего бизнеса лимит устанавливается равным объему выброса за расчетный период "
    "автоматически.\n\r\n\rОтключить признак малого и среднего бизнеса можно на уровне \"Данные по организации\"";

// Catalogue names run to hundreds of characters; the cell's hint shows them whole.
constexpr int kNameMaxWidth = 300;

// Editable columns get a numeric editor and read-only ones get none. The footer is empty unless a
// kind is given.
GridColumn Column(const QString& field, const QString& title, int width, bool editable = false,
                  FooterKind footer = FooterKind::None)
{
    GridColumn column;
    column.field = field;
    column.title = title;
    column.width = width;
    column.readOnly = !editable;
    column.editor = editable ? EditorKind::Numeric : EditorKind::None;
    column.footer = footer;
    return column;
}

// Sets only the field name and visibility. Every other property keeps GridColumn's defaults.
GridColumn Hidden(const QString& field)
{
    GridColumn column;
    column.field = field;
    column.visible = false;
    return column;
}

// Payment columns: read-only, 60 wide, with a summed footer. The cell and the footer both use two
// decimals, so 12.5 shows as 12.50.
GridColumn Money(const QString& field, const QString& title)
{
    GridColumn column = Column(field, title, 60, false, FooterKind::Sum);
    column.displayFormat = QStringLiteral("0.00");
    column.footerFormat = QStringLiteral("0.00");
    return column;
}

// Starts from an editable column and swaps its numeric editor for a list of fixed choices.
GridColumn PickList(const QString& field, const QString& title, int width, const QStringList& items)
{
    GridColumn column = Column(field, title, width, true);
    column.editor = EditorKind::PickList;
    column.pickList = items;
    return column;
}

// The object name is built from Latin-1, so the names passed in must be plain ASCII.
QLineEdit* HeaderField(QWidget* parent, const char* name, const QString& accessible)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setAccessibleName(accessible);
    return field;
}

// Changes only the Base role, which is the background of a line edit's text area. The rest of the
// widget's palette is kept.
void Paint(QWidget* field, const QColor& color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, color);
    field->setPalette(palette);
}

// Only one identifier is filled: customId for a custom waste, otherwise the catalogue code. The
// other keeps its default.
TcWasteOps::TKind Chosen(const TFrmWasteData& dialog)
{
    TcWasteOps::TKind kind;
    kind.isCustom = dialog.IsCustomFKKO();
    if (kind.isCustom)
        kind.customId = dialog.SelectedCustom();
    else
        kind.fkko = dialog.SelectedFkko();
    return kind;
}
}

// Every Create* method appends to this vertical layout, so the call order sets the vertical order:
// caption, header, tool bar, grid.
TFraWastePanel::TFraWastePanel(QWidget* parent) : QWidget(parent), m_waste(std::make_unique<TcWasteRows>())
{
    setObjectName(QStringLiteral("WastePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    lblCaption = new QLabel(QStringLiteral("Раздел 4. Размещение отходов производства и потребления"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    lblCaption->setFont(bold);
    layout->addWidget(lblCaption);
    // CreateHeader, CreateToolBar and CreateGrid cast layout() to QVBoxLayout, so they need the
    // layout created just above.
    CreateHeader();
    CreateToolBar();
    CreateGrid();
    m_permits.Init();
}

// Frees the shared cascade-results window that CascadeRecount obtains through GetInstance.
TFraWastePanel::~TFraWastePanel()
{
    TFrmWasteCascadeCalc::FreeInstance();
}

// The orange that CellColor gives "fact_overlim" when OverLimitShort holds. It is public so other
// code can use the same shade.
const QColor& TFraWastePanel::OverLimitColor(bool current)
{
    return current ? kOrangeCurrent : kOrange;
}

bool TFraWastePanel::OverLimitShort(const QVariant& factOverlim, const QVariant& placed, const QVariant& lim)
{
    return TcWasteSplit::AboveShort(factOverlim.toDouble(), placed.toDouble(), lim.toDouble());
}

// --- widgets ---------------------------------------------------------------

void TFraWastePanel::CreateHeader()
{
    // Header panel. UpdateCollapseState hides or shows it as one unit.
    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto* grid = new QGridLayout(pnlHeader);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    edtName = HeaderField(pnlHeader, "edtName", QStringLiteral("Наименование"));
    edtName->setToolTip(QStringLiteral("Наименование объекта негативного воздействия"));
    edtAddress = HeaderField(pnlHeader, "edtAddress", QStringLiteral("Адрес"));
    edtAddress->setToolTip(QStringLiteral("Адрес фактического местонахождения"));
    edtRegNum = HeaderField(pnlHeader, "edtRegNum", QStringLiteral("Регистрационный номер"));
    // The three object fields share the yellow background. They are filtered so that a
    // double-click on any of them reaches eventFilter and opens OpenEdit.
    for (QLineEdit* field : {edtName, edtAddress, edtRegNum}) {
        Paint(field, kYellow);
        field->installEventFilter(this);
    }
    btnEdit = new QToolButton(pnlHeader);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setText(QStringLiteral("..."));
    btnEdit->setAccessibleName(QStringLiteral("Изменить объект НВ"));
    btnEdit->setToolTip(QStringLiteral("Изменить объект НВ"));
    connect(btnEdit, &QToolButton::clicked, this, &TFraWastePanel::OpenEdit);

    grid->addWidget(new QLabel(QStringLiteral("Наименование:"), pnlHeader), 0, 0);
    grid->addWidget(edtName, 0, 1);
    // The edit button spans the name and address rows, at grid rows 0 and 1.
    grid->addWidget(btnEdit, 0, 2, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Адрес:"), pnlHeader), 1, 0);
    grid->addWidget(edtAddress, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Регистрационный номер (в случае присвоения) :"), pnlHeader), 2, 0);
    grid->addWidget(edtRegNum, 2, 1);
    // Both limit rows span all three columns. The second row's visibility is also decided in
    // UpdateCollapseState.
    pnlLimit1 = CreateLimitRow(1, &edtLimit1Date, &edtLimit1Number, &edtLimit1Lifetime);
    pnlLimit2 = CreateLimitRow(2, &edtLimit2Date, &edtLimit2Number, &edtLimit2Lifetime);
    grid->addWidget(pnlLimit1, 3, 0, 1, 3);
    grid->addWidget(pnlLimit2, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // Relies on the constructor having installed a QVBoxLayout before this call.
    static_cast<QVBoxLayout*>(layout())->addWidget(pnlHeader);
}

// Builds one permit row and returns the three fields through the out-pointers. For number 2 the
// objects are named "pnlLimit2", "edtLimit2Date", "edtLimit2Number" and "edtLimit2Lifetime", and
// the captions start with "Лимит 2".
QWidget* TFraWastePanel::CreateLimitRow(int number, QLineEdit** date, QLineEdit** numberField, QLineEdit** lifetime)
{
    auto* row = new QWidget(pnlHeader);
    row->setObjectName(QStringLiteral("pnlLimit") + QString::number(number));
    // The row itself is filtered so that double-clicks on it reach eventFilter.
    row->installEventFilter(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString prefix = QStringLiteral("edtLimit") + QString::number(number);
    const QString caption = QStringLiteral("Лимит ") + QString::number(number);
    *date = HeaderField(row, (prefix + QStringLiteral("Date")).toLatin1().constData(),
                        caption + QStringLiteral(": дата"));
    *numberField = HeaderField(row, (prefix + QStringLiteral("Number")).toLatin1().constData(),
                               caption + QStringLiteral(": №"));
    *lifetime = HeaderField(row, (prefix + QStringLiteral("Lifetime")).toLatin1().constData(),
                            caption + QStringLiteral(": срок действия"));
    (*date)->setMaximumWidth(110);
    (*numberField)->setMaximumWidth(200);
    // The fields are filtered too. eventFilter recognizes them by their parent being one of the
    // limit rows.
    for (QLineEdit* field : {*date, *numberField, *lifetime})
        field->installEventFilter(this);
    layout->addWidget(new QLabel(caption, row));
    layout->addWidget(*date);
    layout->addWidget(new QLabel(QStringLiteral("№"), row));
    layout->addWidget(*numberField);
    layout->addWidget(new QLabel(QStringLiteral("Срок действия"), row));
    // The lifetime field takes the spare width. Date and number are capped at 110 and 200 pixels.
    layout->addWidget(*lifetime, 1);
    return row;
}

void TFraWastePanel::CreateToolBar()
{
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    // Makes an auto-raised button with its icon beside the text. The same text serves as the
    // tooltip, and each button is appended to the bar in call order.
    const auto button = [this, bar](const QString& text, const char* name, QStyle::StandardPixmap icon) {
        auto* tool = new QToolButton(this);
        tool->setObjectName(QString::fromLatin1(name));
        tool->setText(text);
        tool->setToolTip(text);
        tool->setIcon(style()->standardIcon(icon));
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setAutoRaise(true);
        bar->addWidget(tool);
        return tool;
    };
    btnAddSubstance = button(QStringLiteral("Добавить отход"), "btnAddSubstance", QStyle::SP_FileIcon);
    connect(btnAddSubstance, &QToolButton::clicked, this, &TFraWastePanel::AddSubstance);
    btnRemoveSubstance = button(QStringLiteral("Удалить отход"), "btnRemoveSubstance", QStyle::SP_TrashIcon);
    connect(btnRemoveSubstance, &QToolButton::clicked, this, &TFraWastePanel::RemoveSubstance);
    btnCollapse = button(QStringLiteral("Свернуть панель"), "btnCollapse", QStyle::SP_TitleBarShadeButton);
    // A click toggles the state. Other callers pass false and only reapply the current state.
    connect(btnCollapse, &QToolButton::clicked, this, [this] { UpdateCollapseState(true); });
    btnActions = button(QStringLiteral("Действия..."), "btnActions", QStyle::SP_FileDialogDetailedView);
    // The menu is not attached with setMenu. It is parented to the button and popped up by hand
    // below, so it can be aligned to the right.
    m_actionsMenu = new QMenu(btnActions);
    m_actionsMenu->setObjectName(QStringLiteral("mnuActions"));
    // Adds a named menu entry wired to a no-argument member slot.
    const auto action = [this](const QString& text, const char* name, void (TFraWastePanel::*slot)()) {
        QAction* item = m_actionsMenu->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, slot);
        return item;
    };
    // "actZero" and "actRemoveAll" come first, then the computations, then the object removal,
    // each group split by a separator.
    actZero = action(QStringLiteral("Обнулить все значения"), "actZero", &TFraWastePanel::ZeroValues);
    actRemoveAll = action(QStringLiteral("Удалить все отходы"), "actRemoveAll", &TFraWastePanel::RemoveAllSubstances);
    m_actionsMenu->addSeparator();
    actLimitsByFact = action(QStringLiteral("Пересчитать уст. лимиты [6] по факту"), "actLimitsByFact",
                             &TFraWastePanel::LimitsByFact);
    actFillByLimits = action(QStringLiteral("Заполнить по лимитам"), "actFillByLimits", &TFraWastePanel::FillByLimits);
    actCascade = action(QStringLiteral("Рассчитать 7 и 8 столбцы"), "actCascade", &TFraWastePanel::CascadeRecount);
    m_actionsMenu->addSeparator();
    actRemoveProm = action(QStringLiteral("Удалить объект НВ"), "actRemoveProm", &TFraWastePanel::RemoveProm);
    connect(btnActions, &QToolButton::clicked, this, [this] {
        // Right-aligned under the button, one pixel past its right edge.
        const QSize size = m_actionsMenu->sizeHint();
        // Example: a button 100 wide whose left edge is at global x 500 gives a corner at x 601. A
        // menu 250 wide then opens at x 351 and ends at 601.
        const QPoint corner = btnActions->mapToGlobal(QPoint(btnActions->width() + 1, btnActions->height()));
        m_actionsMenu->popup(QPoint(corner.x() - size.width(), corner.y()));
    });
    bar->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void TFraWastePanel::CreateGrid()
{
    // DataGrid bound later, in Update, to the rows of m_waste. The footer uses the read-only blue.
    wasteGrid = new DataGrid(this);
    wasteGrid->setObjectName(QStringLiteral("wasteGrid"));
    wasteGrid->setAccessibleGridName(QStringLiteral("Отходы объекта НВ"));
    wasteGrid->setRowNumbers(true);
    wasteGrid->view()->setCornerButtonEnabled(false);
    wasteGrid->setFooterColor(kBlue);
    connect(wasteGrid, &DataGrid::cellDoubleClicked, this, &TFraWastePanel::OnDoubleClick);
    // Dropping a row back onto its own position is refused. Any other move is allowed and then
    // carried out by OnMoveRows.
    connect(wasteGrid, &DataGrid::rowMoveRequested, this,
            [](int from, int to, bool* allowed) { *allowed = from != to; });
    connect(wasteGrid, &DataGrid::rowMovePerform, this, &TFraWastePanel::OnMoveRows);
    static_cast<QVBoxLayout*>(layout())->addWidget(wasteGrid, 1);
}

// Runs only once, and Update calls it on every show. It installs the callback that reports
// negatives cleared by the rows, builds the columns, attaches the cell rules and starts expanded.
void TFraWastePanel::Initialize()
{
    if (m_initialized)
        return;
    m_initialized = true;
    m_waste->SetCleared([this](const QStringList& fields) { TcClearedNegatives::Report(this, *wasteGrid, fields); });
    BuildColumns();
    AttachRules();
    m_collapsed = false;
    UpdateCollapseState(false);
}

// Column titles use '|' to separate their parts. The last part is the report's column number,
// which is the number the menus and messages cite, as in "столбец 6".
void TFraWastePanel::BuildColumns()
{
    QList<GridColumn> columns;
    columns << Hidden(QStringLiteral("id"));
    GridColumn name = Column(QStringLiteral("name"), QStringLiteral("Наим-е отхода|2"), 125, false, FooterKind::Static);
    // Static footer text for the name column, labelling the sums in the amount columns to its
    // right.
    name.footerText = QStringLiteral("СУММА:");
    columns << name << Column(QStringLiteral("fkko"), QStringLiteral("Код по ФККО|3"), 75)
            << Column(QStringLiteral("unit_measure"), QStringLiteral("Ед. изм-я|4"), 40)
            << PickList(QStringLiteral("class_danger"), QStringLiteral("Класс. опас. для окруж. среды|5"), 40,
                        {"1", "2", "3", "4", "5"})
            << PickList(QStringLiteral("danger_type"), QStringLiteral("Вид промышленности|5\""), 100,
                        TWasteModel::DangerTypes());
    // Adds an editable numeric column with a summed footer, 60 wide unless told otherwise. Titles
    // built as QString are passed through toUtf8().constData(). The temporary lives until the end
    // of the full expression, so it outlives the call.
    const auto amount = [&columns](const char* field, const char* title, int width = 60) {
        columns << Column(QString::fromLatin1(field), QString::fromUtf8(title), width, true, FooterKind::Sum);
    };
    amount("lim", "Устан. лимит на размещение отходов|6");
    amount("fact_lim", "Факт. масса отходов, кот. размещ. собств. с нач. года нараст-щим итогом в пред. уст. "
                       "лимита|7");
    amount("fact_overlim", "Факт. масса отходов, кот. размещ. собств. с нач. года нараст-щим итогом сверх устан. "
                           "лимита|8");
    const QString movement = QStringLiteral("Движение отходов, образованных в отчетном периоде|");
    amount("traff_formed", (movement + "образ-сь за отч. период в собств. произв-ве|9").toUtf8().constData(), 50);
    amount("traff_import", (movement
                            + "поступл. отходов из др. орг-ций, в т.ч. с переходом права собств-ти в отч. "
                              "периоде|10")
                               .toUtf8()
                               .constData());
    amount("traff_used",
           (movement + "использ. (утил-но) в отч. периоде, в т.ч. с привл-ем спец. орг-ций|11").toUtf8().constData());
    amount("traff_del",
           (movement + "обезвр-но в отч. периоде, в т.ч. с привл-ем спец. орг-ий|12").toUtf8().constData());
    amount("traff_export", (movement + "передано др. орг-ям с переходом права собств-ти|13").toUtf8().constData());
    amount("traff_export1", (movement
                             + "передано др. орг-ям для разм-я (при наличии договора о конеч. размещении "
                               "отходов)|14")
                                .toUtf8()
                                .constData());
    // Columns 15–17 are read-only, so the rows recompute them from the typed amounts.
    columns << Column(QStringLiteral("placed"), QStringLiteral("Размещено в отчетном периоде|15"), 60, false,
                      FooterKind::Sum)
            << Column(QStringLiteral("incl_lim"), QStringLiteral("В том числе:|в пред. устан. лимита|16"), 60, false,
                      FooterKind::Sum)
            << Column(QStringLiteral("incl_overlim"), QStringLiteral("В том числе:|сверх устан. лимита|17"), 60, false,
                      FooterKind::Sum);
    // Column 18 is typed too. Its field is appended to kTyped, so the same input normalization
    // applies.
    amount("mass", "Масса отх-в, кот. были факт. исп-ны (утил-ны) в теч. 3 л. с момента размещения в собств. "
                   "произв. или перед-х для исп-я|18");
    // Coefficients 19–23 are read-only. Only the place coefficient in column 24 is chosen, between
    // "1" and the low factor's text.
    columns << Column(QStringLiteral("norm_pay"), QStringLiteral("Норм-в платы за размеще-ние отходов|19"), 60)
            << Column(QStringLiteral("factor_norm_pay"),
                      QStringLiteral("Коэф. к норм-ву платы за размещение отходов в пред. устан. лимита|20"), 60)
            << Column(QStringLiteral("factor_ecol"), QStringLiteral("Коэф. экол. знач.|21"), 60)
            << Column(QStringLiteral("addit_factor2"), QStringLiteral("Доп. коэф. 2|22"), 60)
            << Column(QStringLiteral("factor_infl"), QStringLiteral("Коэф., учит. инфл.|23"), 60)
            << PickList(QStringLiteral("factor_place"), QStringLiteral("Коэф. места расп. объекта разм. отходов|24"),
                        60, {QStringLiteral("1"), TcWastePlaceFactor::LowText()})
            << Money(QStringLiteral("total_lim"),
                     QStringLiteral("Сумма платы: за разм. отходов|в пред. устан. лимита|25"))
            << Money(QStringLiteral("total_over_lim"),
                     QStringLiteral("Сумма платы: за разм. отходов|сверх устан. лимита|26"))
            << Money(QStringLiteral("total"), QStringLiteral("Сумма платы, всего:|27"));
    // Keys and ordering travel with each row but are never shown.
    for (const char* field : {"year_v", "id_prom", "id_type", "id_obj", "id_quarter", "id_year", "id_org",
                              "id_custom_fkko", "is_custom", "ordering"})
        columns << Hidden(QString::fromLatin1(field));
    wasteGrid->setColumns(columns);
}

void TFraWastePanel::AttachRules()
{
    // Typed amount text is normalized before it is stored.
    wasteGrid->setTextNormalizer(
        kTyped, [](const QString& text) { return TcDecimalInput::Normalize(text, TcDecimalInput::OtherPasses); });
    // Only three columns get special rules: the class follows ClassEditable, the industry kind
    // needs a class that has industries, and "lim" is closed to small businesses. Every other
    // field answers true here.
    wasteGrid->setCellEditable([this](const DataSet& rows, int row, const QString& field) {
        if (field == QLatin1String("class_danger"))
            return ClassEditable(rows, row);
        if (field == QLatin1String("danger_type"))
            return TcWasteClass::HasIndustry(
                rows.Value(row, rows.FieldIndex(QStringLiteral("class_danger"))).toString());
        if (field == QLatin1String("lim"))
            return !SmallBusiness();
        return true;
    });
    // Acceptance hooks may rewrite the value before it is stored. Returning false rejects the
    // entry.
    wasteGrid->setValueTaken(QStringLiteral("class_danger"),
                             [this](DataSet& rows, QVariant& value) { return TakeClass(rows, value); });
    wasteGrid->setValueTaken(QStringLiteral("danger_type"),
                             [this](DataSet& rows, QVariant& value) { return TakeDangerType(rows, value); });
    wasteGrid->setValueTaken(QStringLiteral("factor_place"),
                             [this](DataSet& rows, QVariant& value) { return TakeFactorPlace(rows, value); });
    // Only the background is set. It comes from CellColor for every cell.
    wasteGrid->setCellLook([this](const DataSet& rows, int row, const QString& field, bool current) {
        CellLook look;
        look.background = CellColor(rows, row, field, current);
        return look;
    });
}

// --- rules of the cells ----------------------------------------------------

bool TFraWastePanel::ClassEditable(const DataSet& rows, int row) const
{
    // Reads the row's custom flag, code and current class. TcWasteClass decides from these whether
    // the class may be changed.
    const auto value = [&rows, row](const char* field) { return rows.Value(row, rows.FieldIndex(field)); };
    return TcWasteClass::Editable(value("is_custom").toBool(), value("fkko").toString(),
                                  value("class_danger").toString());
}

// Three outcomes. A class fixed by the catalogue code replaces the entry and is stored with a
// warning. A valid class is stored as normalized. Anything else is rejected with a warning.
bool TFraWastePanel::TakeClass(DataSet& rows, QVariant& value)
{
    const TcWasteClass::TTaken taken = TcWasteClass::Take(rows.FieldByName(QStringLiteral("is_custom")).AsBoolean(),
                                                          rows.FieldByName(QStringLiteral("fkko")).AsString(),
                                                          value.toString());
    switch (taken.verdict) {
    case TcWasteClass::TVerdict::FixedByCode:
        value = taken.value;
        TErMessage::Warning(QStringLiteral("Для выбранного отхода нельзя изменить класс опасности"), this);
        return true;
    case TcWasteClass::TVerdict::Taken:
        value = taken.value;
        return true;
    default:
        TErMessage::Warning(QStringLiteral("Введенное Вами значение класса опасности некорректно"), this);
        return false;
    }
}

// A class without industries clears the entry and stores the empty value with a warning. A valid
// kind is stored unchanged, and any other entry is rejected.
bool TFraWastePanel::TakeDangerType(DataSet& rows, QVariant& value)
{
    switch (TcWasteClass::TakeIndustry(rows.FieldByName(QStringLiteral("class_danger")).AsString(), value.toString())) {
    case TcWasteClass::TVerdict::Cleared:
        value = QString();
        TErMessage::Warning(QStringLiteral("Для выбранного класса опасности нельзя указать вид промышленности"), this);
        return true;
    case TcWasteClass::TVerdict::Taken:
        return true;
    default:
        TErMessage::Warning(QStringLiteral("Введенное Вами значение вида промышленности некорректно"), this);
        return false;
    }
}

// The pick-list text is parsed to a number, and that number, not the text, is stored. An
// unparsable entry is rejected.
bool TFraWastePanel::TakeFactorPlace(DataSet& /*rows*/, QVariant& value)
{
    const std::optional<double> factor = TcWastePlaceFactor::Parse(value.toString());
    if (!factor) {
        TErMessage::Warning(QStringLiteral("Введенный Вами коэффициент недопустим."), this);
        return false;
    }
    value = *factor;
    return true;
}

// The order of checks matters. The orange over-limit test runs before the white list, so it
// overrides white for "fact_overlim". The class, industry kind and "lim" are green exactly when
// setCellEditable lets them be edited, and blue otherwise. Anything unlisted is blue.
QColor TFraWastePanel::CellColor(const DataSet& rows, int row, const QString& field, bool current) const
{
    const auto pick = [current](const QColor& normal, const QColor& now) { return current ? now : normal; };
    const QColor blue = pick(kBlue, kBlueCurrent);
    const QColor green = pick(kGreen, kGreenCurrent);
    if (field == QLatin1String("fact_overlim")
        && OverLimitShort(rows.Value(row, rows.FieldIndex(QStringLiteral("fact_overlim"))),
                          rows.Value(row, rows.FieldIndex(QStringLiteral("placed"))),
                          rows.Value(row, rows.FieldIndex(QStringLiteral("lim")))))
        return OverLimitColor(current);
    if (kWhiteFields.contains(field))
        return pick(kWhite, kWhiteCurrent);
    if (kYellowFields.contains(field))
        return pick(kYellow, kYellowCurrent);
    if (field == QLatin1String("factor_place"))
        return green;
    if (field == QLatin1String("class_danger"))
        return ClassEditable(rows, row) ? green : blue;
    if (field == QLatin1String("danger_type"))
        return TcWasteClass::HasIndustry(rows.Value(row, rows.FieldIndex(QStringLiteral("class_danger"))).toString())
                   ? green
                   : blue;
    if (field == QLatin1String("lim"))
        return SmallBusiness() ? blue : green;
    return blue;
}

// --- showing ---------------------------------------------------------------

DataSet& TFraWastePanel::Rows() const
{
    // The rows belong to m_waste. The grid binds to this same object.
    return m_waste->Rows();
}

bool TFraWastePanel::HasRows() const
{
    // A closed dataset counts as having no rows, which keeps the empty check off closed data.
    return Rows().Active() && !Rows().IsEmpty();
}

bool TFraWastePanel::SmallBusiness() const
{
    return m_waste->SmallBusiness();
}

// Order matters: the moving settings are applied and the rows opened before the grid is bound. The
// name width is capped after binding. The business-size state is applied last, so the actions and
// colours match the opened object.
void TFraWastePanel::Update(int promId)
{
    Initialize();
    m_promId = promId;
    // Undoes the disabling done by RemoveProm once an object is shown again.
    actRemoveProm->setEnabled(true);
    ApplyRecordMoving();
    m_waste->Open(promId);
    ShowHeader();
    // The grid is rebound only when it holds some other dataset. Repeated updates on the same rows
    // skip the rebinding.
    if (wasteGrid->dataSet() != &Rows())
        wasteGrid->setDataSet(&Rows());
    LimitNameWidth();
    ApplyBusinessSize();
    RaiseTray();
    UpdateRemoveButton();
}

void TFraWastePanel::ShowHeader()
{
    // Limits are read first, so the collapse state below uses this object's second-permit
    // visibility.
    ShowLimits();
    const TcWasteObject object = TcWasteReads::Object(m_promId);
    edtName->setText(object.name);
    edtAddress->setText(object.address);
    edtRegNum->setText(object.regnv);
    UpdateCollapseState(false);
}

void TFraWastePanel::UpdatePermits()
{
    // Does nothing before Initialize or while the object id is negative.
    if (!m_initialized || m_promId < 0)
        return;
    ShowLimits();
    UpdateCollapseState(false);
}

void TFraWastePanel::ShowLimits()
{
    m_permits.Update(m_promId);
    edtLimit1Date->setText(m_permits.FirstPermitDate);
    edtLimit1Number->setText(m_permits.FirstPermitNumber);
    edtLimit1Lifetime->setText(m_permits.FirstPermitLifetime);
    edtLimit2Date->setText(m_permits.SecondPermitDate);
    edtLimit2Number->setText(m_permits.SecondPermitNumber);
    edtLimit2Lifetime->setText(m_permits.SecondPermitLifetime);
    // The first permit's date and number get the model's empty tint when the permit model flags
    // them. All other permit fields stay yellow.
    const QColor tint = m_permits.FirstPermitTinted ? QColor(QRgb(TPromplacePermitModel::EmptyTintRgb)) : kYellow;
    for (QLineEdit* field : {edtLimit1Date, edtLimit1Number})
        Paint(field, tint);
    for (QLineEdit* field : {edtLimit1Lifetime, edtLimit2Date, edtLimit2Number, edtLimit2Lifetime})
        Paint(field, kYellow);
}

void TFraWastePanel::UpdateCollapseState(bool toggle)
{
    // A toggle first posts any pending grid edit and then flips the state. A call with false only
    // reapplies the current state to the widgets.
    if (toggle) {
        PostDataIfNeed();
        m_collapsed = !m_collapsed;
    }
    pnlHeader->setVisible(!m_collapsed);
    // The second limit row shows only while expanded and while the permits mark it visible.
    pnlLimit2->setVisible(!m_collapsed && m_permits.SecondPermitVisible);
    btnCollapse->setText(m_collapsed ? QStringLiteral("Развернуть панель") : QStringLiteral("Свернуть панель"));
    btnCollapse->setIcon(
        style()->standardIcon(m_collapsed ? QStyle::SP_TitleBarUnshadeButton : QStyle::SP_TitleBarShadeButton));
}

void TFraWastePanel::ApplyBusinessSize()
{
    const bool small = SmallBusiness();
    // Exactly one of the two limit actions is enabled, chosen by the small-business flag.
    actFillByLimits->setEnabled(!small);
    actLimitsByFact->setEnabled(small);
    // Repainted because the colour of "lim" depends on the same flag.
    wasteGrid->view()->viewport()->update();
}

void TFraWastePanel::ApplyRecordMoving()
{
    const bool allowed = TcRecordMovingSettings::Allowed();
    wasteGrid->setRowDragEnabled(allowed);
    // Silent moving applies only when moving is allowed at all.
    m_silentMoving = allowed && TcRecordMovingSettings::Silent();
}

void TFraWastePanel::RaiseTray()
{
    const TcTrayTexts texts = TcTrayTexts::OfRow(QStringLiteral("prom"), QStringLiteral("id"), m_promId);
    // Tray texts are looked up from the "prom" row whose "id" is the current object.
    Q_EMIT OnNeedUpdateTray(texts.period, texts.oktmo, texts.region);
}

void TFraWastePanel::LimitNameWidth()
{
    // Only shrinks: a name column 480 wide drops to 300, while one 200 wide stays as it is.
    if (wasteGrid->columnWidth(QStringLiteral("name")) > kNameMaxWidth)
        wasteGrid->setColumnWidth(QStringLiteral("name"), kNameMaxWidth);
}

void TFraWastePanel::UpdateRemoveButton()
{
    btnRemoveSubstance->setEnabled(HasRows());
}

void TFraWastePanel::PostDataIfNeed()
{
    // Only an open dataset can hold a pending edit.
    if (Rows().Active())
        wasteGrid->postIfNeeded();
}

// --- commands --------------------------------------------------------------

void TFraWastePanel::OnDoubleClick(const QString& field, bool hasRows)
{
    // A double-click on an empty grid always adds a waste, whatever column was clicked.
    if (!hasRows) {
        AddSubstance();
        return;
    }
    // Name and code open the waste catalogue, the two coefficients ask for coefficient editing,
    // and "lim" explains the small-business rule. Other columns do nothing.
    if (field == QLatin1String("name") || field == QLatin1String("fkko"))
        EditSubstance();
    else if (field == QLatin1String("factor_ecol") || field == QLatin1String("addit_factor2"))
        OpenFactors();
    else if (field == QLatin1String("lim") && SmallBusiness())
        TErMessage::Info(QString::fromUtf8(kSmallBusinessLimit), this);
}

// With change set, the current row takes the chosen waste; otherwise a new row is added. The
// dialog may ask for a full reread even when it was cancelled. Focus returns to the grid only
// after a choice.
void TFraWastePanel::ChooseWaste(bool change)
{
    TFrmWasteData dialog(this);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (chosen) {
        if (change)
            TcWasteOps::ChangeWaste(*m_waste, Chosen(dialog));
        else
            TcWasteOps::AddWaste(*m_waste, Chosen(dialog));
    }
    if (dialog.ForceUpdate())
        Update(m_promId);
    LimitNameWidth();
    UpdateRemoveButton();
    if (chosen)
        wasteGrid->setFocus();
}

void TFraWastePanel::AddSubstance()
{
    PostDataIfNeed();
    ChooseWaste(false);
}

void TFraWastePanel::EditSubstance()
{
    // Editing needs a current row, so an empty grid is ignored.
    if (!HasRows())
        return;
    ChooseWaste(true);
}

void TFraWastePanel::RemoveSubstance()
{
    // The pending edit is posted first, so the emptiness check and the removal see stored rows.
    PostDataIfNeed();
    if (!HasRows())
        return;
    if (TErMessage::YesNo(QStringLiteral("Удалить отход?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    // Removes the current row through the row set, then rereads the whole section.
    TcWasteOps::RemoveWaste(*m_waste);
    Update(m_promId);
}

void TFraWastePanel::OpenFactors()
{
    Q_EMIT OnNeedChangeFactors();
}

void TFraWastePanel::OpenPermits()
{
    // For a small business, limits follow the facts, so the message is shown in place of permit
    // editing.
    if (SmallBusiness()) {
        TErMessage::Info(QString::fromUtf8(kSmallBusinessPermits), this);
        return;
    }
    Q_EMIT OnNeedChangePermits();
}

void TFraWastePanel::OpenEdit()
{
    PostDataIfNeed();
    // The rows are reread and the tree node is told to refresh whatever the dialog's result.
    TFrmEditWaste dialog(this, m_promId);
    dialog.exec();
    Update(m_promId);
    Q_EMIT OnNeedUpdatePromNode(m_promId);
}

void TFraWastePanel::ZeroValues()
{
    if (TErMessage::YesNo(QStringLiteral("Обнулить все значения?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    // Works on the object id rather than the open rows. The rows are then reread through Update.
    TcWasteOps::ZeroValues(m_promId);
    Update(m_promId);
}

void TFraWastePanel::RemoveAllSubstances()
{
    if (TErMessage::YesNo(QStringLiteral("Удалить все отходы?"), this, TErRisk::Destructive) != TErMessage::mrYes)
        return;
    TcWasteOps::RemoveAll(m_promId);
    Update(m_promId);
}

void TFraWastePanel::LimitsByFact()
{
    // Only small businesses may set limits from the facts, matching ApplyBusinessSize.
    if (!SmallBusiness())
        return;
    if (TErMessage::YesNo(QStringLiteral("Значения установленного лимита (столбец 6) будут приравнены массам "
                                         "размещения соответствующих отходов в отчетном периоде (столбец 15). "
                                         "Продолжить?"),
                          this, TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    TcWasteOps::LimitsByFact(m_promId);
    Update(m_promId);
}

bool TFraWastePanel::FillAllowed()
{
    // A non-empty warning blocks the fill. A non-empty question asks for confirmation, and an
    // empty question lets the fill go ahead.
    const QString warning = TcWasteReads::FillWarning(m_promId);
    if (!warning.isEmpty()) {
        TErMessage::Warning(warning, this);
        return false;
    }
    const QString question = TcWasteReads::FillQuestion(m_promId);
    return question.isEmpty() || TErMessage::YesNo(question, this, TErRisk::Destructive) == TErMessage::mrYes;
}

void TFraWastePanel::FillByLimits()
{
    if (SmallBusiness() || !FillAllowed())
        return;
    {
        // The panel is disabled and a wait window shown until the block ends. Focus is set after
        // the scope, once the panel is enabled again.
        const TcDisabledScope disabled(this);
        const auto wait = TFrmWait::Show();
        TcWasteOps::FillByLimits(m_promId);
        Update(m_promId);
    }
    wasteGrid->setFocus();
}

void TFraWastePanel::CascadeRecount()
{
    if (TErMessage::YesNo(QStringLiteral("Для текущего расчета будут рассчитаны 7 и 8 столбцы. Расчеты в других "
                                         "кварталах изменены не будут. Продолжить?"),
                          this)
        != TErMessage::mrYes)
        return;
    PostDataIfNeed();
    bool show = false;
    // Shared results window, parented to the top-level window. The destructor frees it.
    TFrmWasteCascadeCalc* results = TFrmWasteCascadeCalc::GetInstance(window());
    {
        const auto wait = TFrmWait::Show();
        const TcDisabledScope disabled(this);
        // An open results window is hidden before it is filled again.
        if (results->isVisible())
            results->hide();
        results->Init(m_promId);
        // The result window is shown afterwards only when Calculate returns true. Otherwise a
        // success message is shown.
        show = results->Calculate();
        Update(m_promId);
    }
    if (show)
        results->show();
    else
        TErMessage::Info(QStringLiteral("Расчет успешно завершен"), this);
}

void TFraWastePanel::RemoveProm()
{
    PostDataIfNeed();
    if (TErMessage::YesNoWarning(QStringLiteral("Удалить объект НВ?"), TErMessage::Caption(), this,
                                 TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    // The id is copied before the rows close. The signal carries the removed object's id.
    const int promId = m_promId;
    // The rows are closed before the object is deleted, so the grid no longer shows its data.
    Rows().Close();
    TcWasteOps::Remove(promId);
    // Stays disabled until the next Update shows an object.
    actRemoveProm->setEnabled(false);
    Q_EMIT OnNeedRemovePromNode(promId);
}

void TFraWastePanel::OnMoveRows(int from, int to)
{
    // Unless moving is silent, the moving dialog is shown and the settings read again before the
    // move.
    if (!m_silentMoving) {
        TFrmRecordMovingModal::ShowOnce(this);
        ApplyRecordMoving();
    }
    // The grid stays frozen for this scope while the rows are reordered.
    const DataGridFreeze freeze(wasteGrid);
    TcWasteOps::MoveRow(*m_waste, from, to);
}

bool TFraWastePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only double-clicks are handled here, and those are consumed. Object fields open OpenEdit.
    // The first limit row, and any field inside either limit row, open OpenPermits. Every other
    // event goes on to QWidget.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == edtName || watched == edtAddress || watched == edtRegNum) {
            OpenEdit();
            return true;
        }
        if (watched == pnlLimit1
            || (qobject_cast<QLineEdit*>(watched)
                && (static_cast<QWidget*>(watched)->parentWidget() == pnlLimit1
                    || static_cast<QWidget*>(watched)->parentWidget() == pnlLimit2))) {
            OpenPermits();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
