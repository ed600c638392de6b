#include "platform/widgets/TcDisabledScope.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>
#include <stdexcept>

// The scope gives back the state the widget had, also when the action raises,
// and survives the widget being deleted by the action.
TEST(TcDisabledScopeTest, RestoresThePreviousStateOnEveryExit)
{
    for (const bool enabledBefore : {true, false}) {
        QPushButton button;
        button.setEnabled(enabledBefore);
        try {
            TcDisabledScope scope(&button);
            EXPECT_FALSE(button.isEnabled());
            throw std::runtime_error("action failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(button.isEnabled(), enabledBefore);
    }

    auto doomed = std::make_unique<QPushButton>();
    {
        TcDisabledScope scope(doomed.get());
        doomed.reset();
    }
    SUCCEED();
}
