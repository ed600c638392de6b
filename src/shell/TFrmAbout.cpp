/*
 * Builds the modal About dialog: a picture on the left, a column of labels and links on the right,
 * and History and Close buttons below. The versions come from TcVersion, TcAboutReads and the
 * help_version key of TcLocalConfig. The support site and e-mail are compile-time macros, and a
 * link with an empty address stays hidden. Activating a link opens it through TcDesktop, and
 * History opens TFrmUpdatesHistory modally over this dialog.
 */
#include "shell/TFrmAbout.h"

#include "base/TcVersion.h"
#include "ops/about/TcAboutReads.h"
#include "platform/widgets/TcDesktop.h"
#include "shell/TFrmUpdatesHistory.h"
#include "shell/TcResources.h"
#include "storage/TcLocalConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

// TUNDRAVIS_SUPPORT_SITE and TUNDRAVIS_SUPPORT_EMAIL come from the build
// settings (src/CMakeLists.txt).

namespace {

// The logo is scaled to fit this box with its proportions kept. The label is fixed to the box, so
// the layout is the same whether or not the image loaded.
const QSize kPictureSize(240, 160);

} // namespace

TFrmAbout::TFrmAbout(QWidget* owner) : QDialog(owner)
{
    CreateWidgets();
}

QString TFrmAbout::SupportSite()
{
    return QStringLiteral(TUNDRAVIS_SUPPORT_SITE);
}

QString TFrmAbout::SupportEmail()
{
    return QStringLiteral(TUNDRAVIS_SUPPORT_EMAIL);
}

void TFrmAbout::CreateWidgets()
{
    setObjectName(QStringLiteral("TFrmAbout"));
    setWindowTitle(QStringLiteral("О программе"));

    // pnlText and its layout must exist before AddLabel and AddLink, which add to
    // pnlText->layout().
    pnlText = new QWidget(this);
    pnlText->setObjectName(QStringLiteral("pnlText"));
    auto* text = new QVBoxLayout(pnlText);
    text->setContentsMargins(0, 0, 0, 0);
    QLabel* name = AddLabel("lblName", QStringLiteral("Tundravis: Расчет платы за НВОС"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    AddLabel("lblProgramVersion", QStringLiteral("Программа: версия ") + TcVersion::Program());
    AddLabel("lblReferenceVersion", QStringLiteral("Справочник: версия ") + TcAboutReads::ReferenceVersion());
    AddLabel("lblHelpVersion",
             QStringLiteral("Помощь: версия ") + TcLocalConfig::GetVal(QStringLiteral("help_version")));
    AddLink("lblSite", SupportSite(), SupportSite());
    const QString email = SupportEmail();
    // An empty e-mail gives an empty address, so AddLink hides the label instead of showing a bare
    // mailto: link.
    AddLink("lblEmail", email.isEmpty() ? QString() : QStringLiteral("mailto:") + email, email);
    text->addStretch(1);

    btnHistory = new QPushButton(QStringLiteral("История обновлений"), this);
    btnHistory->setObjectName(QStringLiteral("btnHistory"));
    // Not auto-default, so Enter goes to Close, the default button.
    btnHistory->setAutoDefault(false);
    btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnHistory, &QPushButton::clicked, this, &TFrmAbout::btnHistoryClick);
    // Close rejects, so exec returns Rejected.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(CreatePicture(), 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addWidget(pnlText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnHistory);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QLabel* TFrmAbout::CreatePicture()
{
    // Init runs before ":/splash" is loaded. A missing image leaves the label empty but still
    // sized.
    TcResources::Init();
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    picture->setAccessibleName(QStringLiteral("Tundravis"));
    const QPixmap splash(QStringLiteral(":/splash"));
    if (!splash.isNull())
        picture->setPixmap(splash.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setFixedSize(kPictureSize);
    return picture;
}

QLabel* TFrmAbout::AddLabel(const char* objectName, const QString& text)
{
    auto* label = new QLabel(text, pnlText);
    label->setObjectName(QLatin1String(objectName));
    // Plain text, so the version strings read from storage are never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    pnlText->layout()->addWidget(label);
    return label;
}

// A link label; an unset address leaves it hidden.
QLabel* TFrmAbout::AddLink(const char* objectName, const QString& address, const QString& text)
{
    auto* label = new QLabel(pnlText);
    label->setObjectName(QLatin1String(objectName));
    label->setTextFormat(Qt::RichText);
    // Both the address and the caption are HTML-escaped before going into the anchor, so a
    // character such as & or " in either cannot break the markup.
    label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setAccessibleName(text);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Tab focus together with the keyboard link flag lets the link be reached and activated
    // without a mouse.
    label->setFocusPolicy(Qt::TabFocus);
    label->setVisible(!address.isEmpty());
    connect(label, &QLabel::linkActivated, this, &TFrmAbout::LinkActivated);
    pnlText->layout()->addWidget(label);
    return label;
}

void TFrmAbout::LinkActivated(const QString& link)
{
    TcDesktop::OpenUrl(QUrl(link));
}

void TFrmAbout::btnHistoryClick()
{
    // The history dialog is parented to this one and runs modally until it is closed.
    TFrmUpdatesHistory history(this, false);
    history.exec();
}
