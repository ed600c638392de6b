/*
 * Tests of the dialog that offers a PDF reader download: its texts, and the results of its two
 * buttons. TcDesktop's opener is replaced by a recorder for each test, so a download only records
 * the address.
 */
#include "shell/TFrmHelpReader.h"

#include "platform/widgets/TcDesktop.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {

class HelpReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every URL the dialog asks to open is appended to opened and reported as opened.
        TcDesktop::SetOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }

    // The empty opener is restored because the recorder captures this fixture, which is destroyed
    // after the test.
    void TearDown() override { TcDesktop::SetOpener({}); }

    QList<QUrl> opened;
};

} // namespace

TEST_F(HelpReaderTest, Texts)
{
    TFrmHelpReader dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "TFrmHelpReader");
    EXPECT_EQ(dialog.windowTitle(), "Справочная система");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblMessage")->text(),
              "На вашем компьютере не установлено программное обеспечение, необходимое для просмотра файлов Adobe "
              "Acrobat (PDF).\n\nЧтобы установить необходимое ПО, нажмите кнопку \"Загрузить Adobe Reader\", после "
              "чего начнется скачивание дистрибутива в вашем браузере. Для загрузки необходимо подключение к "
              "Интернету.");
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnDownload")->text(), "Загрузить Adobe Reader");
    EXPECT_EQ(dialog.findChild<QPushButton*>("btnClose")->text(), "Закрыть");
}

TEST_F(HelpReaderTest, DownloadOpensTheAddressAndEndsWithOk)
{
    // The download check needs a non-empty address to compare against.
    ASSERT_FALSE(TFrmHelpReader::DownloadAddress().isEmpty());
    TFrmHelpReader dialog(nullptr);
    dialog.show();
    // Download opens the address once, accepts the dialog and so hides it.
    dialog.findChild<QPushButton*>("btnDownload")->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(TFrmHelpReader::DownloadAddress())});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(HelpReaderTest, CloseEndsWithCancelAndOpensNothing)
{
    TFrmHelpReader dialog(nullptr);
    dialog.show();
    dialog.findChild<QPushButton*>("btnClose")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(opened.empty());
}
