/*
 * Builds a fixed-size dialog saying that no PDF viewer is installed, with an information icon, a
 * wrapped message, and Download and Close buttons. Download opens the address from the build macro
 * through TcDesktop and closes the dialog with accept; Close rejects. When the macro is empty, the
 * Download button is disabled.
 */
#include "shell/TFrmHelpReader.h"

#include "platform/widgets/TcDesktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

// TUNDRAVIS_PDF_READER_URL comes from the build settings (src/CMakeLists.txt).

namespace {

// The message is fixed to this width with word wrap, so its height follows the text and
// SetFixedSize sizes the dialog from it.
constexpr int kTextWidth = 420;
constexpr int kIconSize = 48;

} // namespace

TFrmHelpReader::TFrmHelpReader(QWidget* owner) : QDialog(owner)
{
    CreateWidgets();
}

QString TFrmHelpReader::DownloadAddress()
{
    return QStringLiteral(TUNDRAVIS_PDF_READER_URL);
}

void TFrmHelpReader::CreateWidgets()
{
    setObjectName(QStringLiteral("TFrmHelpReader"));
    setWindowTitle(QStringLiteral("Справочная система"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    // The current style's information icon, rendered at kIconSize pixels.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize));
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setFixedWidth(kTextWidth);
    lblMessage->setText(
        QStringLiteral("На вашем компьютере не установлено программное обеспечение, необходимое для просмотра файлов "
                       "Adobe Acrobat (PDF).\n\nЧтобы установить необходимое ПО, нажмите кнопку \"Загрузить Adobe "
                       "Reader\", после чего начнется скачивание дистрибутива в вашем браузере. Для загрузки "
                       "необходимо подключение к Интернету."));

    btnDownload = new QPushButton(QStringLiteral("Загрузить Adobe Reader"), this);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    btnDownload->setDefault(true);
    // An empty address would open nothing, so the button is disabled.
    btnDownload->setEnabled(!DownloadAddress().isEmpty());
    btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnDownload, &QPushButton::clicked, this, &TFrmHelpReader::btnDownloadClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(lblMessage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void TFrmHelpReader::btnDownloadClick()
{
    TcDesktop::OpenUrl(QUrl(DownloadAddress()));
    // Accepting after opening lets the caller tell a download from Close by the result of exec.
    accept();
}
