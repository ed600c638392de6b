/*
 * Shows one quarter: a read-only block with the report kind, correction number, page count and
 * signatories, and a grid of the quarter's OKTMO sections with column sums in its footer. InitGrid
 * binds the panel's own data set to the grid and sets the columns. Update then recounts the
 * sections, reopens that data set for the given quarter and refills the block through ShowQuarter.
 * Nothing in the block is edited here: presses and keys on the kind buttons are swallowed, and a
 * double click on a watched field or button opens the quarter dialog, after whose acceptance the
 * panel rereads the quarter. The tree and the status line learn of changes only through the
 * signals.
 */
#include "views/period/TFraMainQuarterPanel.h"

#include "base/log/TErLogger.h"
#include "base/log/TErMessage.h"
#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "model/TYearModel.h"
#include "ops/period/TcQuarterOps.h"
#include "ops/period/TcQuarterReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/TFrmWait.h"
#include "platform/widgets/TcReportPlace.h"
#include "reports/kbk/TKBKExcelExport.h"
#include "views/TcTrayTexts.h"
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/period/TFrmEditQuarter.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Background of every grid cell; the cell look set in InitGrid returns it with black text for all
// cells.
const QColor kCellColor(209, 235, 255);
// Two decimal places, used both for the money cells and for their footer sums.
const QString kMoney = QStringLiteral("0.00");

// Tooltips of the read-only fields, each sending the user to the quarter dialog, where these
// values are changed.
const QString kHintPages = QStringLiteral("Для изменения количества листов нажмите кнопку \"Изменить квартал\"");
const QString kHintNumber = QStringLiteral("Для изменения номера нажмите кнопку \"Изменить квартал\"");
const QString kHintDirector = QStringLiteral(
    "Для изменения поля \"Руководитель организации\" нажмите кнопку \"Изменить квартал\"");
const QString kHintGlBuh = QStringLiteral(
    "Для изменения поля \"Главный бухгалтер\" нажмите кнопку \"Изменить квартал\"");
const QString kHintDate = QStringLiteral("Для изменения даты подписания отчета нажмите кнопку \"Изменить квартал\"");

// Writes only when a logger exists; without one the step is dropped.
void LogEvent(const QString& text)
{
    if (TErLogger* logger = TErLogger::GetLogger())
        logger->Event(text);
}

// A money column shows two decimals and sums itself in the footer; other columns get no footer
// unless the caller sets one afterwards.
GridColumn Column(const char* field, int width, const char* title, bool money)
{
    GridColumn column;
    column.field = QString::fromLatin1(field);
    column.width = width;
    column.title = QString::fromUtf8(title);
    if (money) {
        column.displayFormat = kMoney;
        column.footer = FooterKind::Sum;
        column.footerFormat = kMoney;
    }
    return column;
}

// Title parts are separated by '|', and the last part is the report's line code, from 010 for КБК
// to 070 for the total.
QList<GridColumn> QuarterColumns()
{
    GridColumn kbk = Column("kbk", 125, "КБК|010", false);
    // The КБК column carries the footer's label, aligned to the right toward the sums in the
    // columns after it.
    kbk.footer = FooterKind::Static;
    kbk.footerText = QStringLiteral("СУММА");
    kbk.footerAlign = Qt::AlignRight | Qt::AlignVCenter;
    return {
        kbk,
        Column("oktmo", 70, "ОКТМО|020", false),
        Column("sum_noprivelege", 40, "Сумма без льгот|030", true),
        Column("pdv", 40, "Плата за выбросы от стационарного объекта|В пред. ПДВ|031", true),
        Column("vsv", 40, "Плата за выбросы от стационарного объекта|В пред. ВСВ|032", true),
        Column("slv", 40, "Плата за выбросы от стационарного объекта|За СЛВ|033", true),
        Column("pay_transport", 50, "Плата за выбросы от передв. объекта|034", true),
        Column("pds", 40, "Плата за сбросы загрязняющих веществ|В пред. ПДС|035", true),
        Column("vss", 40, "Плата за сбросы загрязняющих веществ|В пред. ВСС|036", true),
        Column("sls", 40, "Плата за сбросы загрязняющих веществ|За СЛС|037", true),
        Column("garbage_lim", 60, "Плата за размещение отходов|В пределах лимита|038", true),
        Column("garbage_overlim", 60, "Плата за размещение отходов|За сверх лим. разм.|039", true),
        Column("privelege_mp", 60, "Суммы льгот и зачетов|На меро- приятия|040", true),
        Column("privelege_scb", 60, "Суммы льгот и зачетов|Соцкульт- быту|050", true),
        Column("privelege_sewage", 60, "Суммы льгот и зачетов|За сточные воды|060", true),
        Column("total", 60, "Сумма платы, всего|070", true),
    };
}

// Made without a parent; adding it to the strip's layout gives it one. Strong focus keeps it
// reachable by Tab.
QToolButton* ToolButton(const QString& objectName, const QString& caption)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// A label; with a buddy it also names that field for screen readers.
QLabel* Label(const QString& text, const QString& objectName = QString(), QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// No focus, so the keyboard never lands on a choice that this panel only displays; mouse presses
// on it are swallowed in eventFilter.
QRadioButton* KindChoice(const QString& objectName, const QString& caption)
{
    auto* choice = new QRadioButton(caption);
    choice->setObjectName(objectName);
    choice->setFocusPolicy(Qt::NoFocus);
    return choice;
}
}

// The data set is owned through unique_ptr rather than by a Qt parent, and the grid is given it
// only in InitGrid.
TFraMainQuarterPanel::TFraMainQuarterPanel(QWidget* parent) : QWidget(parent), m_dataSet(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFraMainQuarterPanel"));
    m_dataSet->setObjectName(QStringLiteral("quarterDataSet"));

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("quarterGrid"));
    m_grid->setAccessibleGridName(QStringLiteral("Суммы платы по разделам ОКТМО квартала"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateToolStrip());
    layout->addWidget(CreateInfoBlock());
    layout->addWidget(m_grid, 1);

    // A double click on a grid cell does not edit anything; it explains where the data are
    // entered.
    connect(m_grid, &DataGrid::cellDoubleClicked, this, [this] { ShowGridInfo(); });
}

TFraMainQuarterPanel::~TFraMainQuarterPanel()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

QWidget* TFraMainQuarterPanel::CreateToolStrip()
{
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    m_btnAddOktmo = ToolButton(QStringLiteral("btnAddOktmo"), QStringLiteral("Добавить &ОКТМО"));
    m_btnEditQuarter = ToolButton(QStringLiteral("btnEditQuarter"), QStringLiteral("&Изменить данные по кварталу"));
    m_btnExportKbk = ToolButton(QStringLiteral("btnExportKbk"), QStringLiteral("&Экспорт КБК"));
    for (QToolButton* button : {m_btnAddOktmo, m_btnEditQuarter, m_btnExportKbk})
        row->addWidget(button);
    row->addStretch(1);
    connect(m_btnAddOktmo, &QToolButton::clicked, this, &TFraMainQuarterPanel::AddOktmo);
    connect(m_btnEditQuarter, &QToolButton::clicked, this, &TFraMainQuarterPanel::EditQuarter);
    connect(m_btnExportKbk, &QToolButton::clicked, this, &TFraMainQuarterPanel::ExportKbk);
    return strip;
}

// Read-only. Its minimum width fits minimumChars zeros plus 12 pixels: with an 8-pixel zero and 4
// characters that is 8 * 4 + 12 = 44 pixels.
QLineEdit* TFraMainQuarterPanel::CreateField(const QString& objectName, const QString& hint, int minimumChars)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setReadOnly(true);
    field->setToolTip(hint);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * minimumChars + 12);
    WatchDoubleClick(field);
    return field;
}

// The panel becomes the widget's event filter, and eventFilter turns its double click into
// EditQuarter.
void TFraMainQuarterPanel::WatchDoubleClick(QWidget* widget)
{
    widget->installEventFilter(this);
}

QFrame* TFraMainQuarterPanel::CreateInfoBlock()
{
    m_block = new QFrame;
    m_block->setObjectName(QStringLiteral("pnlQuarter"));
    m_block->setFrameShape(QFrame::StyledPanel);
    auto* block = new QVBoxLayout(m_block);
    block->setContentsMargins(6, 4, 6, 4);
    block->setSpacing(2);

    // Kind of the report.
    m_rbPrimary = KindChoice(QStringLiteral("rbPrimary"), QStringLiteral("Первичный"));
    m_rbCorrective = KindChoice(QStringLiteral("rbCorrective"), QStringLiteral("Корректирующий"));
    WatchDoubleClick(m_rbPrimary);
    WatchDoubleClick(m_rbCorrective);
    m_txtNumCorr = CreateField(QStringLiteral("txtNumCorr"), kHintNumber, 4);
    // Maximum equal to minimum fixes the width at four digits.
    m_txtNumCorr->setMaximumWidth(m_txtNumCorr->minimumWidth());
    auto* kind = new QHBoxLayout;
    kind->setSpacing(6);
    kind->addWidget(Label(QStringLiteral("Вид документа:"), QStringLiteral("lblKind")));
    kind->addWidget(m_rbPrimary);
    kind->addWidget(m_rbCorrective);
    kind->addWidget(Label(QStringLiteral("Номер:"), QString(), m_txtNumCorr));
    kind->addWidget(m_txtNumCorr);
    kind->addStretch(1);
    block->addLayout(kind);

    // Volume of the calculation.
    m_txtPages = CreateField(QStringLiteral("txtPages"), kHintPages, 4);
    // Fixed at four digits, like the correction number.
    m_txtPages->setMaximumWidth(m_txtPages->minimumWidth());
    // Shows the fixed word "авто" instead of a number. It is not made by CreateField, so it has no
    // tooltip and does not react to a double click.
    m_txtAuto = new QLineEdit(QStringLiteral("авто"));
    m_txtAuto->setObjectName(QStringLiteral("txtAuto"));
    m_txtAuto->setReadOnly(true);
    m_txtAuto->setFixedWidth(m_txtAuto->fontMetrics().horizontalAdvance(QStringLiteral("авто")) + 20);
    auto* volume = new QHBoxLayout;
    volume->setSpacing(6);
    volume->addWidget(Label(QStringLiteral("Объем расчета:"), QStringLiteral("lblVolume")));
    volume->addWidget(Label(QStringLiteral("Данный расчет составлен на"), QString(), m_txtPages));
    volume->addWidget(m_txtPages);
    volume->addWidget(Label(QStringLiteral("страницах, с приложением подтверждающих")));
    volume->addWidget(Label(QStringLiteral("документов или их копий на"), QString(), m_txtAuto));
    volume->addWidget(m_txtAuto);
    volume->addWidget(Label(QStringLiteral("листах")));
    volume->addStretch(1);
    block->addLayout(volume);

    // Signatories.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    m_txtDirector = CreateField(QStringLiteral("txtDirector"), kHintDirector, 20);
    m_txtDateDir = CreateField(QStringLiteral("txtDateDir"), kHintDate, 10);
    m_lblDirector = Label(QStringLiteral("Руководитель организации:"), QStringLiteral("lblDirector"), m_txtDirector);
    grid->addWidget(m_lblDirector, 0, 0);
    grid->addWidget(m_txtDirector, 0, 1);
    grid->addWidget(Label(QStringLiteral("Дата подписания отчета:"), QStringLiteral("lblDateDir"), m_txtDateDir), 0, 2);
    grid->addWidget(m_txtDateDir, 0, 3);

    m_txtGlBuh = CreateField(QStringLiteral("txtGlBuh"), kHintGlBuh, 20);
    m_lblGlBuh = Label(QStringLiteral("Главный бухгалтер:"), QStringLiteral("lblGlBuh"), m_txtGlBuh);
    m_txtDateGlBuh = CreateField(QStringLiteral("txtDateGlBuh"), kHintDate, 10);
    m_lblDateGlBuh = Label(QStringLiteral("Дата подписания отчета:"), QStringLiteral("lblDateGlBuh"), m_txtDateGlBuh);
    grid->addWidget(m_lblGlBuh, 1, 0);
    grid->addWidget(m_txtGlBuh, 1, 1);
    grid->addWidget(m_lblDateGlBuh, 1, 2);
    grid->addWidget(m_txtDateGlBuh, 1, 3);
    // Only the name column takes extra space, so the date columns keep their ten-character width.
    grid->setColumnStretch(1, 1);
    block->addLayout(grid);
    block->addStretch(1);

    // Called last, once every label and field it touches exists. It sets the non-foreign layout
    // and the block's height until a quarter is shown.
    SetForeignLayout(false);
    return m_block;
}

// The grid is bound to the data set only here. Update later reopens that same data set for one
// quarter, so the binding and the columns stay in place.
void TFraMainQuarterPanel::InitGrid()
{
    LogEvent(QStringLiteral("Закрытие датасета"));
    // Closed first, so the read can set its own statement and reopen it.
    m_dataSet->Close();
    // The read sets the statement and opens it; the log keeps its steps.
    LogEvent(QStringLiteral("Задаем SQL"));
    LogEvent(QStringLiteral("Открытие датасета"));
    TcQuarterReads::OpenAllSections(*m_dataSet);
    LogEvent(QStringLiteral("Задание гриду DataSource"));
    m_grid->setDataSet(m_dataSet.get());
    LogEvent(QStringLiteral("Инициализация грида"));
    m_grid->setColumns(QuarterColumns());
    // Every cell, whatever its row, column or state, gets the same background and black text.
    m_grid->setCellLook([](const DataSet&, int, const QString&, bool) {
        return CellLook{kCellColor, QColor(Qt::black), false};
    });
    LogEvent(QStringLiteral("Готово"));
}

// The recount comes before the read, so the grid and its footer show the recounted sums.
void TFraMainQuarterPanel::Update(int quarterId)
{
    m_quarterId = quarterId;
    TcQuarterOps::RecountSections(quarterId);
    TcQuarterReads::OpenSections(*m_dataSet, quarterId);
    ShowQuarter();
    // Both buttons act on m_quarterId, which is set at the start of this method.
    m_btnAddOktmo->setEnabled(true);
    m_btnEditQuarter->setEnabled(true);

    // The quarter's text and its year's number go to the status line; the OKTMO parts stay empty
    // at this level.
    const std::unique_ptr<TQuarterModel> quarter = TQuarterModel::Get(quarterId);
    const QString quarterText = TQuarterModel::QuarterText(quarter->Quarter);
    Q_EMIT OnNeedUpdateTray(TcTrayTexts::Period(quarterText, QString::number(quarter->GetYearInstance()->Year)),
                            QString(), QString());
}

void TFraMainQuarterPanel::ShowQuarter()
{
    const TcQuarterReads::Card card = TcQuarterReads::Header(m_quarterId);
    m_txtPages->setText(card.pages);
    m_txtDirector->setText(card.director);
    // Only the first ten characters of each stored date text are shown.
    m_txtDateDir->setText(card.directorDate.left(10));
    m_txtGlBuh->setText(card.booker);
    m_txtDateGlBuh->setText(card.bookerDate.left(10));
    m_rbCorrective->setChecked(card.corrective);
    m_rbPrimary->setChecked(!card.corrective);
    // The correction number shows only for a corrective report; a primary one clears the field.
    m_txtNumCorr->setText(card.corrective ? card.correctionNumber : QString());

    const std::unique_ptr<TOrgModel> org = TOrgModel::Get(card.orgId);
    // An organisation whose OrgType is 3 gets the single-signatory layout; any other type gets
    // both the director and the accountant rows.
    SetForeignLayout(org->OrgType == 3);
}

// The block keeps its height unless the font needs more.
void TFraMainQuarterPanel::SetForeignLayout(bool foreign)
{
    m_lblDirector->setText(foreign ? QStringLiteral("ФИО иностранного физического лица:")
                                   : QStringLiteral("Руководитель организации:"));
    // Hiding these four widgets leaves only the director's row, whose label then names the person
    // instead.
    for (QWidget* widget : {static_cast<QWidget*>(m_lblGlBuh), static_cast<QWidget*>(m_txtGlBuh),
                            static_cast<QWidget*>(m_lblDateGlBuh), static_cast<QWidget*>(m_txtDateGlBuh)})
        widget->setVisible(!foreign);
    const int height = foreign ? kForeignBlockHeight : kBlockHeight;
    m_block->setMinimumHeight(height);
    // For example, a foreign block whose contents need 90 pixels is held at exactly 100. If a
    // larger font makes them need 130, the block may grow from 100 to 130.
    m_block->setMaximumHeight(std::max(height, m_block->layout()->sizeHint().height()));
}

void TFraMainQuarterPanel::ShowGridInfo()
{
    TErMessage::Info(QStringLiteral("В таблице раздела \"Квартал\" информация представлена только для просмотра. Для "
                                    "ввода данных создайте раздел \"Территория\" (ОКТМО), для чего нажмите на кнопку "
                                    "\"Добавить ОКТМО\""),
                     this);
}

void TFraMainQuarterPanel::AddOktmo()
{
    // The dialog works on the current quarter; a cancel changes nothing.
    TFrmAddOktmo dialog(this, m_quarterId);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The grid shows the new section before the tree moves to it.
    Update(m_quarterId);
    Q_EMIT OnNeedAddOktmoNode(dialog.Selected());
}

void TFraMainQuarterPanel::EditQuarter()
{
    TFrmEditQuarter dialog(this, m_quarterId);
    // Only an accepted dialog rereads the quarter, which also recounts its sections.
    if (dialog.exec() == QDialog::Accepted)
        Update(m_quarterId);
}

void TFraMainQuarterPanel::ExportKbk()
{
    // The wait window lives only inside the inner block, so it is destroyed before the workbook is
    // opened or the message is shown.
    QString workbook;
    {
        const std::unique_ptr<TFrmWait> wait = TFrmWait::Show();
        TKBKExcelExport exporter(m_quarterId);
        exporter.Write();
        workbook = exporter.GetTargetPath();
    }
    // The message with the file's place appears only when OpenFile reports success.
    if (TcReportPlace::OpenFile(workbook, this))
        TErMessage::Info(QStringLiteral("Выгрузка отчета завершена.\n") + TcReportPlace::Where(workbook), this);
}

bool TFraMainQuarterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // For a kind choice, presses, releases and key presses are eaten, so its checked state cannot
    // be changed by hand. A double click is not in this list and falls through to the check below.
    if (watched == m_rbPrimary || watched == m_rbCorrective) {
        // The kind is shown, not chosen here.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
            return true;
        default:
            break;
        }
    }
    // A double click on any watched widget opens the quarter dialog and is consumed. On a kind
    // choice, for example, the press and release are eaten and the double click opens the dialog.
    if (event->type() == QEvent::MouseButtonDblClick) {
        EditQuarter();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
