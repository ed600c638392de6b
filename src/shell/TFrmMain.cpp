#include "shell/TFrmMain.h"

#include "base/log/TErMessage.h"

#include <QCloseEvent>
#include <QLabel>

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Tundravis. Расчет платы за негативное воздействие на окружающую среду"));
    auto* placeholder = new QLabel(this);
    placeholder->setObjectName(QStringLiteral("pnlPlaceholder"));
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    resize(1024, 700);
}

void TFrmMain::Init()
{
}

void TFrmMain::SetClosingSilently(bool silently)
{
    m_closingSilently = silently;
}

bool TFrmMain::ClosingSilently() const
{
    return m_closingSilently;
}

bool TFrmMain::WasClosed() const
{
    return m_closed;
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    if (!m_closingSilently
        && TErMessage::YesNo(QStringLiteral("Завершить работу программы?"), this) != TErMessage::mrYes) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    Q_EMIT Closed();
}
