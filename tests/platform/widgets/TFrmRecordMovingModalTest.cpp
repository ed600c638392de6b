/*
 * Checks the record-moving settings stored in local_config and the explanation dialog that is
 * shown once. Allowed is true unless the value is "0". Silent becomes true only after the dialog
 * is closed with its OK button, which stores "1". WidgetDriver::WhenModal answers the modal that
 * ShowOnce opens.
 */
#include "platform/widgets/TFrmRecordMovingModal.h"

#include "storage/TcLocalConfig.h"
#include "storage/TcRecordMovingSettings.h"
#include "support/StorageFixture.h"
#include "support/WidgetDriver.h"

#include <QLabel>
#include <QPushButton>

namespace {
class RecordMovingTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // The settings are read from this table, so each test creates it empty.
        TcDbHelper::Exec(
            QStringLiteral("CREATE TABLE [local_config] ([key] TEXT(60), [id_org] LONG, [value] TEXT(255) NOT NULL)"));
    }
};
}

TEST_F(RecordMovingTest, SettingsReadAsTheViewsNeedThem)
{
    EXPECT_TRUE(TcRecordMovingSettings::Allowed()); // no value: allowed
    EXPECT_FALSE(TcRecordMovingSettings::Silent());
    const struct
    {
        const char* value;
        bool allowed;
    } cases[] = {{"0", false}, {"1", true}, {"", true}, {"нет", true}};
    for (const auto& test : cases) {
        TcLocalConfig::SetVal(QStringLiteral("allow_record_moving"), QString::fromUtf8(test.value));
        EXPECT_EQ(TcRecordMovingSettings::Allowed(), test.allowed) << test.value;
    }
    // "0" counts as not silent, the same as having no value.
    TcLocalConfig::SetVal(QStringLiteral("grids_record_moving_silent"), QStringLiteral("0"));
    EXPECT_FALSE(TcRecordMovingSettings::Silent());
}

TEST_F(RecordMovingTest, OkStoresThatTheExplanationWasShown)
{
    TFrmRecordMovingModal dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Изменение порядка строк"));
    const QString text = WidgetDriver::Child<QLabel>(dialog, "lblMessage")->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("В программе добавлена возможность изменения порядка строк путем")));
    EXPECT_TRUE(text.contains(QStringLiteral("«зацепить» мышкой")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("место.\n\nВы можете включить/отключить данную функцию в окне "
                                             "настроек программы.")));

    // Closed without "ОК": shown again next time.
    WidgetDriver::WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    // Rejecting the dialog stores nothing, so Silent stays false.
    TFrmRecordMovingModal::ShowOnce(nullptr);
    EXPECT_FALSE(TcRecordMovingSettings::Silent());

    // This time the handler checks which dialog opened and presses its OK button.
    WidgetDriver::WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("TFrmRecordMovingModal"));
        WidgetDriver::Child<QPushButton>(*modal, "btnOk")->click();
    });
    TFrmRecordMovingModal::ShowOnce(nullptr);
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("grids_record_moving_silent")), QStringLiteral("1"));
    EXPECT_TRUE(TcRecordMovingSettings::Silent());
    // Silent is now true, so this call is expected to return without opening the dialog.
    TFrmRecordMovingModal::ShowOnce(nullptr); // silent now: nothing opens
}
