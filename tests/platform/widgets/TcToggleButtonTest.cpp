/*
 * Tests the button that shows one of two pictures, chosen by index. Pictures are compared through
 * their icon cache keys.
 */
#include "platform/widgets/TcToggleButton.h"

#include <gtest/gtest.h>

TEST(TcToggleButtonTest, ShowsOneOfItsTwoPictures)
{
    TcToggleButton button;
    // The cache key of the default picture, shown at index 0.
    const qint64 plus = button.icon().cacheKey();
    EXPECT_EQ(button.Picture(), 0);
    EXPECT_FALSE(button.icon().isNull());

    button.SetPicture(1);
    EXPECT_EQ(button.Picture(), 1);
    EXPECT_NE(button.icon().cacheKey(), plus);

    // An index outside 0 and 1, here 7, falls back to 0 and the first picture.
    button.SetPicture(7);
    EXPECT_EQ(button.Picture(), 0);
    EXPECT_EQ(button.icon().cacheKey(), plus);
}

TEST(TcToggleButtonTest, OwnPicturesKeepTheState)
{
    TcToggleButton button;
    button.SetPicture(1);
    const QIcon first = TcToggleButton::CrossIcon();
    const QIcon second = TcToggleButton::PlusIcon();
    // Replacing the pictures keeps index 1, so the second one given is shown, and the style
    // becomes text beside the icon.
    button.SetPictures(first, second);
    EXPECT_EQ(button.Picture(), 1);
    EXPECT_EQ(button.icon().cacheKey(), second.cacheKey());
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}
