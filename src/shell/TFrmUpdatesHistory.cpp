/*
 * Shows the version history, read as HTML from the ':/versionHistory' resource, with an optional
 * hint above it and a checkbox stored as show_updates_history. The checkbox starts from the stored
 * value and is written back in done, which every way of closing passes through.
 */
#include "shell/TFrmUpdatesHistory.h"

#include "shell/TcResources.h"
#include "storage/TcLocalConfig.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const QString kShowSetting = QStringLiteral("show_updates_history");
constexpr int kWidth = 600;
constexpr int kHeight = 460;

} // namespace

TFrmUpdatesHistory::TFrmUpdatesHistory(QWidget* owner, bool showTopHint) : QDialog(owner)
{
    CreateWidgets(showTopHint);
    // Only a stored "1" checks the box; a missing value leaves it clear.
    chkShowOnStart->setChecked(TcLocalConfig::GetVal(kShowSetting) == QStringLiteral("1"));
}

QString TFrmUpdatesHistory::HistoryText()
{
    TcResources::Init();
    QFile file(QStringLiteral(":/versionHistory"));
    // A missing resource gives an empty text and an empty browser.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TFrmUpdatesHistory::CreateWidgets(bool showTopHint)
{
    setObjectName(QStringLiteral("TFrmUpdatesHistory"));
    setWindowTitle(QStringLiteral("История обновлений"));
    resize(kWidth, kHeight);

    lblTopHint = new QLabel(
        QStringLiteral("Историю обновлений можно посмотреть на закладке «Сервис», кнопка «О программе»"), this);
    lblTopHint->setObjectName(QStringLiteral("lblTopHint"));
    lblTopHint->setWordWrap(true);
    lblTopHint->setVisible(showTopHint);
    txtHistory = new QTextBrowser(this);
    txtHistory->setObjectName(QStringLiteral("txtHistory"));
    txtHistory->setAccessibleName(QStringLiteral("История обновлений"));
    // Clicking a link in the history does not move the browser away from the text.
    txtHistory->setOpenLinks(false);
    txtHistory->setHtml(HistoryText());
    chkShowOnStart = new QCheckBox(QStringLiteral("Показывать это окно при запуске "), this);
    chkShowOnStart->setObjectName(QStringLiteral("chkShowOnStart"));
    // The trailing space of the caption is trimmed off the accessible name.
    chkShowOnStart->setAccessibleName(chkShowOnStart->text().trimmed());
    btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkShowOnStart);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTopHint);
    layout->addWidget(txtHistory, 1);
    layout->addLayout(bottom);
}

void TFrmUpdatesHistory::done(int result)
{
    // Saved for Close, Escape and the window's close button alike, before the base class ends the
    // dialog.
    TcLocalConfig::SetVal(kShowSetting, chkShowOnStart->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}
