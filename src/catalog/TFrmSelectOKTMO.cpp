/*
 * Picks an OKTMO code and its territory from a list filtered by two search boxes. Typing restarts
 * a single-shot timer, and only its timeout calls Reopen, which reads the list again with both
 * texts. btnSelectClick first runs ApplyFilter, so any pending reread is finished before the
 * current row is taken.
 */
#include "catalog/TFrmSelectOKTMO.h"

#include "base/log/TErMessage.h"
#include "ops/catalog/TcOktmoListReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/TFrmWait.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The sizes of the classifier's columns.
constexpr int kCodeLength = 11;
constexpr int kRegionLength = 255;
}

TFrmSelectOKTMO::TFrmSelectOKTMO(QWidget* owner) : QDialog(owner), m_list(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmSelectOKTMO"));
    setWindowTitle(QStringLiteral("Выбор ОКТМО"));
    CreateWidgets();
    // The wait window covers the first, unfiltered read and closes when the constructor returns.
    const std::unique_ptr<TFrmWait> wait = TFrmWait::Show();
    TcOktmoListReads::Open(*m_list, QString(), QString());
    oktmoGrid->setDataSet(m_list.get());
    // The user searches first: typing goes to the code box.
    edtCode->setFocus();
}

TFrmSelectOKTMO::~TFrmSelectOKTMO() = default;

void TFrmSelectOKTMO::CreateWidgets()
{
    // Each keystroke restarts the wait; the list is read once typing pauses.
    m_filterTimer = new QTimer(this);
    // The timer must exist before CreateSearch runs, since each box connects its textChanged to
    // it. Being single-shot, it gives one reread per pause in typing.
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(FilterDelayMs);
    connect(m_filterTimer, &QTimer::timeout, this, &TFrmSelectOKTMO::Reopen);

    auto* layout = new QVBoxLayout(this);
    oktmoGrid = new DataGrid(this);
    oktmoGrid->setObjectName(QStringLiteral("oktmoGrid"));
    oktmoGrid->setAccessibleGridName(QStringLiteral("Список ОКТМО"));
    oktmoGrid->setReadOnlyList(true);
    oktmoGrid->setFooterVisible(false);
    GridColumn code;
    code.field = QStringLiteral("oktmo");
    code.title = QStringLiteral("Код ОКТМО");
    code.width = 100;
    GridColumn region;
    region.field = QStringLiteral("region");
    region.title = QStringLiteral("Территория");
    region.width = 420;
    oktmoGrid->setColumns({code, region});
    connect(oktmoGrid, &DataGrid::cellDoubleClicked, this, &TFrmSelectOKTMO::btnSelectClick);
    connect(oktmoGrid, &DataGrid::enterPressed, this, &TFrmSelectOKTMO::btnSelectClick);
    layout->addWidget(oktmoGrid, 1);
    layout->addWidget(CreateSearch());

    auto* buttons = new TcDialogButtons(this, QStringLiteral("Выбрать"), QStringLiteral("btnSelect"),
                                        [this] { btnSelectClick(); });
    layout->addWidget(buttons);

    resize(620, 560);
}

QWidget* TFrmSelectOKTMO::CreateSearch()
{
    auto* group = new QGroupBox(QStringLiteral("Поиск"), this);
    group->setObjectName(QStringLiteral("grpSearch"));
    auto* grid = new QGridLayout(group);
    const auto box = [&](const QString& caption, const char* name, int maxLength, int column) {
        auto* label = new QLabel(caption, group);
        auto* field = new QLineEdit(group);
        field->setObjectName(QLatin1String(name));
        field->setMaxLength(maxLength);
        field->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        label->setBuddy(field);
        grid->addWidget(label, 0, column);
        grid->addWidget(field, 0, column + 1);
        // start() without arguments restarts the timer with the set interval even while it runs,
        // so the read waits for the last keystroke.
        connect(field, &QLineEdit::textChanged, m_filterTimer, qOverload<>(&QTimer::start));
        return field;
    };
    edtCode = box(QStringLiteral("&Код"), "edtCode", kCodeLength, 0);
    edtRegion = box(QStringLiteral("&Территория"), "edtRegion", kRegionLength, 2);
    // The labels sit in columns 0 and 2 and the boxes in 1 and 3; the stretches share the spare
    // width 1 to 3 between the code box and the territory box.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 3);
    return group;
}

void TFrmSelectOKTMO::Reopen()
{
    TcOktmoListReads::Open(*m_list, edtCode->text(), edtRegion->text());
}

void TFrmSelectOKTMO::ApplyFilter()
{
    // A timer that is not running means the list already matches the boxes; otherwise the pending
    // read is done now instead of on timeout.
    if (!m_filterTimer->isActive())
        return;
    m_filterTimer->stop();
    Reopen();
}

void TFrmSelectOKTMO::btnSelectClick()
{
    // A choice made right after typing is a choice from the narrowed list.
    ApplyFilter();
    // An empty list after filtering gives a warning and keeps the dialog open.
    if (m_list->IsEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо выбрать ОКТМО"), this);
        return;
    }
    // Both the code and its territory come from the current row of the narrowed list.
    m_oktmo = m_list->FieldByName(QStringLiteral("oktmo")).AsString();
    m_region = m_list->FieldByName(QStringLiteral("region")).AsString();
    accept();
}
