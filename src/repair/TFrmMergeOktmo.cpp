/*
 * A dialog whose construction runs the merge. m_lines is filled by TcOktmoMerge::Merge in the
 * initializer list, before any widget exists, and the list shows those lines as they are. Creating
 * the dialog therefore merges even if it is never shown; Lines gives the result to the caller.
 */
#include "repair/TFrmMergeOktmo.h"

#include "upgrade/repair/TcOktmoMerge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFrmMergeOktmo::TFrmMergeOktmo(QWidget* owner) : QDialog(owner), m_lines(TcOktmoMerge::Merge())
{
    setObjectName(QStringLiteral("TFrmMergeOktmo"));
    setWindowTitle(QStringLiteral("Объединение территорий"));

    auto* text = new QLabel(QStringLiteral("Следующие территории с одинаковыми кодами ОКТМО были объединены."));
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    lstMerged = new QListWidget;
    lstMerged->setObjectName(QStringLiteral("lstMerged"));
    lstMerged->setAccessibleName(QStringLiteral("Объединенные территории"));
    // An empty result leaves the list empty, but the dialog still shows.
    lstMerged->addItems(m_lines);
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    // Closing accepts, so exec returns Accepted after the close button.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(lstMerged, 1);
    layout->addLayout(buttons);
    resize(640, 320);
}
