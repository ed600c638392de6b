/*
 * Tests of the About dialog, each on the data schema fixture plus a reference database made by
 * CreateReferenceFile, reading the dialog's labels by object name. The program version comes from
 * TcVersion, the reference version from the reference's [Version] table and the help version from
 * the local "help_version" setting. Links and the history dialog are reached through the dialog's
 * own buttons and labels, with TcDesktop's opener replaced where a link is followed.
 */
#include "shell/TFrmAbout.h"

#include "base/TcVersion.h"
#include "platform/widgets/TcDesktop.h"
#include "shell/TFrmUpdatesHistory.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The About box on a fresh data database and a reference database of the
// test's own.
class AboutBoxTest : public DataSchemaFixture
{
protected:
    void SetUp() override
    {
        DataSchemaFixture::SetUp();
        // The reference file is created after the base setup, so each test starts with a reference
        // database of its own.
        CreateReferenceFile();
    }

    // Returns the named label's text; a missing label is reported as a failure and gives an empty
    // string so that the test can go on.
    static QString Text(const QDialog& dialog, const char* name)
    {
        const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
};

} // namespace

TEST_F(AboutBoxTest, WithoutVersionTableTheReferenceIsVersionOne)
{
    // With help_version set, the help line shows it; the reference has no [Version] table here, so
    // its line reads 1.0.
    TcLocalConfig::SetVal("help_version", "2.5");
    TFrmAbout dialog(nullptr);
    EXPECT_EQ(dialog.objectName(), "TFrmAbout");
    EXPECT_EQ(dialog.windowTitle(), "О программе");
    EXPECT_EQ(Text(dialog, "lblName"), "Tundravis: Расчет платы за НВОС");
    EXPECT_EQ(Text(dialog, "lblProgramVersion"), "Программа: версия " + TcVersion::Program());
    EXPECT_EQ(Text(dialog, "lblReferenceVersion"), "Справочник: версия 1.0");
    EXPECT_EQ(Text(dialog, "lblHelpVersion"), "Помощь: версия 2.5");
    EXPECT_FALSE(dialog.findChild<QLabel*>("imgLogo")->pixmap().isNull());
}

TEST_F(AboutBoxTest, ReferenceVersionFromItsTable)
{
    TcDbHelper::SprExec("CREATE TABLE [Version] ([Version] TEXT(20))");
    // The stored version has spaces around it, which the label does not show; without help_version
    // set the help line reads 2.0.
    TcDbHelper::SprExec("insert into [Version] ([Version]) values (\" 3.9.3 \")");
    TFrmAbout dialog(nullptr);
    EXPECT_EQ(Text(dialog, "lblReferenceVersion"), "Справочник: версия 3.9.3");
    EXPECT_EQ(Text(dialog, "lblHelpVersion"), "Помощь: версия 2.0");
}

TEST_F(AboutBoxTest, LinksShownOnlyWhenSetAndOpenedOnTheDesktop)
{
    TFrmAbout dialog(nullptr);
    dialog.show();
    const auto* site = dialog.findChild<QLabel*>("lblSite");
    const auto* email = dialog.findChild<QLabel*>("lblEmail");
    // Each link label is visible only when its address is not empty.
    EXPECT_EQ(site->isVisible(), !TFrmAbout::SupportSite().isEmpty());
    EXPECT_EQ(email->isVisible(), !TFrmAbout::SupportEmail().isEmpty());

    QList<QUrl> opened;
    // The opener records each URL instead of opening it, and is reset to an empty one right after
    // use.
    TcDesktop::SetOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Emits linkActivated as a click on the link would; the URL reaches the opener unchanged.
    Q_EMIT const_cast<QLabel*>(email)->linkActivated("mailto:help@localhost");
    TcDesktop::SetOpener({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl("mailto:help@localhost")});
}

TEST_F(AboutBoxTest, HistoryOpensWithoutItsTopHint)
{
    TFrmAbout dialog(nullptr);
    dialog.show();
    bool seen = false;
    bool hintShown = true;
    // The history dialog is modal, so the click below blocks in it; a zero timer runs inside its
    // event loop, inspects it and rejects it so that the click returns.
    QTimer::singleShot(0, [&] {
        auto* history = qobject_cast<TFrmUpdatesHistory*>(QApplication::activeModalWidget());
        seen = history != nullptr;
        if (!history)
            return;
        // isVisibleTo judges the hint relative to the history dialog, whatever the state of its
        // window.
        hintShown = history->findChild<QLabel*>("lblTopHint")->isVisibleTo(history);
        history->reject();
    });
    dialog.findChild<QPushButton*>("btnHistory")->click();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(hintShown);

    auto* close = dialog.findChild<QPushButton*>("btnClose");
    EXPECT_EQ(close->text(), "Закрыть");
    close->click();
    EXPECT_FALSE(dialog.isVisible());
}
