/*
 * Drives the settings dialog on a fresh data schema and checks both what it shows and what it
 * writes to the local config. Settings snapshots every key in kKeys and marks keys with no row, so
 * a test can compare the snapshots from before and after to show that nothing was written. The
 * fixture removes the http_proxy variable in SetUp and puts the saved value back in TearDown,
 * because the dialog's system-proxy caption reflects it. Widgets are found by object name, and
 * text is typed as real key events so that the fields' input filtering takes part.
 */
#include "shell/TFrmSettings.h"

#include "base/log/TErMessage.h"
#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"
#include "support/RecordedMessages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <map>

namespace {

// Only these keys are compared before and after. A write to any other key is caught only by the
// row count check in the test where OK is pressed without changes.
const QStringList kKeys = {
    "check_unknown_fkko",        "check_duplicate_substance", "allow_change_custom_class_danger",
    "enable_excel_okato",        "allow_record_moving",       "http_proxy_override_system",
    "http_proxy_enabled",        "http_proxy_host",           "http_proxy_port",
    "allow_update_without_hash",
};
// This marker stands for a missing row, so a missing key and a stored empty value give different
// snapshots.
const QString kAbsent = QStringLiteral("<absent>");
const QString kMissingProxy = QStringLiteral("Укажите адрес и порт прокси-сервера");

// The settings dialog on a fresh data database, messages recorded, the
// system's proxy cleared from the environment.
class SettingsDialogTest : public DataSchemaFixture
{
protected:
    void SetUp() override
    {
        DataSchemaFixture::SetUp();
        // The value is saved before it is removed, so TearDown can restore the environment the
        // test process started with.
        savedProxy = qgetenv("http_proxy");
        qunsetenv("http_proxy");
    }

    void TearDown() override
    {
        // An empty saved value is restored as unset, so a variable that was set to an empty value
        // comes back unset.
        if (savedProxy.isEmpty())
            qunsetenv("http_proxy");
        else
            qputenv("http_proxy", savedProxy);
        DataSchemaFixture::TearDown();
    }

    static std::map<QString, QString> Settings()
    {
        std::map<QString, QString> settings;
        for (const QString& key : kKeys)
            settings[key] = TcLocalConfig::Exists(key) ? TcLocalConfig::GetVal(key) : kAbsent;
        return settings;
    }

    std::unique_ptr<TFrmSettings> Open()
    {
        auto dialog = std::make_unique<TFrmSettings>(nullptr, 1);
        dialog->show();
        return dialog;
    }

    template <typename T>
    static T* Child(const QDialog& dialog, const char* name)
    {
        // EXPECT_NE is used rather than ASSERT: a missing child is reported with its name, and
        // null is still returned to the caller.
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static QCheckBox* Box(const QDialog& dialog, const char* name) { return Child<QCheckBox>(dialog, name); }
    static QLineEdit* Field(const QDialog& dialog, const char* name) { return Child<QLineEdit>(dialog, name); }
    static void Click(const QDialog& dialog, const char* name) { Child<QAbstractButton>(dialog, name)->click(); }

    static void Type(QLineEdit* field, const QString& text)
    {
        // Selecting all and pressing Delete clears the old text with key events. keyClicks then
        // types one character at a time, so the field filters the input as it would a user's
        // typing (see the five-digit port test).
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // A manual proxy with the given host and port, typed in.
    static void ManualProxy(const QDialog& dialog, const QString& host, const QString& port)
    {
        // The two clicks assume the defaults: system settings checked and the proxy unchecked.
        // Unchecking system settings enables the proxy box, and only checking that box enables the
        // host and port fields, so this order is required.
        Click(dialog, "chkProxySystem");
        Click(dialog, "chkProxyEnabled");
        Type(Field(dialog, "txtProxyHost"), host);
        Type(Field(dialog, "txtProxyPort"), port);
    }

    RecordedMessages messages;
    QByteArray savedProxy;
};

} // namespace

TEST_F(SettingsDialogTest, ShowsTheStoredSettings)
{
    const auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), "TFrmSettings");
    EXPECT_EQ(dialog->windowTitle(), "Настройка");
    struct Case
    {
        const char* name;
        const char* text;
        bool checked;
    };
    const Case cases[] = {
        {"chkCheckUnknownFkko",
         "Предупреждать о необходимости ручной установки класса опасности, когда класс опасности вещества согласно "
         "ФККО не определен",
         true},
        {"chkCheckDuplicateSubstance", "Предупреждать при попытке добавления вещества, уже присутствующего в списке",
         true},
        {"chkAllowChangeCustomClassDanger", "Разрешить изменение класса опасности у отходов, не вошедших в ФККО",
         false},
        {"chkEnableExcelOkato", "Выгружать в Excel код ОКАТО вместо кода ОКТМО", false},
        {"chkAllowRecordMoving", "Разрешить изменение порядка веществ в отчетах по средам", true},
        {"chkAllowUpdateWithoutHash", "Разрешить установку обновлений без контрольной суммы (только с предупреждением)",
         false},
        {"chkProxySystem", "Использовать настройки операционной системы (без прокси-сервера)", true},
        {"chkProxyEnabled", "Использовать прокси-сервер для получения обновлений программы", false},
    };
    for (const Case& c : cases) {
        const QCheckBox* box = Box(*dialog, c.name);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(box->isChecked(), c.checked) << c.name;
    }
    EXPECT_EQ(Child<QGroupBox>(*dialog, "grpProxy")->title(), "Прокси-сервер");
    // While the system settings are in use, the proxy box and the host field are disabled, yet the
    // port field already shows 3128.
    EXPECT_FALSE(Box(*dialog, "chkProxyEnabled")->isEnabled());
    EXPECT_FALSE(Field(*dialog, "txtProxyHost")->isEnabled());
    EXPECT_EQ(Field(*dialog, "txtProxyPort")->text(), "3128");
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnOk")->text(), "ОК");
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnOk")->isDefault());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "Отмена");
}

TEST_F(SettingsDialogTest, SystemProxyInTheCaption)
{
    qputenv("http_proxy", "http://proxy.local:3128");
    const auto dialog = Open();
    EXPECT_EQ(Box(*dialog, "chkProxySystem")->text(), "Использовать настройки операционной системы (proxy.local:3128)");
}

TEST_F(SettingsDialogTest, RowMovingIsCheckedUnlessForbidden)
{
    struct Case
    {
        const char* value; // nullptr: no row
        bool checked;
    };
    // Only the stored value "0" unchecks the box. A missing row, "1" and an empty value all leave
    // it checked.
    const Case cases[] = {{nullptr, true}, {"0", false}, {"1", true}, {"", true}};
    for (const Case& c : cases) {
        if (c.value)
            TcLocalConfig::SetVal("allow_record_moving", QString::fromUtf8(c.value));
        else
            TcLocalConfig::Remove("allow_record_moving");
        // A new dialog is opened on each pass, so each case is read from the config as it stands
        // then.
        const auto dialog = Open();
        EXPECT_EQ(Box(*dialog, "chkAllowRecordMoving")->isChecked(), c.checked) << (c.value ? c.value : "absent");
    }
}

// OK with nothing changed closes the dialog as Rejected, asks nothing, and leaves both the values
// and the number of local_config rows unchanged.
TEST_F(SettingsDialogTest, OkWithoutChangesWritesNothing)
{
    const auto before = Settings();
    const int rows = Rows("local_config");
    const auto dialog = Open();
    Click(*dialog, "btnOk");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages->Entries().empty());
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(Rows("local_config"), rows);
}

// The host is typed with surrounding spaces and the port as 0. Both are checked after OK: the host
// is stored trimmed and the port as 3128.
TEST_F(SettingsDialogTest, ManualProxyWithPortZeroIsStoredWithTheUsualPort)
{
    const auto dialog = Open();
    EXPECT_FALSE(Field(*dialog, "txtProxyHost")->isEnabled());
    Click(*dialog, "chkProxySystem");
    EXPECT_TRUE(Box(*dialog, "chkProxyEnabled")->isEnabled());
    EXPECT_FALSE(Field(*dialog, "txtProxyHost")->isEnabled());
    Click(*dialog, "chkProxyEnabled");
    EXPECT_TRUE(Field(*dialog, "txtProxyHost")->isEnabled());
    EXPECT_TRUE(Field(*dialog, "txtProxyPort")->isEnabled());
    Type(Field(*dialog, "txtProxyHost"), " proxy.local ");
    Type(Field(*dialog, "txtProxyPort"), "0");

    Click(*dialog, "btnOk");
    // OK asks exactly one yes/no question, with the dialog's title as its caption. Without an
    // answer set by the test, the recorded default answer lets the dialog accept.
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::YesNo);
    EXPECT_EQ(entries[0].text, "Применить настройки?");
    EXPECT_EQ(entries[0].caption, "Настройка");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    const auto settings = Settings();
    EXPECT_EQ(settings.at("http_proxy_override_system"), "1");
    EXPECT_EQ(settings.at("http_proxy_enabled"), "1");
    EXPECT_EQ(settings.at("http_proxy_host"), "proxy.local");
    EXPECT_EQ(settings.at("http_proxy_port"), "3128");
    // Switches that were never touched are written as well, each as "1" or "0" for its shown
    // state.
    EXPECT_EQ(settings.at("check_unknown_fkko"), "1");
    EXPECT_EQ(settings.at("allow_change_custom_class_danger"), "0");
    EXPECT_EQ(settings.at("allow_update_without_hash"), "0");
    EXPECT_EQ(settings.at("enable_excel_okato"), "0");
    EXPECT_EQ(settings.at("allow_record_moving"), "1");
}

// Each click flips a default. check_unknown_fkko and allow_record_moving start checked and are
// stored as "0"; enable_excel_okato and allow_update_without_hash start unchecked and are stored
// as "1". check_duplicate_substance is untouched and stays "1". The system proxy stays in use, so
// override and enabled are both "0" and the port keeps 3128.
TEST_F(SettingsDialogTest, SwitchesAreWrittenAsFlags)
{
    const auto dialog = Open();
    Click(*dialog, "chkCheckUnknownFkko");
    Click(*dialog, "chkEnableExcelOkato");
    Click(*dialog, "chkAllowRecordMoving");
    Click(*dialog, "chkAllowUpdateWithoutHash");
    Click(*dialog, "btnOk");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const auto settings = Settings();
    EXPECT_EQ(settings.at("allow_update_without_hash"), "1");
    EXPECT_EQ(settings.at("check_unknown_fkko"), "0");
    EXPECT_EQ(settings.at("check_duplicate_substance"), "1");
    EXPECT_EQ(settings.at("enable_excel_okato"), "1");
    EXPECT_EQ(settings.at("allow_record_moving"), "0");
    EXPECT_EQ(settings.at("http_proxy_override_system"), "0");
    EXPECT_EQ(settings.at("http_proxy_enabled"), "0");
    EXPECT_EQ(settings.at("http_proxy_port"), "3128");
}

TEST_F(SettingsDialogTest, MissingHostOrPortWarnsAndWritesNothing)
{
    const struct
    {
        const char* host;
        const char* port;
    } cases[] = {{"", "8080"}, {"   ", "8080"}, {"proxy.local", ""}};
    for (const auto& c : cases) {
        messages->Clear();
        const auto before = Settings();
        const auto dialog = Open();
        // Each pass opens a new dialog and compares against a new snapshot, so one case cannot
        // hide a write made by another.
        ManualProxy(*dialog, QString::fromUtf8(c.host), QString::fromUtf8(c.port));
        Click(*dialog, "btnOk");
        EXPECT_EQ(messages->Texts(), QStringList{kMissingProxy}) << c.host << "/" << c.port;
        EXPECT_EQ(messages->Entries().at(0).kind, TErMessageKind::Warning);
        // A warning leaves the dialog open and writes nothing; the confirmation question is not
        // asked at all.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Settings(), before);
    }
}

TEST_F(SettingsDialogTest, AnsweringNoKeepsTheDialogOpenAndWritesNothing)
{
    // With No set as the answer, the confirmation leaves the dialog open and nothing is written.
    // Cancel afterwards closes the dialog as Rejected, and still nothing is written.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    const auto before = Settings();
    const auto dialog = Open();
    ManualProxy(*dialog, QStringLiteral("proxy.local"), QStringLiteral("8080"));
    Click(*dialog, "btnOk");
    EXPECT_EQ(messages->Texts(), QStringList{"Применить настройки?"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Settings(), before);

    Click(*dialog, "btnCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Settings(), before);
}

TEST_F(SettingsDialogTest, PortTakesAtMostFiveDigits)
{
    const auto dialog = Open();
    // The field keeps digits only, at most five. Typing "80a8-0123" keeps 8, 0, 8, 0, 1, drops the
    // letter and the dash, and refuses the last 2 and 3, giving "80801". That value is stored
    // exactly as shown.
    ManualProxy(*dialog, QStringLiteral("proxy.local"), QStringLiteral("80a8-0123"));
    EXPECT_EQ(Field(*dialog, "txtProxyPort")->text(), "80801");
    Click(*dialog, "btnOk");
    EXPECT_EQ(TcLocalConfig::GetVal("http_proxy_port"), "80801");
}

// The proxy group shows the stored proxy; a port that is no port reads as the
// usual one.
TEST_F(SettingsDialogTest, ShowsTheStoredProxy)
{
    // Every pass rewrites all four proxy keys before it opens the dialog. The stored host has
    // spaces around it and is expected back trimmed.
    const struct
    {
        const char* port;
        const char* shown;
    } cases[] = {{"8080", "8080"}, {"", "3128"}, {"0", "3128"}, {"abc", "3128"}};
    for (const auto& c : cases) {
        TcLocalConfig::SetVal("http_proxy_override_system", "1");
        TcLocalConfig::SetVal("http_proxy_enabled", "1");
        TcLocalConfig::SetVal("http_proxy_host", " gate.local ");
        TcLocalConfig::SetVal("http_proxy_port", QString::fromLatin1(c.port));
        const auto dialog = Open();
        EXPECT_FALSE(Box(*dialog, "chkProxySystem")->isChecked()) << c.port;
        EXPECT_TRUE(Box(*dialog, "chkProxyEnabled")->isChecked()) << c.port;
        EXPECT_TRUE(Field(*dialog, "txtProxyHost")->isEnabled()) << c.port;
        EXPECT_EQ(Field(*dialog, "txtProxyHost")->text(), "gate.local") << c.port;
        EXPECT_EQ(Field(*dialog, "txtProxyPort")->text(), QString::fromLatin1(c.shown)) << c.port;
    }
}
