/*
 * Builds and runs the dialog that renames a site for one period. The constructor lays out the
 * controls first, then Load fills them from TcSiteReads::Info and records the fixed site id. That
 * id decides whether copying from the fixed site is offered. CopyFromFixed only refills the two
 * edit fields. Save passes them to TcSiteOps::Rename and either accepts or warns with the kind's
 * words. The dialog centres itself on its screen each time it is shown.
 */
#include "views/site/TFrmEditSite.h"

#include "base/log/TErMessage.h"
#include "ops/site/TcSiteOps.h"
#include "ops/site/TcSiteReads.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The minimum width of the name field, counted in average character widths.
constexpr int kFieldChars = 70;
}

// CreateControls must run before Load, because Load writes into the controls it creates.
TFrmEditSite::TFrmEditSite(QWidget* owner, int promId, TSiteWords words)
    : QDialog(owner), m_promId(promId), m_words(std::move(words))
{
    setObjectName(m_words.className);
    setWindowTitle(m_words.title);
    CreateControls();
    Load();
}

// Read-only fields get ClickFocus, so Tab passes over them while their text can still be selected
// with the mouse. Every field is capped at kMaxLength.
QLineEdit* TFrmEditSite::Field(const QString& objectName, const QString& accessibleName, bool readOnly)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    field->setReadOnly(readOnly);
    field->setMaxLength(kMaxLength);
    if (readOnly)
        field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

void TFrmEditSite::CreateControls()
{
    m_edtEnvironment = Field(QStringLiteral("edtEnvironment"), QStringLiteral("Среда"), true);
    m_edtOktmo = Field(QStringLiteral("edtOktmo"), QStringLiteral("ОКТМО"), true);
    m_edtOktmoRegion = Field(QStringLiteral("edtOktmoRegion"), QStringLiteral("Территория ОКТМО"), true);
    // chopped(1) drops the label's trailing colon, so "Наименование промплощадки:" becomes the
    // accessible name "Наименование промплощадки".
    m_edtFixedProm = Field(QStringLiteral("edtFixedProm"), m_words.fixedLabel.chopped(1), true);
    m_edtName = Field(QStringLiteral("edtName"), QStringLiteral("Наименование"), false);
    m_edtAddress = Field(QStringLiteral("edtAddress"), QStringLiteral("Адрес"), false);
    m_edtName->setMinimumWidth(m_edtName->fontMetrics().averageCharWidth() * kFieldChars);
    // The width fits the sample eleven-digit text plus 12 pixels. The region field beside it takes
    // the rest of the row through its stretch of 1.
    m_edtOktmo->setMaximumWidth(m_edtOktmo->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);

    auto* oktmo = new QHBoxLayout;
    oktmo->addWidget(m_edtOktmo);
    oktmo->addWidget(m_edtOktmoRegion, 1);

    // The text is set in Load, because it includes the period. The buddy makes the label's
    // mnemonic move focus to the field.
    m_lblName = new QLabel;
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setBuddy(m_edtName);
    auto* lblAddress = new QLabel(QStringLiteral("&Адрес:"));
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setBuddy(m_edtAddress);

    auto* form = new QFormLayout;
    // Keeps each label beside its field, whatever the dialog's width.
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->addRow(QStringLiteral("Среда:"), m_edtEnvironment);
    form->addRow(QStringLiteral("ОКТМО:"), oktmo);
    form->addRow(m_words.fixedLabel, m_edtFixedProm);

    m_lblInfo = new QLabel;
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setWordWrap(true);

    // The leading '&' makes the caption's first letter the shortcut. Without autoDefault, Enter
    // pressed while the button has focus does not copy.
    m_btnCopy = new QPushButton(QLatin1Char('&') + m_words.copyCaption);
    m_btnCopy->setObjectName(QStringLiteral("btnCopy"));
    m_btnCopy->setToolTip(QStringLiteral("Подставить наименование и адрес"));
    m_btnCopy->setAutoDefault(false);
    connect(m_btnCopy, &QPushButton::clicked, this, &TFrmEditSite::CopyFromFixed);
    auto* buttons = new TcDialogButtons(this, QStringLiteral("&Сохранить"), QStringLiteral("btnSave"),
                                        [this] { Save(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_btnCopy);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(m_lblName);
    layout->addWidget(m_edtName);
    layout->addWidget(lblAddress);
    layout->addWidget(m_edtAddress);
    layout->addSpacing(6);
    layout->addWidget(m_lblInfo);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    // The dialog takes the layout's size and cannot be resized. The label texts set in Load decide
    // the final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_edtName, m_edtAddress);
}

void TFrmEditSite::Load()
{
    const TcSiteReads::TSiteInfo site = TcSiteReads::Info(m_promId);
    // The period text is the quarter, a space, the year, then " г.". The name label then becomes
    // nameLabel, the period and a colon.
    const QString period = site.quarter + QLatin1Char(' ') + site.year + QStringLiteral(" г.");
    m_edtEnvironment->setText(m_words.environment);
    m_edtOktmo->setText(site.oktmo);
    m_edtOktmoRegion->setText(site.oktmoRegion);
    m_edtName->setText(site.name);
    m_edtAddress->setText(site.address);
    m_lblName->setText(m_words.nameLabel + period + QLatin1Char(':'));
    m_lblInfo->setText(QStringLiteral("Изменение наименования или адреса затронет только расчет за ") + period
                       + QLatin1Char(' ') + m_words.infoTail);

    m_fixedId = site.fixedId;
    // A negative id, as in the default -1, means the site is not bound. In that case the copy
    // button and the fixed field are disabled, and the field shows the unbound text in italics.
    const bool bound = m_fixedId >= 0;
    m_btnCopy->setEnabled(bound);
    m_edtFixedProm->setEnabled(bound);
    QFont font = m_edtFixedProm->font();
    font.setItalic(!bound);
    m_edtFixedProm->setFont(font);
    m_edtFixedProm->setText(bound ? site.fixedName : m_words.unbound);
    // setText leaves the cursor at the end, so without this a long text would show only its tail.
    for (QLineEdit* field : {m_edtOktmoRegion, m_edtFixedProm, m_edtName, m_edtAddress})
        field->setCursorPosition(0);
}

// Nothing is stored until "Сохранить".
void TFrmEditSite::CopyFromFixed()
{
    // With no fixed name and address returned, both edit fields stay as they are.
    const std::optional<TcSiteReads::TNameAddress> fixed = TcSiteReads::FixedNameAddress(m_promId);
    if (!fixed)
        return;
    m_edtName->setText(fixed->name);
    m_edtAddress->setText(fixed->address);
}

void TFrmEditSite::Save()
{
    // Only Saved closes the dialog. After either warning, focus returns to the name field, and the
    // dialog stays open with the user's texts.
    switch (TcSiteOps::Rename(m_promId, m_edtName->text(), m_edtAddress->text())) {
    case TcSiteOps::TRename::Saved:
        accept();
        return;
    case TcSiteOps::TRename::EmptyName:
        TErMessage::Warning(m_words.emptyName, this);
        break;
    case TcSiteOps::TRename::NameTaken:
        TErMessage::Warning(m_words.duplicateName, this);
        break;
    }
    m_edtName->setFocus();
}

void TFrmEditSite::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after the base handler, once the fixed size is known. The frame, decoration included,
    // is centred on the screen's available area. Without a screen, the position is left alone.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
