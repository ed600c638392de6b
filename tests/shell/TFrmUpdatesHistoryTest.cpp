/*
 * Tests the updates-history dialog: its fixed texts, the read-only history that names the program
 * version, the top hint that a constructor flag can hide, and the "show on start" checkbox. The
 * checkbox is loaded from a local config setting when the dialog opens and written back when it
 * closes, whether by the close button or by Escape. Each test shows the dialog and then finds its
 * children by object name.
 */
#include "shell/TFrmUpdatesHistory.h"

#include "base/TcVersion.h"
#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

// The one local config key that the checkbox is read from when the dialog opens and written to
// when it closes.
const QString kSetting = QStringLiteral("show_updates_history");

class UpdatesHistoryTest : public DataSchemaFixture
{
protected:
    // Looks the checkbox up by object name; callers use the result without checking it for null.
    static QCheckBox* ShowOnStart(const QDialog& dialog)
    {
        return dialog.findChild<QCheckBox*>(QStringLiteral("chkShowOnStart"));
    }
};

} // namespace

TEST_F(UpdatesHistoryTest, ContentAndTopHint)
{
    TFrmUpdatesHistory dialog(nullptr);
    // A child reports isVisible only once its window is shown, so the dialog is shown before the
    // hint is checked.
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "TFrmUpdatesHistory");
    EXPECT_EQ(dialog.windowTitle(), "История обновлений");
    const auto* hint = dialog.findChild<QLabel*>("lblTopHint");
    EXPECT_EQ(hint->text(), "Историю обновлений можно посмотреть на закладке «Сервис», кнопка «О программе»");
    EXPECT_TRUE(hint->isVisible());
    const auto* history = dialog.findChild<QTextBrowser*>("txtHistory");
    EXPECT_TRUE(history->isReadOnly());
    EXPECT_TRUE(history->toPlainText().contains("Версия " + TcVersion::Program()));
    // The visible text ends in a space and the accessible name does not; both are compared
    // exactly.
    EXPECT_EQ(ShowOnStart(dialog)->text(), "Показывать это окно при запуске ");
    EXPECT_EQ(ShowOnStart(dialog)->accessibleName(), "Показывать это окно при запуске");
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnClose")->text(), "Закрыть");

    // Passing false as the second argument builds the dialog with the top hint hidden.
    TFrmUpdatesHistory withoutHint(nullptr, false);
    withoutHint.show();
    EXPECT_FALSE(withoutHint.findChild<QLabel*>("lblTopHint")->isVisible());
}

TEST_F(UpdatesHistoryTest, CheckBoxWrittenOnClose)
{
    struct Case
    {
        const char* stored; // nullptr: no row
        bool checked;
        bool click;
        const char* written;
    };
    // Reading the rows: a stored "1" opens checked and stays "1"; clicking flips it to "0"; a
    // stored "0" clicked gives "1"; with no row the box starts unchecked and closing still writes
    // "0".
    const Case cases[] = {
        {"1", true, false, "1"},
        {"1", true, true, "0"},
        {"0", false, true, "1"},
        {nullptr, false, false, "0"},
    };
    for (const Case& c : cases) {
        if (c.stored)
            TcLocalConfig::SetVal(kSetting, QString::fromUtf8(c.stored));
        else
            TcLocalConfig::Remove(kSetting);
        TFrmUpdatesHistory dialog(nullptr);
        dialog.show();
        EXPECT_EQ(ShowOnStart(dialog)->isChecked(), c.checked);
        if (c.click)
            ShowOnStart(dialog)->click();
        dialog.findChild<QPushButton*>("btnClose")->click();
        EXPECT_FALSE(dialog.isVisible());
        // The streamed note names the stored value, or "absent", so a failure shows which row
        // broke.
        EXPECT_EQ(TcLocalConfig::GetVal(kSetting), QString::fromUtf8(c.written)) << (c.stored ? c.stored : "absent");
    }
}

TEST_F(UpdatesHistoryTest, EscapeWritesAsWell)
{
    TcLocalConfig::SetVal(kSetting, "1");
    TFrmUpdatesHistory dialog(nullptr);
    dialog.show();
    ShowOnStart(dialog)->click();
    // Escape closes the dialog without the close button, and the assertion below shows the setting
    // is written on this path too.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(TcLocalConfig::GetVal(kSetting), "0");
}
