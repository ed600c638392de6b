/*
 * Builds the report dialog from two stacked panels: one for choosing a year, a quarter and a
 * format, and one for progress. ShowProgress shows only one of them at a time. btnCreateClick
 * checks the chosen period, the data and the exporter, then hands the exporter to a self-freeing
 * TExportThread. The thread's signals arrive queued in ThreadProgress, ThreadStepProgress and
 * ThreadTerminated, which move the bar and at the end release the exporter and clear the thread
 * pointer. While the exporter is held, reject refuses to close the dialog, and the destructor
 * waits for a running thread.
 */
#include "shell/TFrmXMLExport.h"

#include "base/log/TErMessage.h"
#include "model/TQuarterModel.h"
#include "model/TYearModel.h"
#include "ops/org/TcOrganisationReads.h"
#include "platform/widgets/TcReportPlace.h"
#include "reports/TExportThread.h"
#include "reports/TReportType.h"
#include "reports/TXMLExport.h"
#include "reports/TcExportCheck.h"
#include "reports/packets/TcAviaXMLExport.h"
#include "reports/portal/TcAdicomXMLExport.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// TUNDRAVIS_FEDERAL_PORTAL and TUNDRAVIS_REGIONAL_PORTAL come from the build
// settings (src/CMakeLists.txt).

namespace {

// The dialog's fixed size in pixels, applied in CreateWidgets; the window cannot be resized.
constexpr int kWidth = 440;
constexpr int kHeight = 250;

// The entries of the format list; the index is the TReportType.
const char* const kFormats[] = {
    "Модуль природопользователя (*.xml)",
    "Tundravis (одним файлом) (*.tdv)",
    "Tundravis (папка с файлами xml)",
};

// The help text takes its format captions from the same table that fills the format list, so it
// quotes the list's entries exactly. type must be a valid index into kFormats.
QString Format(TReportType type)
{
    return QString::fromUtf8(kFormats[type]);
}

// The parts joined by blanks; an empty part (an address left unset) is left out.
QString Sentence(QStringList parts)
{
    // QString() compares equal to both null and empty strings, so both are removed. For example,
    // {"A", "", "B"} gives "A B", not "A  B".
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

// orgId chooses which years are listed; year and quarter only pick the entries selected at first.
TFrmXMLExport::TFrmXMLExport(QWidget* owner, int orgId, int year, int quarter)
    : QDialog(owner), orgId(orgId), year(year), quarter(quarter)
{
    CreateWidgets();
    FillYears();
    // Connected after filling, so that filling does not refill on every entry.
    connect(comboYear, &QComboBox::currentIndexChanged, this, &TFrmXMLExport::comboYearChange);
    // The format list shares the year slot. Qt drops the index argument because comboYearChange
    // takes none.
    connect(lstReportType, &QComboBox::currentIndexChanged, this, &TFrmXMLExport::comboYearChange);
}

// A dialog destroyed during an export (the program ending) lets the export
// finish first: the exporter it owns is in use on the thread.
TFrmXMLExport::~TFrmXMLExport()
{
    // thread is a QPointer, so it is null once the self-freeing thread object has been deleted or
    // after ThreadTerminated cleared it.
    if (thread)
        thread->wait();
}

bool TFrmXMLExport::HasQuarters(int orgId)
{
    return TcExportCheck::HasQuarters(orgId);
}

QString TFrmXMLExport::FederalPortal()
{
    // The macro must expand to a string literal for QStringLiteral to accept it. If it expands to
    // an empty one, Sentence leaves the address out of the help text.
    return QStringLiteral(TUNDRAVIS_FEDERAL_PORTAL);
}

QString TFrmXMLExport::RegionalPortal()
{
    return QStringLiteral(TUNDRAVIS_REGIONAL_PORTAL);
}

// Three paragraphs separated by blank CRLF lines: the federal portal with the rtAdicom format, the
// regional portal, and the two remaining formats.
QString TFrmXMLExport::HelpText()
{
    const QString federal = Sentence(
        {QStringLiteral("Для сдачи электронного отчета через федеральный портал"), FederalPortal(),
         QStringLiteral("выберите вариант формата «") + Format(rtAdicom) + QStringLiteral("»")});
    const QString regional = Sentence(
        {QStringLiteral("Для сдачи электронного отчета через портал Управления РПН по республике Башкортостан"),
         RegionalPortal(), QStringLiteral("Вы можете выбрать варианты формата: ")});
    const QString formats = QStringLiteral("– «") + Format(rtAviaArchive)
                            + QStringLiteral("» – один файл легче отправить на портал Управления;\r\n– «")
                            + Format(rtAviaDirectory)
                            + QStringLiteral("» – папку необходимо заархивировать и отправить на портал архив");
    return QStringList{federal, regional, formats}.join(QStringLiteral("\r\n\r\n"));
}

bool TFrmXMLExport::IsExporting() const
{
    // The exporter pointer serves as the exporting flag. btnCreateClick sets it only just before
    // StartExport, and ThreadTerminated resets it on both outcomes. A refused Check never sets it.
    return exporter != nullptr;
}

void TFrmXMLExport::CreateWidgets()
{
    setObjectName(QStringLiteral("FrmXMLExport"));
    setWindowTitle(QStringLiteral("Электронный отчет"));
    // A QDialog with an owner is centred on it when shown.
    setFixedSize(kWidth, kHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlControls = CreateControlsPanel();
    pnlProgress = CreateProgressPanel();
    layout->addWidget(pnlControls);
    layout->addWidget(pnlProgress);
    // The dialog starts on the controls panel; the progress panel appears only during an export.
    ShowProgress(false);
}

QWidget* TFrmXMLExport::CreateControlsPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlControls"));
    comboYear = new QComboBox(panel);
    comboYear->setObjectName(QStringLiteral("comboYear"));
    comboQuarter = new QComboBox(panel);
    comboQuarter->setObjectName(QStringLiteral("comboQuarter"));
    lstReportType = new QComboBox(panel);
    lstReportType->setObjectName(QStringLiteral("lstReportType"));
    // The list is filled in kFormats order so that CreateExporter can cast its index back to a
    // TReportType; rtAdicom is the initial choice.
    for (const char* format : kFormats)
        lstReportType->addItem(QString::fromUtf8(format));
    lstReportType->setCurrentIndex(rtAdicom);

    auto* note = new QLabel(QStringLiteral("Перед выгрузкой отчета, обязательно проверьте в данных по организации "
                                           "корректность установленного территориального органа РПН."),
                            panel);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #ff0000;"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Год:"), comboYear);
    form->addRow(QStringLiteral("Квартал:"), comboQuarter);
    form->addRow(QStringLiteral("Формат отчета:"), lstReportType);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addStretch();
    // The button bar lives in the controls panel's layout, so it is hidden with that panel during
    // an export.
    layout->addWidget(CreateButtonBar());
    return panel;
}

QWidget* TFrmXMLExport::CreateButtonBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlButtons"));
    btnHelp = new QPushButton(QStringLiteral("Справка"), bar);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    // Only Create is the default button, so Enter starts the export. Help and Close have
    // autoDefault off, so focusing them does not take over Enter.
    btnHelp->setAutoDefault(false);
    btnCreate = new QPushButton(QStringLiteral("Создать"), bar);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnCreate->setDefault(true);
    QFont bold = btnCreate->font();
    bold.setBold(true);
    btnCreate->setFont(bold);
    btnCancel = new QPushButton(QStringLiteral("Закрыть"), bar);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(btnHelp);
    layout->addStretch();
    layout->addWidget(btnCreate);
    layout->addWidget(btnCancel);
    connect(btnHelp, &QPushButton::clicked, this, &TFrmXMLExport::btnHelpClick);
    connect(btnCreate, &QPushButton::clicked, this, &TFrmXMLExport::btnCreateClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmXMLExport::btnCancelClick);
    return bar;
}

QWidget* TFrmXMLExport::CreateProgressPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlProgress"));
    lblExport = new QLabel(QStringLiteral("Идет формирование отчета. Пожалуйста, подождите."), panel);
    lblExport->setObjectName(QStringLiteral("lblExport"));
    lblExport->setAlignment(Qt::AlignCenter);
    lblExport->setWordWrap(true);
    progressExport = new QProgressBar(panel);
    progressExport->setObjectName(QStringLiteral("progressExport"));
    progressExport->setValue(0);

    auto* layout = new QVBoxLayout(panel);
    layout->addStretch();
    layout->addWidget(lblExport);
    layout->addWidget(progressExport);
    layout->addStretch();
    return panel;
}

void TFrmXMLExport::FillYears()
{
    // Each year's id is stored as item data and read back as yearId in comboYearChange.
    for (const auto& entry : TcOrganisationReads::Years(orgId, TcOrganisationReads::Order::Ascending))
        comboYear->addItem(entry.text, entry.id);
    // findText returns -1 when the year given at creation is not listed, and max turns that into
    // the first entry. For example, with years 2021 and 2022 and year 2020, index 0 (2021) is
    // selected.
    comboYear->setCurrentIndex(std::max(0, comboYear->findText(QString::number(year))));
    // Called directly because the signal is not yet connected. With no years it is skipped, the
    // quarter list stays empty, and Create then passes false to CheckPeriod.
    if (comboYear->count() > 0)
        comboYearChange();
}

// Refills the quarter list of the chosen year and selects the quarter the
// dialog was opened with, so a change of the format selects it again.
void TFrmXMLExport::comboYearChange()
{
    comboQuarter->clear();
    // An empty year list leaves the quarter list cleared.
    if (comboYear->currentIndex() < 0)
        return;
    const int yearId = comboYear->currentData().toInt();
    for (const auto& entry : TcOrganisationReads::Quarters(yearId, TcOrganisationReads::Order::Ascending))
        comboQuarter->addItem(entry.text);
    // PreselectedQuarter gives -1 for an empty list, which leaves no quarter selected.
    comboQuarter->setCurrentIndex(PreselectedQuarter());
}

// The first entry of the quarter number given at creation, else the first.
int TFrmXMLExport::PreselectedQuarter() const
{
    // Entries are matched by the quarter number parsed from their text, because the quarter
    // entries carry no item data.
    for (int i = 0; i < comboQuarter->count(); ++i) {
        if (TQuarterModel::QuarterNumber(comboQuarter->itemText(i)) == quarter)
            return i;
    }
    // For example, with entries for quarters 1 and 2 and quarter 3 requested, the result is 0;
    // with no entries it is -1.
    return comboQuarter->count() > 0 ? 0 : -1;
}

void TFrmXMLExport::btnCreateClick()
{
    // CheckPeriod is told only whether a year and a quarter are chosen. A non-empty result is the
    // reason for refusing.
    const QString period = TcExportCheck::CheckPeriod(comboYear->currentIndex() >= 0,
                                                      comboQuarter->currentIndex() >= 0);
    if (!period.isEmpty()) {
        TErMessage::Warning(period, this);
        return;
    }
    // The models are looked up again by the displayed year number and quarter number, not by the
    // stored item data.
    const std::unique_ptr<TYearModel> chosenYear = TYearModel::GetByYear(orgId, comboYear->currentText().toInt());
    const std::unique_ptr<TQuarterModel> chosenQuarter = TQuarterModel::GetByQuarter(
        chosenYear->Id, TQuarterModel::QuarterNumber(comboQuarter->currentText()));
    // The calculation check runs only when the codes pass, so at most one warning is shown.
    QString empty = TcExportCheck::CheckCodes(*chosenQuarter);
    if (empty.isEmpty())
        empty = TcExportCheck::CheckCalculation(*chosenQuarter);
    if (!empty.isEmpty()) {
        TErMessage::Warning(empty, this);
        return;
    }
    // Held here until the export starts, so an error on the way leaves the
    // dialog free to close.
    std::unique_ptr<TXMLExport> created = CreateExporter(chosenQuarter->Id);
    // A non-empty Check result refuses the export outright, and the exporter is dropped before the
    // warning box opens.
    const QString refused = created->Check();
    if (!refused.isEmpty()) {
        created.reset();
        TErMessage::Warning(refused, this);
        return;
    }
    // A warning only asks the user. Any answer but Yes returns, and created frees the exporter as
    // it goes out of scope.
    const QString warning = created->Warning();
    if (!warning.isEmpty()
        && TErMessage::YesNo(warning + QStringLiteral("\n\nСоздать отчет?"), this) != TErMessage::mrYes)
        return;
    // The bar starts in whole steps, one unit each, over the exporter's step count;
    // ThreadStepProgress may switch it to thousandths later.
    m_steps = created->ProgressStepsCount();
    m_unitsPerStep = 1;
    m_lastStep = 0;
    progressExport->setRange(0, m_steps);
    // From here IsExporting is true, and closing is refused until ThreadTerminated resets the
    // exporter.
    exporter = std::move(created);
    StartExport();
}

std::unique_ptr<TXMLExport> TFrmXMLExport::CreateExporter(int quarterId) const
{
    // The list index is the TReportType. Every type other than rtAdicom goes to TcAviaXMLExport,
    // which is given the type itself.
    const auto type = static_cast<TReportType>(lstReportType->currentIndex());
    if (type == rtAdicom)
        return std::make_unique<TcAdicomXMLExport>(quarterId);
    return std::make_unique<TcAviaXMLExport>(quarterId, type);
}

// Both connections are queued: the thread emits on itself, and only the GUI
// thread touches the widgets.
void TFrmXMLExport::StartExport()
{
    // The worker gets a raw pointer while the dialog keeps ownership, so the exporter is released
    // only after the thread has finished (see ThreadTerminated and the destructor).
    auto* worker = new TExportThread(exporter.get());
    connect(worker, &TExportThread::Progress, this, &TFrmXMLExport::ThreadProgress, Qt::QueuedConnection);
    connect(worker, &TExportThread::StepProgress, this, &TFrmXMLExport::ThreadStepProgress, Qt::QueuedConnection);
    connect(worker, &QThread::finished, this, &TFrmXMLExport::ThreadTerminated, Qt::QueuedConnection);
    // Because the thread deletes itself after finishing, the member is a QPointer that becomes
    // null rather than dangling.
    worker->SetFreeOnTerminate(true);
    thread = worker;
    ShowProgress(true);
    worker->start();
}

void TFrmXMLExport::ThreadProgress(int progress, const QString& text)
{
    // The last whole step is kept for ThreadTerminated, which puts the bar back into whole steps.
    m_lastStep = progress;
    // The value is scaled by the current units per step. For example, once thousandths are active,
    // step 3 shows as 3000.
    progressExport->setValue(progress * m_unitsPerStep);
    // An empty text keeps the previous label.
    if (!text.isEmpty())
        lblExport->setText(text);
}

void TFrmXMLExport::ThreadStepProgress(int step, int permille)
{
    constexpr int kUnits = 1000;
    // The first report within a step switches the bar to thousandths; later reports skip the range
    // change.
    if (m_unitsPerStep != kUnits) {
        m_unitsPerStep = kUnits;
        progressExport->setRange(0, m_steps * kUnits);
    }
    // step counts from 1. For example, with 5 steps, step 2 at 500 permille gives (2-1)*1000+500 =
    // 1500 of 5000. qBound pins values outside 0..5000 to the bar's ends.
    progressExport->setValue(qBound(0, (step - 1) * kUnits + permille, m_steps * kUnits));
}

void TFrmXMLExport::ThreadTerminated()
{
    // Back to whole steps: the bar ends on the last step reported.
    m_unitsPerStep = 1;
    progressExport->setRange(0, m_steps);
    progressExport->setValue(m_lastStep);
    // exporter is still held here, so IsExporting stays true and closing is refused while the
    // result boxes are open.
    const QString error = exporter->LastError();
    if (!error.isEmpty()) {
        // The dialog stays open: the user may fix the cause and try again.
        ShowProgress(false);
        // Releasing the exporter and clearing thread ends the export state; the thread object
        // frees itself.
        exporter.reset();
        thread = nullptr;
        TErMessage::Error(QStringLiteral("Отчет не создан. ") + error, this);
        return;
    }
    // Where describes the written target. The folder that is opened is the exporter's directory,
    // asked for separately from the target path.
    if (TErMessage::YesNo(QStringLiteral("Отчет создан успешно.\n") + TcReportPlace::Where(exporter->GetTargetPath())
                              + QStringLiteral("\n\nОткрыть каталог с данными?"),
                          this)
        == TErMessage::mrYes)
        TcReportPlace::OpenFolder(exporter->GetDirectory(), this);
    // The export state is cleared before accept, so the dialog closes as Accepted with no exporter
    // left.
    ShowProgress(false);
    exporter.reset();
    thread = nullptr;
    accept();
}

void TFrmXMLExport::ShowProgress(bool exporting)
{
    pnlControls->setVisible(!exporting);
    pnlProgress->setVisible(exporting);
}

void TFrmXMLExport::btnCancelClick()
{
    reject();
}

void TFrmXMLExport::btnHelpClick()
{
    TErMessage::Info(HelpText(), this);
}

bool TFrmXMLExport::FormCloseQuery()
{
    // Closing is refused only while an exporter is held, and the warning tells the user why.
    if (!IsExporting())
        return true;
    TErMessage::Warning(QStringLiteral("Пожалуйста, дождитесь завершения операции"), this);
    return false;
}

void TFrmXMLExport::reject()
{
    // When FormCloseQuery refuses, the dialog stays open and its result is unchanged.
    if (FormCloseQuery())
        QDialog::reject();
}
