/*
 * Edits one fixed site read once by id and lists the quarterly sites bound to it, which the user
 * can unbind one at a time. The constructor copies the site's fields into m_fields, builds the
 * controls, then loads the bound sites into m_quarters, which the grid displays. Save builds a new
 * field set from m_fields and the controls and keeps the dialog open if the name is empty or
 * taken. Exclude unbinds the grid's current row and reloads the list, so the grid and the Exclude
 * button always follow the stored binding.
 */
#include "manage/TFrmEditFixedProm.h"

#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcNvKind.h"
#include "manage/TFraFixedWastePanel.h"
#include "manage/TcPromWords.h"
#include "ops/prom/TcPromOps.h"
#include "ops/prom/TcPromReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kTextLength = 255;

// Builds one grid column: the field name is Latin-1, the title is decoded as UTF-8 because the
// titles passed in are Cyrillic.
GridColumn Column(const char* field, const char* title, int width)
{
    GridColumn column;
    column.field = QString::fromLatin1(field);
    column.title = QString::fromUtf8(title);
    column.width = width;
    return column;
}

QLineEdit* ReadOnly(QWidget* owner, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, owner);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}
}

// The waste panel is shown and filled only for the Waste kind; for it the dialog is taller by the
// panel's height, otherwise it is PlainHeight (400) tall.
TFrmEditFixedProm::TFrmEditFixedProm(QWidget* owner, int fixedId)
    : QDialog(owner), m_fixedId(fixedId), m_fields(TcPromReads::Fixed(fixedId)), m_quarters(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmEditFixedProm"));
    setWindowTitle(QStringLiteral("Редактирование ") + TcPromWords::Genitive(m_fields.kind));
    m_quarters->setObjectName(QStringLiteral("quartersDataSet"));
    CreateControls();
    OpenQuarters();
    const bool waste = m_fields.kind == TcNvKind::Waste;
    m_pnlWaste->setVisible(waste);
    if (waste)
        m_pnlWaste->SetValues(m_fields.regNv, m_fields.specPolygon, m_fields.promZona, m_fields.placeFactor);
    resize(720, waste ? PlainHeight + TFraFixedWastePanel::PanelHeight : PlainHeight);
}

// Members are destroyed after this body runs and before QDialog deletes its children, so without
// this delete the grid would still exist after m_quarters is freed.
TFrmEditFixedProm::~TFrmEditFixedProm()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

void TFrmEditFixedProm::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Kind and OKTMO are read-only here; only the name, the address and the waste values can
    // change.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Среда:"), ReadOnly(this, "edtNv", TcNvKind::Title(m_fields.kind)));
    form->addRow(QStringLiteral("ОКТМО:"), ReadOnly(this, "edtOktmo", m_fields.oktmo));
    m_edtName = new QLineEdit(m_fields.name, this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    // Name and address are capped at 255 characters each.
    m_edtName->setMaxLength(kTextLength);
    form->addRow(TcPromWords::NameLabel(m_fields.kind), m_edtName);
    m_edtAddress = new QLineEdit(m_fields.address, this);
    m_edtAddress->setObjectName(QStringLiteral("edtAddress"));
    m_edtAddress->setMaxLength(kTextLength);
    form->addRow(TcPromWords::AddressLabel(m_fields.kind), m_edtAddress);
    layout->addLayout(form);

    m_pnlWaste = new TFraFixedWastePanel(this);
    layout->addWidget(m_pnlWaste);

    auto* lblQuarters = new QLabel(QStringLiteral("Расчеты:"), this);
    lblQuarters->setObjectName(QStringLiteral("lblQuarters"));
    layout->addWidget(lblQuarters);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("quartersGrid"));
    m_grid->setAccessibleGridName(QStringLiteral("Расчеты"));
    m_grid->setColumns({Column("name", "Наименование", 220), Column("address", "Адрес", 220),
                        Column("quarter", "Квартал", 70), Column("year", "Год", 60)});
    // The list cannot be edited; a double click only shows the note from ShowReadOnlyNote.
    m_grid->setReadOnlyList(true);
    m_grid->setFooterVisible(false);
    lblQuarters->setBuddy(m_grid->view());
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_btnExclude = new QPushButton(QStringLiteral("Исключить"), this);
    m_btnExclude->setObjectName(QStringLiteral("btnExclude"));
    m_btnExclude->setToolTip(QStringLiteral("Исключить ") + TcPromWords::Accusative(m_fields.kind)
                             + QStringLiteral(" из списка"));
    // With auto-default off, Enter goes to the default OK button and never to Exclude.
    m_btnExclude->setAutoDefault(false);
    buttons->addWidget(m_btnExclude);
    buttons->addStretch(1);
    m_btnOk = new QPushButton(QStringLiteral("ОК"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    buttons->addWidget(m_btnOk);
    layout->addLayout(buttons);

    connect(m_btnOk, &QPushButton::clicked, this, &TFrmEditFixedProm::Save);
    connect(m_btnExclude, &QPushButton::clicked, this, &TFrmEditFixedProm::Exclude);
    connect(m_grid, &DataGrid::cellDoubleClicked, this, [this] { ShowReadOnlyNote(); });
}

// Called at start and after each unbind: the data set is reopened in place, and the grid is bound
// only on the first call, when it has no data set yet.
void TFrmEditFixedProm::OpenQuarters()
{
    TcPromReads::OpenBoundSites(*m_quarters, m_fixedId);
    if (m_grid->dataSet() != m_quarters.get())
        m_grid->setDataSet(m_quarters.get());
    UpdateButtons();
}

void TFrmEditFixedProm::UpdateButtons()
{
    // An empty list leaves Exclude disabled; Exclude still checks for a current row itself.
    m_btnExclude->setEnabled(!m_quarters->IsEmpty());
}

// The site's fields are read from the controls into a copy, so m_fields stays unchanged when
// saving fails.
void TFrmEditFixedProm::Save()
{
    const QString name = m_edtName->text().trimmed();
    if (name.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Введите наименование ") + TcPromWords::Genitive(m_fields.kind), this);
        m_edtName->setFocus();
        return;
    }
    // The waste panel's values are read for every kind, also when the panel is hidden.
    TcFixedProm::TFields fields = m_fields;
    fields.name = name;
    fields.address = m_edtAddress->text().trimmed();
    fields.regNv = m_pnlWaste->RegNv();
    fields.specPolygon = m_pnlWaste->SpecPolygon();
    fields.promZona = m_pnlWaste->PromZona();
    fields.placeFactor = m_pnlWaste->PlaceFactor();
    // A false result is reported as a duplicate name; the dialog stays open with the focus on the
    // name.
    if (!TcPromOps::SaveFixed(m_fixedId, fields)) {
        TErMessage::Warning(TcPromWords::Nominative(m_fields.kind)
                                + QStringLiteral(" с таким наименованием уже существует. Введите другое наименование"),
                            this);
        m_edtName->setFocus();
        return;
    }
    accept();
}

// Does nothing on an empty list or when no row is current.
void TFrmEditFixedProm::Exclude()
{
    if (m_quarters->IsEmpty() || m_quarters->CurrentRow() < 0)
        return;
    // The question names the site, quarter and year of the current row, for example "... \"Цех 1\"
    // за 2 2023 г. ?", and says the data is kept.
    const QString question = QStringLiteral("Вы действительно хотите исключить расчет ")
                             + TcPromWords::Genitive(m_fields.kind) + QStringLiteral(" \"")
                             + m_quarters->FieldByName(QStringLiteral("name")).AsString() + QStringLiteral("\" за ")
                             + m_quarters->FieldByName(QStringLiteral("quarter")).AsString() + QLatin1Char(' ')
                             + m_quarters->FieldByName(QStringLiteral("year")).AsString()
                             + QStringLiteral(" г. ? Все данные будут сохранены.");
    if (TErMessage::YesNo(question, this) != TErMessage::mrYes)
        return;
    // Unbinding only detaches the quarter; reloading drops its row and, once none are left,
    // disables Exclude.
    TcPromOps::Unbind(m_quarters->FieldByName(QStringLiteral("id")).AsInteger());
    OpenQuarters();
}

void TFrmEditFixedProm::ShowReadOnlyNote()
{
    TErMessage::Warning(QStringLiteral("В таблице \"Включенные ") + TcPromWords::Plural(m_fields.kind)
                            + QStringLiteral("\" информация представлена только для просмотра. Для исключения ")
                            + TcPromWords::Genitive(m_fields.kind) + QStringLiteral(" нажмите на кнопку \"Исключить\""),
                        this);
}
