/*
 * Shows TFrmModalOk with short and long messages and checks its layout: a fixed width, the design
 * height for messages that fit a 55-pixel band, growth downwards for longer ones, and an OK button
 * that accepts the dialog. ShowWith sets the message before show and finds the child widgets by
 * object name.
 */
#include "platform/widgets/TFrmModalOk.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

struct Shown
{
    // Height of the whole dialog once it is shown.
    int height;
    QRect label;
    QRect picture;
    QRect button; // in dialog coordinates
};

Shown ShowWith(TFrmModalOk& dialog, const QString& text)
{
    dialog.SetMessage(text);
    dialog.show();
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblMessage"));
    const auto* picture = dialog.findChild<QLabel*>(QStringLiteral("imgPicture"));
    const auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnOk"));
    // The button is mapped into dialog coordinates because its own geometry is relative to its
    // parent.
    return {dialog.height(), label->geometry(), picture->geometry(),
            QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())};
}

} // namespace

TEST(TFrmModalOk, OneLineWarningKeepsDesignHeightAndIsCentred)
{
    TFrmModalOk dialog;
    const Shown shown = ShowWith(dialog, QStringLiteral("Не заполнено поле"));
    EXPECT_EQ(dialog.width(), 407);
    EXPECT_EQ(shown.height, 122);
    EXPECT_LE(shown.label.height(), 55);
    // A label shorter than 55 is centred in the band that starts at 10. For example, a 21-pixel
    // label gets a top of 10 + 17 = 27.
    EXPECT_EQ(shown.label.top(), std::lrint((55 - shown.label.height()) / 2.0) + 10);
    EXPECT_EQ(shown.label.width(), 315);
    EXPECT_EQ(shown.picture, QRect(0, 0, 73, 77));
    // The button top is 122 - 45 + 6 = 83, and its height is 33.
    EXPECT_EQ(shown.button, QRect(302, 122 - 45 + 6, 100, 33));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tundravis: Расчет платы за НВОС"));
}

TEST(TFrmModalOk, LongWarningGrowsDownwards)
{
    TFrmModalOk dialog;
    const QString text =
        QStringList(12, QStringLiteral("Длинное предупреждение в несколько строк.")).join(QLatin1Char(' '));
    const Shown shown = ShowWith(dialog, text);
    ASSERT_GT(shown.label.height(), 55);
    // The dialog grows by exactly what the label adds beyond 55, since 122 - 55 = 67.
    EXPECT_EQ(shown.height, shown.label.height() + 67);
    EXPECT_EQ(shown.label.top(), 10);
    EXPECT_EQ(shown.picture, QRect(0, 0, 73, 77));
    // The button keeps a 6-pixel margin below it. bottom() is its last pixel row, so bottom() + 1
    // is its lower edge.
    EXPECT_EQ(shown.button.bottom() + 1 + 6, shown.height);
}

TEST(TFrmModalOk, ButtonAccepts)
{
    TFrmModalOk dialog;
    dialog.SetMessage(QStringLiteral("x"));
    dialog.show();
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnOk"));
    EXPECT_EQ(button->text(), QStringLiteral("ОК"));
    EXPECT_TRUE(button->isDefault());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
