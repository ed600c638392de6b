/*
 * Dialog that adds a site to an NV section. The constructor reads the section's kind, organisation
 * and OKTMO, then builds a read-only grid over a DataSet filled by TcPromReads::OpenFixedSites,
 * greying rows whose cnt is nonzero. The Add button, a double click or Enter call AddSelected,
 * which asks TcPromOps::AddSite for the current row's fixed site and accepts with the new id, or
 * shows the returned warning and stays open. OpenManager runs the object manager modally and
 * reloads the list afterwards.
 */
#include "manage/TFrmAddProm.h"

#include "base/log/TErMessage.h"
#include "manage/TFrmPromManager.h"
#include "manage/TcPromWords.h"
#include "ops/prom/TcPromOps.h"
#include "ops/prom/TcPromReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QColor kUsedText(128, 128, 128);

GridColumn Column(const char* field, const char* title, int width)
{
    GridColumn column;
    column.field = QString::fromLatin1(field);
    column.title = QString::fromUtf8(title);
    column.width = width;
    return column;
}
}

TFrmAddProm::TFrmAddProm(QWidget* owner, int nvId)
    : QDialog(owner), m_nvId(nvId), m_fixedSites(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmAddProm"));
    m_fixedSites->setObjectName(QStringLiteral("fixedSitesDataSet"));
    // ReadSection must run first, because the title, the heading and the list all use m_kind,
    // m_orgId and m_oktmo.
    ReadSection();
    setWindowTitle(TcPromWords::AddCaption(m_kind));
    CreateControls();
    OpenList();
}

TFrmAddProm::~TFrmAddProm()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

QString TFrmAddProm::ManagerHint()
{
    return QStringLiteral("Открыть менеджер объектов<br>в режиме фильтрации по среде и ОКТМО");
}

void TFrmAddProm::ReadSection()
{
    const TcPromReads::TSection section = TcPromReads::Section(m_nvId);
    m_kind = section.kind;
    m_orgId = section.orgId;
    m_oktmo = section.oktmo;
}

void TFrmAddProm::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Выберите ") + TcPromWords::Accusative(m_kind), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("promGrid"));
    m_grid->setAccessibleGridName(heading->text());
    m_grid->setColumns({Column("name", "Наименование", 260), Column("address", "Адрес", 260)});
    m_grid->setReadOnlyList(true);
    m_grid->setFooterVisible(false);
    m_grid->setCellLook([](const DataSet& set, int row, const QString&, bool) {
        CellLook look;
        // A nonzero cnt greys the row; the field is found by name on every call.
        if (set.Value(row, set.FieldIndex(QStringLiteral("cnt"))).toInt() != 0)
            look.foreground = kUsedText;
        return look;
    });
    m_grid->setMinimumSize(560, 260);
    heading->setBuddy(m_grid->view());
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_btnManager = new QPushButton(QStringLiteral("Открыть менеджер объектов"), this);
    m_btnManager->setObjectName(QStringLiteral("btnManager"));
    m_btnManager->setToolTip(ManagerHint());
    // Without auto-default this button would take Enter when focused; Enter otherwise goes to the
    // default Add button.
    m_btnManager->setAutoDefault(false);
    buttons->addWidget(m_btnManager);
    buttons->addStretch(1);
    m_btnAdd = new QPushButton(QStringLiteral("Добавить"), this);
    m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
    m_btnAdd->setDefault(true);
    buttons->addWidget(m_btnAdd);
    layout->addLayout(buttons);

    connect(m_btnAdd, &QPushButton::clicked, this, &TFrmAddProm::AddSelected);
    connect(m_btnManager, &QPushButton::clicked, this, &TFrmAddProm::OpenManager);
    connect(m_grid, &DataGrid::cellDoubleClicked, this, [this] { AddSelected(); });
    connect(m_grid, &DataGrid::enterPressed, this, [this] { AddSelected(); });
}

void TFrmAddProm::OpenList()
{
    TcPromReads::OpenFixedSites(*m_fixedSites, m_nvId, TcPromReads::TSection{m_kind, m_orgId, m_oktmo});
    // The data set is attached only once; later reloads refill the same set that the grid already
    // shows.
    if (m_grid->dataSet() != m_fixedSites.get())
        m_grid->setDataSet(m_fixedSites.get());
}

void TFrmAddProm::AddSelected()
{
    // With an empty list or no current row the user is warned and the dialog stays open.
    if (m_fixedSites->IsEmpty() || m_fixedSites->CurrentRow() < 0) {
        TErMessage::Warning(QStringLiteral("Вы не выбрали ") + TcPromWords::ChosenPhrase(m_kind)
                                + QStringLiteral(" Для создания нажмите кнопку \"Открыть менеджер\""),
                            this);
        return;
    }
    const int fixedId = m_fixedSites->FieldByName(QStringLiteral("id")).AsInteger();
    const TcCreateProm::TCreated created = TcPromOps::AddSite(m_nvId, fixedId);
    // A non-empty warning means the site was not added; the dialog stays open and m_selected keeps
    // its previous value.
    if (!created.warning.isEmpty()) {
        TErMessage::Warning(created.warning, this);
        return;
    }
    m_selected = created.id;
    accept();
}

void TFrmAddProm::OpenManager()
{
    // The flag is set before the manager runs, so it reads true whatever happened inside.
    m_managerHasOpened = true;
    TFrmPromManager manager(this, m_oktmo, m_kind, m_orgId);
    manager.exec();
    OpenList();
}
