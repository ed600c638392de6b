/*
 * Applies the Fusion style and the ':/style.qss' style sheet to the whole application while the
 * object lives, and clears the sheet on destruction.
 */
#include "shell/TFrmSkinManager.h"

#include "platform/widgets/TcTextLimit.h"
#include "shell/TcResources.h"

#include <QApplication>
#include <QFile>

TFrmSkinManager::TFrmSkinManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSkinManager"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    qApp->setStyleSheet(StyleSheet());
    m_textLimits = TcTextLimit::Watch();
}

TFrmSkinManager::~TFrmSkinManager()
{
    qApp->setStyleSheet(QString());
}

QString TFrmSkinManager::StyleSheet()
{
    TcResources::Init();
    QFile file(QStringLiteral(":/style.qss"));
    // An unreadable resource gives an empty sheet and leaves Fusion alone.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
