/*
 * Tests TErMessageBoxes.Show by answering each box it opens from a timer. WhenModal schedules a
 * poll that finds the active modal window, runs the first action on it, and schedules the rest,
 * while Ask waits in the box's own event loop until an action answers. Each test loops over a
 * table of cases, one box per case, and checks the returned answer code, the window class and
 * caption, the icon or the width. WhenModal has to be called before Ask, because Ask returns only
 * once the box has been answered.
 */
#include "platform/widgets/TErMessageBoxes.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TFrmModalOk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Action = std::function<void(QWidget*)>;

// Runs the actions one after another on whatever modal window is active, from
// the event loop of the box that the test has opened meanwhile.
void WhenModal(std::vector<Action> actions, QStringList* seen = nullptr, int attempts = 1000)
{
    // The poll runs once per event-loop turn (0 ms), giving the box time to appear. If no modal
    // window shows within `attempts` turns, the actions are dropped without recording a failure.
    QTimer::singleShot(0, [actions = std::move(actions), seen, attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (attempts > 1)
                WhenModal(std::move(actions), seen, attempts - 1);
            return;
        }
        // The class name and the title are appended as a pair, so `seen` holds two entries per
        // window answered.
        if (seen)
            *seen << modal->metaObject()->className() << modal->windowTitle();
        // The action is copied out before `erase` destroys the vector element it came from.
        Action first = actions.front();
        actions.erase(actions.begin());
        first(modal);
        // The remaining actions start a fresh poll with the full 1000 attempts. An action that
        // leaves the box open, like the icon reader below, lets the next action find the same box.
        if (!actions.empty())
            WhenModal(std::move(actions), seen);
    });
}

// The key goes where a user's key goes: to the box's focused button.
void PressKey(QWidget* box, Qt::Key key)
{
    // Falls back to the box itself when no child has focus, so the key is never lost.
    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
}

void PressEscape(QWidget* box)
{
    PressKey(box, Qt::Key_Escape);
}

void Close(QWidget* box)
{
    box->close();
}

Action Click(const QString& text)
{
    // Clicks the first button whose text matches exactly. With no match it records a failure and
    // leaves the box unanswered.
    return [text](QWidget* box) {
        for (auto* button : box->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    };
}

// A fresh TErMessageBoxes per call keeps any state from carrying over between cases. Every box
// gets the same caption and question and no parent, and the risk defaults to Safe.
int Ask(TErMessageKind kind, TErRisk risk = TErRisk::Safe)
{
    TErMessageBoxes boxes;
    return boxes.Show(kind, TErMessage::Caption(), QStringLiteral("Вопрос?"), nullptr, risk);
}

} // namespace

TEST(TErMessageBoxes, OkCancelAnswers)
{
    const struct
    {
        const char* name;
        Action action;
        int answer;
    } cases[] = {
        {"ok", Click(QStringLiteral("ОК")), TErMessage::mrOk},
        {"cancel", Click(QStringLiteral("Отмена")), TErMessage::mrCancel},
        {"escape", PressEscape, TErMessage::mrCancel},
        {"close", Close, TErMessage::mrCancel},
    };
    for (const auto& c : cases) {
        WhenModal({c.action});
        EXPECT_EQ(Ask(TErMessageKind::OkCancel), c.answer) << c.name;
    }
}

// Escape and the close button are the careful answer of every question.
TEST(TErMessageBoxes, EscapeAndCloseAnswerNo)
{
    const struct
    {
        const char* name;
        Action action;
        int answer;
    } cases[] = {
        {"escape", PressEscape, TErMessage::mrNo},
        {"close", Close, TErMessage::mrNo},
        {"no", Click(QStringLiteral("Нет")), TErMessage::mrNo},
        {"yes", Click(QStringLiteral("Да")), TErMessage::mrYes},
    };
    // The plain and the warning yes/no kinds go through the same four cases.
    for (TErMessageKind kind : {TErMessageKind::YesNo, TErMessageKind::YesNoWarning}) {
        for (const auto& c : cases) {
            WhenModal({c.action});
            EXPECT_EQ(Ask(kind), c.answer) << c.name << " " << static_cast<int>(kind);
        }
    }
}

// Enter and Space press the default button: the affirmative one of an
// ordinary question, the careful one of a question that destroys data.
TEST(TErMessageBoxes, DestructiveQuestionsDefaultToTheCarefulAnswer)
{
    const struct
    {
        TErMessageKind kind;
        TErRisk risk;
        Qt::Key key;
        int answer;
    } cases[] = {
        {TErMessageKind::YesNo, TErRisk::Safe, Qt::Key_Return, TErMessage::mrYes},
        {TErMessageKind::YesNo, TErRisk::Destructive, Qt::Key_Return, TErMessage::mrNo},
        {TErMessageKind::YesNo, TErRisk::Destructive, Qt::Key_Enter, TErMessage::mrNo},
        {TErMessageKind::YesNo, TErRisk::Destructive, Qt::Key_Space, TErMessage::mrNo},
        {TErMessageKind::YesNoWarning, TErRisk::Destructive, Qt::Key_Return, TErMessage::mrNo},
        {TErMessageKind::OkCancel, TErRisk::Safe, Qt::Key_Return, TErMessage::mrOk},
        {TErMessageKind::OkCancel, TErRisk::Destructive, Qt::Key_Return, TErMessage::mrCancel},
    };
    for (const auto& c : cases) {
        // `c` is captured by reference. That is enough here because the action runs inside the Ask
        // of the same iteration.
        WhenModal({[&c](QWidget* box) { PressKey(box, c.key); }});
        EXPECT_EQ(Ask(c.kind, c.risk), c.answer)
            << static_cast<int>(c.kind) << " " << static_cast<int>(c.risk) << " " << c.key;
    }
}

TEST(TErMessageBoxes, EachKindShowsItsWindowWithTheCaption)
{
    const struct
    {
        TErMessageKind kind;
        const char* className;
        QString button;
    } cases[] = {
        {TErMessageKind::Info, "QMessageBox", QStringLiteral("ОК")},
        {TErMessageKind::Error, "QMessageBox", QStringLiteral("ОК")},
        {TErMessageKind::Warning, "TFrmModalOk", QStringLiteral("ОК")},
    };
    // Info and Error are expected to appear as a plain QMessageBox, and Warning as the program's
    // own TFrmModalOk.
    for (const auto& c : cases) {
        QStringList seen;
        WhenModal({Click(c.button)}, &seen);
        EXPECT_EQ(Ask(c.kind), TErMessage::mrOk);
        EXPECT_EQ(seen, QStringList({QString::fromLatin1(c.className), TErMessage::Caption()}));
    }
}

TEST(TErMessageBoxes, QuestionsShowTheirPicture)
{
    const struct
    {
        TErMessageKind kind;
        QMessageBox::Icon icon;
    } cases[] = {
        {TErMessageKind::YesNo, QMessageBox::Question},
        {TErMessageKind::OkCancel, QMessageBox::Question},
        {TErMessageKind::YesNoWarning, QMessageBox::Warning},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon shown = QMessageBox::NoIcon;
        // The first action only reads the icon and leaves the box open; the second action answers
        // it so that Ask can return.
        WhenModal({[&shown](QWidget* box) { shown = static_cast<QMessageBox*>(box)->icon(); },
                   Click(c.kind == TErMessageKind::OkCancel ? QStringLiteral("ОК") : QStringLiteral("Да"))});
        Ask(c.kind);
        EXPECT_EQ(shown, c.icon) << static_cast<int>(c.kind);
    }
}

// A short question still leaves room for the whole title in the title bar.
TEST(TErMessageBoxes, AShortQuestionIsAsWideAsItsTitle)
{
    for (const TErMessageKind kind : {TErMessageKind::YesNo, TErMessageKind::Info, TErMessageKind::OkCancel}) {
        int width = 0;
        int titleWidth = 0;
        WhenModal({[&](QWidget* box) {
                       QFont bold = box->font();
                       bold.setBold(true);
                       // The title is measured in a bold copy of the box font. The box must then
                       // be more than 100 px wider: a title of 180 px needs a box of at least 281
                       // px. Escape closes each kind and its answer is ignored.
                       titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
                       width = box->width();
                   },
                   PressEscape});
        Ask(kind);
        EXPECT_GT(width, titleWidth + 100) << static_cast<int>(kind);
    }
}
