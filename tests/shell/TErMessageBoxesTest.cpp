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
    QTimer::singleShot(0, [actions = std::move(actions), seen, attempts]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (attempts > 1)
                WhenModal(std::move(actions), seen, attempts - 1);
            return;
        }
        if (seen)
            *seen << modal->metaObject()->className() << modal->windowTitle();
        Action first = actions.front();
        actions.erase(actions.begin());
        first(modal);
        if (!actions.empty())
            WhenModal(std::move(actions), seen);
    });
}

void PressEscape(QWidget* box)
{
    QWidget* target = box->focusWidget() ? box->focusWidget() : box;
    QTest::keyClick(target, Qt::Key_Escape);
}

void Close(QWidget* box)
{
    box->close();
}

Action Click(const QString& text)
{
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

int Ask(TErMessageKind kind)
{
    TErMessageBoxes boxes;
    return boxes.Show(kind, TErMessage::Caption(), QStringLiteral("Вопрос?"), nullptr);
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

TEST(TErMessageBoxes, YesNoOffersNoWayOutButItsButtons)
{
    bool stillOpen = false;
    WhenModal({PressEscape, Close, [&stillOpen](QWidget* box) { stillOpen = box->isVisible(); },
               Click(QStringLiteral("Нет"))});
    EXPECT_EQ(Ask(TErMessageKind::YesNo), TErMessage::mrNo);
    EXPECT_TRUE(stillOpen);

    WhenModal({Click(QStringLiteral("Да"))});
    EXPECT_EQ(Ask(TErMessageKind::YesNo), TErMessage::mrYes);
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
        WhenModal({[&shown](QWidget* box) { shown = static_cast<QMessageBox*>(box)->icon(); },
                   Click(c.kind == TErMessageKind::OkCancel ? QStringLiteral("ОК") : QStringLiteral("Да"))});
        Ask(c.kind);
        EXPECT_EQ(shown, c.icon) << static_cast<int>(c.kind);
    }
}
