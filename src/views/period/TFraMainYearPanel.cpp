/*
 * Drives one year of an organisation: a strip with remove-year and change-year commands and one
 * toggle button for each of the four quarters. Update reads the year and gives each quarter's
 * button the add or remove picture. A click on a quarter button acts on that picture, so the
 * picture is the state linking Update and QuarterClick. Each change is made through the ops
 * classes first and then announced by a signal so the tree can follow; after that the panel
 * rereads itself, except when the year itself was removed.
 */
#include "views/period/TFraMainYearPanel.h"

#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcCreatePeriod.h"
#include "model/TYearModel.h"
#include "ops/period/TcQuarterOps.h"
#include "ops/period/TcQuarterReads.h"
#include "ops/period/TcYearOps.h"
#include "platform/widgets/TcToggleButton.h"
#include "views/period/TFrmYear.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Picture indexes of a quarter button: add when the year lacks the quarter, remove when it has it.
constexpr int kAdd = 0;
constexpr int kRemove = 1;
}

TFraMainYearPanel::TFraMainYearPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFraMainYearPanel"));
    CreateWidgets();
}

QString TFraMainYearPanel::QuarterOrdinal(int quarter)
{
    static const char* const ordinals[] = {"первый", "второй", "третий", "четвертый"};
    // Quarters outside 1..4 give an empty string instead of indexing past the array.
    return quarter >= 1 && quarter <= 4 ? QString::fromUtf8(ordinals[quarter - 1]) : QString();
}

void TFraMainYearPanel::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("pnlTools"));
    auto* tools = new QHBoxLayout(strip);
    // Captures strip and tools by reference and is called only while this method runs.
    const auto command = [&](const QString& text, const char* name, QStyle::StandardPixmap picture) {
        auto* button = new QToolButton(strip);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        button->setIcon(style()->standardIcon(picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFocusPolicy(Qt::StrongFocus);
        tools->addWidget(button);
        return button;
    };
    btnRemoveYear = command(QStringLiteral("Удалить год"), "btnRemoveYear", QStyle::SP_TrashIcon);
    btnChangeYear = command(QStringLiteral("Изменить год"), "btnChangeYear", QStyle::SP_FileDialogDetailedView);
    connect(btnRemoveYear, &QToolButton::clicked, this, &TFraMainYearPanel::btnRemoveYearClick);
    connect(btnChangeYear, &QToolButton::clicked, this, &TFraMainYearPanel::btnChangeYearClick);
    // Button n is stored at btnQuarter[n - 1], and its handler passes n, the quarter's number, not
    // the index.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        auto* button = new TcToggleButton(strip);
        button->setObjectName(QStringLiteral("btnQuarter") + QString::number(quarter));
        button->setText(QString::number(quarter) + QStringLiteral(" квартал"));
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &TcToggleButton::clicked, this, [this, quarter] { QuarterClick(quarter); });
        tools->addWidget(button);
        btnQuarter[quarter - 1] = button;
    }
    tools->addStretch(1);
    layout->addWidget(strip);
    layout->addStretch(1);
}

void TFraMainYearPanel::Update(int yearId)
{
    this->yearId = yearId;
    const std::unique_ptr<TYearModel> model = TYearModel::Get(yearId);
    orgId = model->IdOrg();
    year = model->Year;
    // Every button is first reset to add, and then the buttons of the quarters the year has are
    // switched to remove. Without the reset, a removed quarter would keep its remove picture.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        btnQuarter[quarter - 1]->SetPicture(kAdd);
        btnQuarter[quarter - 1]->setToolTip(QStringLiteral("Добавить ") + QuarterOrdinal(quarter)
                                            + QStringLiteral(" квартал"));
    }
    // Each quarter read must lie in 1..4, since it indexes btnQuarter directly.
    for (const int quarter : TcQuarterReads::Quarters(yearId)) {
        btnQuarter[quarter - 1]->SetPicture(kRemove);
        btnQuarter[quarter - 1]->setToolTip(QStringLiteral("Удалить ") + QuarterOrdinal(quarter)
                                            + QStringLiteral(" квартал"));
    }
    // Only the year goes to the status line; the quarter and NV texts are cleared.
    Q_EMIT OnNeedUpdateTray(QString::number(year), QString(), QString());
}

void TFraMainYearPanel::QuarterClick(int quarter)
{
    // Acts on the picture that Update last set, not on a fresh read.
    if (btnQuarter[quarter - 1]->Picture() == kRemove)
        RemoveQuarter(quarter);
    else
        AddQuarter(quarter);
}

void TFraMainYearPanel::AddQuarter(int quarter)
{
    // The new quarter's id from Create goes to the tree before the buttons are reread.
    const int quarterId = TcQuarterOps::Create(yearId, quarter);
    Q_EMIT OnNeedAddQuarterNode(quarterId);
    Update(yearId);
}

void TFraMainYearPanel::RemoveQuarter(int quarter)
{
    const int quarterId = TcCreatePeriod::FindQuarter(yearId, quarter);
    // A quarter the database no longer has gives 0; the buttons are then just reread, and no
    // question is asked.
    if (quarterId == 0) {
        Update(yearId);
        return;
    }
    if (TErMessage::YesNo(QStringLiteral("Удалить ") + TcCreatePeriod::QuarterText(quarter) + QLatin1Char(' ')
                              + QString::number(year) + QStringLiteral(" г. со всеми данными?"),
                          this, TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    // The quarter is removed in the database first, then the tree is told, then the buttons are
    // reread.
    TcQuarterOps::Remove(quarterId);
    Q_EMIT OnNeedRemoveQuarterNode(quarterId);
    Update(yearId);
}

void TFraMainYearPanel::btnChangeYearClick()
{
    TFrmYear dialog(this, yearId, orgId);
    // The dialog edits this year; the tree node and the panel are refreshed only after it is
    // accepted.
    if (dialog.exec() != QDialog::Accepted)
        return;
    Q_EMIT OnNeedModifyYearNode(yearId);
    Update(yearId);
}

void TFraMainYearPanel::btnRemoveYearClick()
{
    if (TErMessage::YesNo(QStringLiteral("Удалить ") + QString::number(year) + QStringLiteral(" г. со всеми данными?"),
                          this, TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    // No Update follows, since the year is gone; the tree is told to drop its node.
    TcYearOps::Remove(yearId);
    Q_EMIT OnNeedRemoveYearNode(yearId);
}
