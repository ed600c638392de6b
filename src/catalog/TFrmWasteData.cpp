/*
 * Lets the user choose a waste either from the federal catalogue page or from the page of custom
 * wastes, and adds, edits and removes custom wastes. The constructor builds both pages and the
 * button row and restores the saved geometry. In catalogue-only mode it then drops the custom tab
 * and shrinks to picker size. The catalogue is read again through TcWasteCatalogReads on each
 * FilterBar change, together with the class filter. The custom list is read again after each edit
 * or removal. ChooseCatalogue or ChooseCustom, picked by the current page, fills the result fields
 * before the dialog accepts.
 */
#include "catalog/TFrmWasteData.h"

#include "base/log/TErMessage.h"
#include "catalog/TFrmCustomFkko.h"
#include "model/TcCustomFkko.h"
#include "ops/catalog/TcCustomFkkoOps.h"
#include "ops/catalog/TcWasteCatalogReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/FilterBar.h"
#include "platform/widgets/TcDialogButtons.h"
#include "platform/widgets/TcWindowPlacement.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Key under which TcWindowPlacement saves and restores this dialog's geometry.
const QString kNameSpace = QStringLiteral("TFrmWasteData");
const QColor kAlternate(0xE6, 0xE6, 0xEB);
constexpr int kDefaultWidth = 680;
constexpr int kDefaultHeight = 520;
constexpr int kPickerWidth = 550;
constexpr int kPickerHeight = 300;
// The filter boxes follow their columns less one pixel.
constexpr int kFilterDelta = 1;
constexpr int kCodeLength = 32;
constexpr int kTitleLength = 255;

const char* const kChooseWarning = "Необходимо выбрать вещество";
const char* const kHeadingWarning = "Выбранная строка является заголовком раздела каталога, а не отходом. "
                                    "Необходимо выбрать вещество";

GridColumn Column(const QString& field, const QString& title, int width, bool visible = true)
{
    GridColumn column;
    column.field = field;
    column.title = title;
    column.width = width;
    column.visible = visible;
    return column;
}
}

// A class outside 1 to 5 becomes -1, meaning no filter: for example, 0 or 7 both give -1.
TFrmWasteData::TFrmWasteData(QWidget* owner, int classFilter, bool catalogueOnly)
    : QDialog(owner), m_classFilter(classFilter >= 1 && classFilter <= 5 ? classFilter : -1),
      m_catalogueOnly(catalogueOnly), m_catalogue(std::make_unique<DataSet>()), m_custom(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmWasteData"));
    setWindowTitle(QStringLiteral("Федеральный классификационный каталог отходов"));
    auto* layout = new QVBoxLayout(this);
    pageControl = new QTabWidget(this);
    pageControl->setObjectName(QStringLiteral("pageControl"));
    layout->addWidget(pageControl, 1);
    CreateCataloguePage();
    CreateCustomPage();
    CreateButtons();

    resize(kDefaultWidth, kDefaultHeight);
    // The saved geometry overrides the default size; in picker mode the resize below overrides
    // both.
    TcWindowPlacement::Restore(this, kNameSpace);

    if (m_catalogueOnly) {
        // Only the tab is removed. The widget, customGrid and m_custom still exist, so eventFilter
        // and UpdateButtons can keep dereferencing them.
        pageControl->removeTab(pageControl->indexOf(tabCustom));
        tabCustom->hide();
        resize(kPickerWidth, kPickerHeight);
    }
    ReopenCatalogue(m_filters->texts());
    fkkoGrid->setDataSet(m_catalogue.get());
    // In picker mode the custom set is never opened, so m_custom stays inactive and the remove
    // button's state reads it as empty.
    if (!m_catalogueOnly)
        ReopenCustom();
    pageControl->setCurrentIndex(0);
    UpdateButtons();
    fkkoGrid->setFocus();
}

TFrmWasteData::~TFrmWasteData() = default;

void TFrmWasteData::CreateCataloguePage()
{
    tabFkko = new QWidget(pageControl);
    tabFkko->setObjectName(QStringLiteral("tabFkko"));
    auto* layout = new QVBoxLayout(tabFkko);
    layout->setSpacing(2);
    fkkoGrid = new DataGrid(tabFkko);
    fkkoGrid->setObjectName(QStringLiteral("fkkoGrid"));
    fkkoGrid->setAccessibleGridName(QStringLiteral("ФККО"));
    fkkoGrid->setReadOnlyList(true);
    fkkoGrid->setFooterVisible(false);
    fkkoGrid->setColumns({Column(QStringLiteral("fkko"), QStringLiteral("Код"), 100),
                          Column(QStringLiteral("title"), QStringLiteral("Наименование"), 481),
                          Column(QStringLiteral("class_danger"), QStringLiteral("Класс опасности"), 89),
                          Column(QStringLiteral("is_group"), QString(), 0, false)});
    Alternate(fkkoGrid);
    // Viewport resizes reach eventFilter, which widens the name column through FitName.
    fkkoGrid->view()->viewport()->installEventFilter(this);
    // A double-click accepts only when ChooseCatalogue succeeds; on a heading row or an empty list
    // it warns and the dialog stays open.
    connect(fkkoGrid, &DataGrid::cellDoubleClicked, this, [this] {
        if (ChooseCatalogue())
            accept();
    });
    connect(fkkoGrid, &DataGrid::enterPressed, this, &TFrmWasteData::btnSelectClick);

    m_filters = new FilterBar(fkkoGrid, tabFkko);
    m_filters->setWidthDelta(kFilterDelta, kFilterDelta);
    m_filters->box(QStringLiteral("fkko"))->setMaxLength(kCodeLength);
    m_filters->box(QStringLiteral("title"))->setMaxLength(kTitleLength);
    QLineEdit* classBox = m_filters->box(QStringLiteral("class_danger"));
    // The class box takes a single digit from 1 to 5.
    classBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-5]")), classBox));
    classBox->setToolTip(QStringLiteral("Класс опасности от 1 до 5"));
    // ReopenCatalogue reads the filter texts by position (code, title, class), in the order the
    // columns are set above.
    connect(m_filters, &FilterBar::filtersChanged, this, &TFrmWasteData::ReopenCatalogue);
    layout->addWidget(m_filters);
    layout->addWidget(fkkoGrid, 1);
    setTabOrder(classBox, fkkoGrid);
    pageControl->addTab(tabFkko, QStringLiteral("ФККО"));
}

void TFrmWasteData::CreateCustomPage()
{
    tabCustom = new QWidget(pageControl);
    tabCustom->setObjectName(QStringLiteral("tabCustom"));
    auto* layout = new QVBoxLayout(tabCustom);
    customGrid = new DataGrid(tabCustom);
    customGrid->setObjectName(QStringLiteral("customGrid"));
    customGrid->setAccessibleGridName(QStringLiteral("Отходы не вошедшие в ФККО"));
    customGrid->setReadOnlyList(true);
    customGrid->setFooterVisible(false);
    customGrid->setColumns({Column(QStringLiteral("fkko"), QStringLiteral("Базовое ФККО"), 80),
                            Column(QStringLiteral("name"), QStringLiteral("Наименование"), 411),
                            Column(QStringLiteral("class_danger"), QStringLiteral("Класс опасности"), 89),
                            Column(QStringLiteral("id"), QString(), 0, false)});
    Alternate(customGrid);
    customGrid->view()->viewport()->installEventFilter(this);
    // A double-click edits the current custom waste, or opens the editor for a new one (id -1)
    // when the list has no rows.
    connect(customGrid, &DataGrid::cellDoubleClicked, this, [this](const QString&, bool hasRows) {
        OpenCustom(hasRows ? m_custom->FieldByName(QStringLiteral("id")).AsInteger() : -1);
    });
    connect(customGrid, &DataGrid::enterPressed, this, &TFrmWasteData::btnSelectClick);
    layout->addWidget(customGrid, 1);
    pageControl->addTab(tabCustom, QStringLiteral("Отходы не вошедшие в ФККО"));
    // This is connected after both tabs are added. Adding the first tab changes the current index,
    // and UpdateButtons would then touch buttons that CreateButtons has not yet made.
    connect(pageControl, &QTabWidget::currentChanged, this, &TFrmWasteData::UpdateButtons);
}

void TFrmWasteData::CreateButtons()
{
    auto* row = new QHBoxLayout;
    btnAdd = new QPushButton(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("&Добавить..."), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setToolTip(QStringLiteral("Добавить новое вещество на основе вещества из ФККО"));
    // With autoDefault off, focusing these buttons doesn't make them the default, so Enter keeps
    // its select path.
    btnAdd->setAutoDefault(false);
    connect(btnAdd, &QPushButton::clicked, this, &TFrmWasteData::btnAddClick);
    btnRemove = new QPushButton(style()->standardIcon(QStyle::SP_TrashIcon), QStringLiteral("&Удалить"), this);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setToolTip(QStringLiteral("Удалить выбранное вещество"));
    btnRemove->setAutoDefault(false);
    connect(btnRemove, &QPushButton::clicked, this, &TFrmWasteData::btnRemoveClick);
    auto* buttons = new TcDialogButtons(this, QStringLiteral("Выбрать"), QStringLiteral("btnSelect"),
                                        [this] { btnSelectClick(); });
    row->addWidget(btnAdd);
    row->addWidget(btnRemove);
    row->addStretch(1);
    row->addWidget(buttons);
    // layout() is the QVBoxLayout the constructor installed, which makes the cast hold.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TFrmWasteData::Alternate(DataGrid* grid)
{
    grid->setCellLook([](const DataSet&, int row, const QString&, bool current) {
        CellLook look;
        // Odd rows get the alternate background; the current row keeps the grid's own look.
        if (!current && row % 2 == 1)
            look.background = kAlternate;
        return look;
    });
}

void TFrmWasteData::FitName(DataGrid* grid, const QString& nameField)
{
    // Sums the widths of the other visible columns and gives the name column what is left of the
    // viewport. For example, a 700-pixel viewport with code 100 and class 89 leaves 511 for the
    // title. The hidden is_group and id columns are not counted.
    int others = 0;
    for (const GridColumn& column : grid->columns())
        if (column.visible && column.field != nameField)
            others += grid->columnWidth(column.field);
    const int width = grid->view()->viewport()->width() - others;
    // A result no wider than four minimum column widths keeps the old width, and an unchanged
    // width is not set again.
    if (width > DataGrid::kMinimumColumnWidth * 4 && width != grid->columnWidth(nameField))
        grid->setColumnWidth(nameField, width);
}

bool TFrmWasteData::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == fkkoGrid->view()->viewport())
            FitName(fkkoGrid, QStringLiteral("title"));
        else if (watched == customGrid->view()->viewport())
            FitName(customGrid, QStringLiteral("name"));
    }
    // The event is not swallowed, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void TFrmWasteData::ReopenCatalogue(const QStringList& texts)
{
    TcWasteCatalogReads::OpenCatalogue(*m_catalogue, texts.value(0), texts.value(1), m_classFilter, texts.value(2));
}

void TFrmWasteData::ReopenCustom(int locateId)
{
    TcWasteCatalogReads::OpenCustom(*m_custom);
    // The grid is bound only on the first open; later opens reuse the same set.
    if (customGrid->dataSet() != m_custom.get())
        customGrid->setDataSet(m_custom.get());
    // After reading again, the list stands on the requested row, such as a waste just saved.
    if (locateId != -1)
        customGrid->locate(QStringLiteral("id"), locateId);
    UpdateButtons();
}

void TFrmWasteData::UpdateButtons()
{
    const bool custom = !m_catalogueOnly && pageControl->currentWidget() == tabCustom;
    btnAdd->setVisible(custom);
    btnRemove->setVisible(custom);
    // Add and Remove show only on the custom page of the full dialog; Remove is enabled only while
    // the custom list has rows.
    btnRemove->setEnabled(m_custom->Active() && !m_custom->IsEmpty());
}

bool TFrmWasteData::ChooseCatalogue()
{
    if (!m_catalogue->Active() || m_catalogue->IsEmpty()) {
        TErMessage::Warning(QString::fromUtf8(kChooseWarning), this);
        return false;
    }
    if (m_catalogue->FieldByName(QStringLiteral("is_group")).AsBoolean()) {
        TErMessage::Warning(QString::fromUtf8(kHeadingWarning), this);
        return false;
    }
    // The other page's choice is cleared, so IsCustomFKKO and the selected fields always describe
    // the same waste.
    m_isCustom = false;
    m_selectedFkko = m_catalogue->FieldByName(QStringLiteral("fkko")).AsString();
    m_selectedCustom = -1;
    return true;
}

bool TFrmWasteData::ChooseCustom()
{
    if (!m_custom->Active() || m_custom->IsEmpty()) {
        TErMessage::Warning(QString::fromUtf8(kChooseWarning), this);
        return false;
    }
    m_isCustom = true;
    m_selectedCustom = m_custom->FieldByName(QStringLiteral("id")).AsInteger();
    m_selectedFkko.clear();
    return true;
}

void TFrmWasteData::btnSelectClick()
{
    // The page on screen decides which list the choice comes from.
    const bool chosen = pageControl->currentWidget() == tabCustom ? ChooseCustom() : ChooseCatalogue();
    if (chosen)
        accept();
}

void TFrmWasteData::OpenCustom(int id)
{
    TFrmCustomFkko dialog(this, id);
    dialog.exec();
    // Once set, the renamed flag stays set for the rest of the dialog's life.
    if (dialog.ForceUpdate())
        m_forceUpdate = true;
    // An accepted editor puts the list on the saved waste (its new id when one was added); a
    // cancelled one puts it back on the row it was opened from.
    ReopenCustom(dialog.result() == QDialog::Accepted ? dialog.Id() : id);
}

void TFrmWasteData::btnAddClick()
{
    OpenCustom(-1);
}

void TFrmWasteData::btnRemoveClick()
{
    if (!m_custom->Active() || m_custom->IsEmpty())
        return;
    const int id = m_custom->FieldByName(QStringLiteral("id")).AsInteger();
    const QString usedWarning = QStringLiteral("Данное вещество используется, его нельзя удалить");
    // A waste referred to by any row is refused before the user is asked.
    if (TcCustomFkko::RowsReferring(id) >= 1) {
        TErMessage::Warning(usedWarning, this);
        return;
    }
    if (TErMessage::OkCancel(QStringLiteral("Удалить вещество?"), this, TErRisk::Destructive) != TErMessage::mrOk)
        return;
    // The removal checks the use again: the answer may have taken a while.
    if (!TcCustomFkkoOps::Remove(id))
        TErMessage::Warning(usedWarning, this);
    // The list is read again whether or not the removal went through, so the grid shows what is
    // stored.
    ReopenCustom();
}

// done is the exit for both accept and reject, so the placement is saved either way.
void TFrmWasteData::done(int result)
{
    // The picker's own small size is no measure of the full dialog.
    if (!m_catalogueOnly)
        TcWindowPlacement::Save(this, kNameSpace);
    QDialog::done(result);
}
