/*
 * Edits installation settings kept in TcLocalConfig: a list of checkboxes, each paired with its
 * config key, and a proxy group whose values go through TcDownloader. The constructor builds the
 * widgets, loads the stored values and then sets which proxy fields are enabled. Only user actions
 * (clicked, textEdited) set the changed flag, so loading values does not count as a change. OK
 * then checks the proxy, asks for confirmation, saves and accepts.
 */
#include "shell/TFrmSettings.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TcNumericInput.h"
#include "storage/TcLocalConfig.h"
#include "update/TcDownloader.h"
#include "update/TcUpdateManager.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stored as "1" when the user's own proxy settings replace the system ones; any other value,
// including none, means the system proxy is used.
const QString kOverrideSystem = QStringLiteral("http_proxy_override_system");
// Used only to pick out the one switch whose missing value reads as on.
const QString kAllowRecordMoving = QStringLiteral("allow_record_moving");

// Passed to TcNumericInput::InstallDigits for the port field.
constexpr int kPortDigits = 5;
// The size of a setting's value column.
constexpr int kHostLength = 255;
constexpr int kPortWidth = 60;

// The stored form of every switch; LoadSettings treats only "1" as on, except for record moving.
QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TFrmSettings::TFrmSettings(QWidget* owner, int orgId) : QDialog(owner), orgId(orgId)
{
    CreateWidgets();
    LoadSettings();
    // Called directly because the toggled signals fire only when a loaded value differs from the
    // unchecked default; if everything stays off, the enabled state would otherwise remain as
    // built.
    ProxyOptionsChange();
}

void TFrmSettings::CreateWidgets()
{
    setObjectName(QStringLiteral("TFrmSettings"));
    setWindowTitle(QStringLiteral("Настройка"));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    AddSwitch("chkCheckUnknownFkko",
              "Предупреждать о необходимости ручной установки класса опасности, когда класс опасности вещества "
              "согласно ФККО не определен",
              "check_unknown_fkko");
    AddSwitch("chkCheckDuplicateSubstance",
              "Предупреждать при попытке добавления вещества, уже присутствующего в списке",
              "check_duplicate_substance");
    AddSwitch("chkAllowChangeCustomClassDanger", "Разрешить изменение класса опасности у отходов, не вошедших в ФККО",
              "allow_change_custom_class_danger");
    AddSwitch("chkEnableExcelOkato", "Выгружать в Excel код ОКАТО вместо кода ОКТМО", "enable_excel_okato");
    chkAllowRecordMoving = AddSwitch("chkAllowRecordMoving", "Разрешить изменение порядка веществ в отчетах по средам",
                                     "allow_record_moving");
    AddSwitch("chkAllowUpdateWithoutHash",
              "Разрешить установку обновлений без контрольной суммы (только с предупреждением)",
              TcUpdateManager::WithoutHashKey());
    // The switches appear in the order they were added, which is also the order in which they are
    // loaded and saved.
    for (const auto& item : std::as_const(switches))
        layout->addWidget(item.first);
    layout->addWidget(CreateProxyGroup());

    btnOk = new QPushButton(QStringLiteral("ОК"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TFrmSettings::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Registers a checkbox with its config key in switches; LoadSettings and SaveSettings walk that
// list, so a switch added here is loaded and saved without further code.
QCheckBox* TFrmSettings::AddSwitch(const char* objectName, const char* text, const QString& key)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QLatin1String(objectName));
    connect(box, &QCheckBox::clicked, this, &TFrmSettings::Changed);
    switches.append({box, key});
    return box;
}

QGroupBox* TFrmSettings::CreateProxyGroup()
{
    grpProxy = new QGroupBox(QStringLiteral("Прокси-сервер"), this);
    grpProxy->setObjectName(QStringLiteral("grpProxy"));
    // Its caption is set in LoadSettings, where the system proxy is read.
    chkProxySystem = new QCheckBox(grpProxy);
    chkProxySystem->setObjectName(QStringLiteral("chkProxySystem"));
    chkProxyEnabled = new QCheckBox(QStringLiteral("Использовать прокси-сервер для получения обновлений программы"),
                                    grpProxy);
    chkProxyEnabled->setObjectName(QStringLiteral("chkProxyEnabled"));
    txtProxyHost = new QLineEdit(grpProxy);
    txtProxyHost->setObjectName(QStringLiteral("txtProxyHost"));
    txtProxyHost->setMaxLength(kHostLength);
    txtProxyPort = new QLineEdit(grpProxy);
    txtProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    txtProxyPort->setFixedWidth(kPortWidth);
    TcNumericInput::InstallDigits(txtProxyPort, kPortDigits);
    auto* lblProxyHost = new QLabel(QStringLiteral("Адрес:"), grpProxy);
    lblProxyHost->setObjectName(QStringLiteral("lblProxyHost"));
    lblProxyHost->setBuddy(txtProxyHost);
    auto* lblProxyPort = new QLabel(QStringLiteral("Порт:"), grpProxy);
    lblProxyPort->setObjectName(QStringLiteral("lblProxyPort"));
    lblProxyPort->setBuddy(txtProxyPort);

    auto* layout = new QGridLayout(grpProxy);
    layout->addWidget(chkProxySystem, 0, 0, 1, 4);
    layout->addWidget(chkProxyEnabled, 1, 0, 1, 4);
    layout->addWidget(lblProxyHost, 2, 0);
    layout->addWidget(txtProxyHost, 2, 1);
    layout->addWidget(lblProxyPort, 2, 2);
    layout->addWidget(txtProxyPort, 2, 3);
    layout->setColumnStretch(1, 1);

    // clicked marks a user change; toggled, which also fires on setChecked, keeps the host and
    // port fields enabled to match.
    for (QCheckBox* box : {chkProxySystem, chkProxyEnabled}) {
        connect(box, &QCheckBox::clicked, this, &TFrmSettings::Changed);
        connect(box, &QCheckBox::toggled, this, &TFrmSettings::ProxyOptionsChange);
    }
    for (QLineEdit* field : {txtProxyHost, txtProxyPort})
        connect(field, &QLineEdit::textEdited, this, &TFrmSettings::Changed);
    return grpProxy;
}

void TFrmSettings::LoadSettings()
{
    for (const auto& [box, key] : std::as_const(switches)) {
        const QString value = TcLocalConfig::GetVal(key);
        // Row reordering is allowed unless forbidden; the others are off unless on.
        box->setChecked(key == kAllowRecordMoving ? value != QStringLiteral("0") : value == QStringLiteral("1"));
    }
    chkProxySystem->setText(SystemProxyCaption());
    // Checked means the system proxy is used, the inverse of the stored override flag.
    chkProxySystem->setChecked(TcLocalConfig::GetVal(kOverrideSystem) != QStringLiteral("1"));
    const TProxySettings proxy = TcDownloader::GetProxyServerFromConfig();
    chkProxyEnabled->setChecked(proxy.Enabled);
    txtProxyHost->setText(proxy.Host);
    txtProxyPort->setText(QString::number(proxy.Port));
}

QString TFrmSettings::SystemProxyCaption()
{
    // A system proxy on port 8080 reads as host:8080 inside the parentheses; a disabled one reads
    // as "без прокси-сервера".
    const TProxySettings proxy = TcDownloader::GetProxyServerFromRegistry();
    return QStringLiteral("Использовать настройки операционной системы (")
           + (proxy.Enabled ? proxy.Host + QLatin1Char(':') + QString::number(proxy.Port)
                            : QStringLiteral("без прокси-сервера"))
           + QLatin1Char(')');
}

// Host and port can be edited only with a manual proxy that is turned on; chkProxyEnabled itself
// only when the system option is off.
void TFrmSettings::ProxyOptionsChange()
{
    const bool manual = !chkProxySystem->isChecked();
    chkProxyEnabled->setEnabled(manual);
    txtProxyHost->setEnabled(manual && chkProxyEnabled->isChecked());
    txtProxyPort->setEnabled(manual && chkProxyEnabled->isChecked());
}

void TFrmSettings::Changed()
{
    changed = true;
}

void TFrmSettings::btnOkClick()
{
    if (!changed) {
        reject();
        return;
    }
    // An incomplete manual proxy keeps the dialog open, and so does a No to the confirmation.
    if (ProxyIncomplete()) {
        TErMessage::Warning(QStringLiteral("Укажите адрес и порт прокси-сервера"), this);
        return;
    }
    if (TErMessage::YesNo(QStringLiteral("Применить настройки?"), QStringLiteral("Настройка"), this)
        != TErMessage::mrYes)
        return;
    SaveSettings();
    accept();
}

bool TFrmSettings::ProxyIncomplete() const
{
    // Only a manual, enabled proxy is checked; a host or port made of spaces alone counts as
    // empty.
    return !chkProxySystem->isChecked() && chkProxyEnabled->isChecked()
           && (txtProxyHost->text().trimmed().isEmpty() || txtProxyPort->text().trimmed().isEmpty());
}

TProxySettings TFrmSettings::ProxyToStore() const
{
    TProxySettings proxy;
    proxy.Enabled = chkProxyEnabled->isChecked();
    proxy.Host = txtProxyHost->text().trimmed();
    // An empty field reads as 0, which is stored as the usual proxy port.
    proxy.Port = txtProxyPort->text().trimmed().toInt();
    return proxy;
}

void TFrmSettings::SaveSettings()
{
    // Every switch is written, changed or not, and the proxy values are saved even when the system
    // proxy is chosen.
    for (const auto& [box, key] : std::as_const(switches))
        TcLocalConfig::SetVal(key, Flag(box->isChecked()));
    TcLocalConfig::SetVal(kOverrideSystem, Flag(!chkProxySystem->isChecked()));
    TcDownloader::SaveProxySettings(ProxyToStore());
}
