#include "views/site/TFrmEditSite.h"

#include "base/TcSqlLiteral.h"
#include "base/log/TErMessage.h"
#include "platform/widgets/TcDialogButtons.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int kFieldChars = 70;

QString Num(int value)
{
    return QString::number(value);
}
}

TFrmEditSite::TFrmEditSite(QWidget* owner, int promId, TSiteWords words)
    : QDialog(owner), m_promId(promId), m_words(std::move(words))
{
    setObjectName(m_words.className);
    setWindowTitle(m_words.title);
    CreateControls();
    Load();
}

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
    m_edtFixedProm = Field(QStringLiteral("edtFixedProm"), m_words.fixedLabel.chopped(1), true);
    m_edtName = Field(QStringLiteral("edtName"), QStringLiteral("Наименование"), false);
    m_edtAddress = Field(QStringLiteral("edtAddress"), QStringLiteral("Адрес"), false);
    m_edtName->setMinimumWidth(m_edtName->fontMetrics().averageCharWidth() * kFieldChars);
    m_edtOktmo->setMaximumWidth(m_edtOktmo->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 12);

    auto* oktmo = new QHBoxLayout;
    oktmo->addWidget(m_edtOktmo);
    oktmo->addWidget(m_edtOktmoRegion, 1);

    m_lblName = new QLabel;
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setBuddy(m_edtName);
    auto* lblAddress = new QLabel(QStringLiteral("&Адрес:"));
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblAddress->setBuddy(m_edtAddress);

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->addRow(QStringLiteral("Среда:"), m_edtEnvironment);
    form->addRow(QStringLiteral("ОКТМО:"), oktmo);
    form->addRow(m_words.fixedLabel, m_edtFixedProm);

    m_lblInfo = new QLabel;
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setWordWrap(true);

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
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(m_edtName, m_edtAddress);
}

void TFrmEditSite::Load()
{
    const std::unique_ptr<TcQuery> site = TcStorage::Query(
        QStringLiteral("select [prom].[name], [prom].[address], [prom].[id_prom_s], [object].[oktmo], "
                       "[object].[oktmo_region], [quarter].[quarter], [year].[year] from (([prom] inner join "
                       "[object] on [object].[id_object] = [prom].[id_object]) inner join [year] on "
                       "[year].[id_year] = [prom].[id_year]) inner join [quarter] on [quarter].[id_quarter] = "
                       "[prom].[id_quarter] where [id] = ")
        + Num(m_promId));
    const QString period = site->GetString(QStringLiteral("quarter")) + QLatin1Char(' ')
                           + site->GetString(QStringLiteral("year")) + QStringLiteral(" г.");
    m_edtEnvironment->setText(m_words.environment);
    m_edtOktmo->setText(site->GetString(QStringLiteral("oktmo")));
    m_edtOktmoRegion->setText(site->GetString(QStringLiteral("oktmo_region")));
    m_edtName->setText(site->GetString(QStringLiteral("name")));
    m_edtAddress->setText(site->GetString(QStringLiteral("address")));
    m_lblName->setText(m_words.nameLabel + period + QLatin1Char(':'));
    m_lblInfo->setText(QStringLiteral("Изменение наименования или адреса затронет только расчет за ") + period
                       + QLatin1Char(' ') + m_words.infoTail);

    m_fixedId = site->GetInteger(QStringLiteral("id_prom_s"));
    const bool bound = m_fixedId >= 0;
    m_btnCopy->setEnabled(bound);
    m_edtFixedProm->setEnabled(bound);
    QFont font = m_edtFixedProm->font();
    font.setItalic(!bound);
    m_edtFixedProm->setFont(font);
    m_edtFixedProm->setText(
        bound ? TcDbHelper::ScalarString(QStringLiteral("name"),
                                         QStringLiteral("select [name] from [prom_s] where [id] = ") + Num(m_fixedId))
              : m_words.unbound);
    for (QLineEdit* field : {m_edtOktmoRegion, m_edtFixedProm, m_edtName, m_edtAddress})
        field->setCursorPosition(0);
}

// Nothing is stored until "Сохранить".
void TFrmEditSite::CopyFromFixed()
{
    const int fixedId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_prom_s"), QStringLiteral("select [id_prom_s] from [prom] where [id] = ") + Num(m_promId));
    if (fixedId == -1)
        return;
    const std::unique_ptr<TcQuery> fixed = TcStorage::Query(
        QStringLiteral("select [name], [address] from [prom_s] where [id] = ") + Num(fixedId));
    m_edtName->setText(fixed->GetString(QStringLiteral("name")));
    m_edtAddress->setText(fixed->GetString(QStringLiteral("address")));
}

void TFrmEditSite::Save()
{
    const QString name = m_edtName->text().trimmed();
    if (name.isEmpty()) {
        TErMessage::Warning(m_words.emptyName, this);
        m_edtName->setFocus();
        return;
    }
    const int nvId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_type"), QStringLiteral("select [id_type] from [prom] where [id] = ") + Num(m_promId));
    if (TcDbHelper::Count(QStringLiteral("prom"), QStringLiteral("where [name] = ") + TcSqlLiteral::Text(name)
                                                      + QStringLiteral(" and [id] <> ") + Num(m_promId)
                                                      + QStringLiteral(" and [id_type] = ") + Num(nvId))
        > 0) {
        TErMessage::Warning(m_words.duplicateName, this);
        m_edtName->setFocus();
        return;
    }
    TcUpdateSet set;
    set.Add(QStringLiteral("name"), m_edtName->text());
    set.Add(QStringLiteral("address"), m_edtAddress->text());
    TcStorage::Exec(QStringLiteral("update [prom] set ") + set.GetSetString() + QStringLiteral(" where [id] = ")
                    + Num(m_promId));
    accept();
}

void TFrmEditSite::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
