/*
 * Builds a placeholder widget that shows only its caption, in bold at 1.2 times the default size,
 * kept at the top by a stretch below it.
 */
#include "shell/TFraPendingPanel.h"

#include <QLabel>
#include <QVBoxLayout>

TFraPendingPanel::TFraPendingPanel(const QString& objectName, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(objectName);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("lblCaption"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addStretch();
}
