#include "platform/widgets/TcTextLimit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with a long name field and a short code field, the counters
// attached on focus as in the program.
class TcTextLimitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        name->setMaxLength(255);
        code->setMaxLength(10);
        layout->addWidget(name);
        layout->addWidget(code);
        window.resize(400, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        code->setFocus();
    }

    static TcTextLimit* Counter(const QLineEdit* field) { return field->findChild<TcTextLimit*>(); }

    // Whether the counter is drawn in the warning colour: its text red.
    static bool DrawnRed(TcTextLimit* counter)
    {
        const QImage image = counter->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0 && c.red() > c.green() + 60 && c.red() > c.blue() + 60)
                    return true;
            }
        return false;
    }

    std::unique_ptr<QObject> watch = TcTextLimit::Watch();
    QWidget window;
    QLineEdit* name = new QLineEdit;
    QLineEdit* code = new QLineEdit;
};

} // namespace

TEST_F(TcTextLimitTest, ALongFieldCountsWhileItHasTheFocus)
{
    name->setFocus();
    TcTextLimit* counter = Counter(name);
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->text(), "0 / 255");
    EXPECT_EQ(counter->toolTip(), "Не более 255 знаков");

    QTest::keyClicks(name, "Cklad");
    EXPECT_EQ(counter->text(), "5 / 255");
    EXPECT_FALSE(DrawnRed(counter));
    // The counter sits inside the field's right end and the text stops before it.
    EXPECT_GE(name->textMargins().right(), counter->width());
    EXPECT_LE(counter->geometry().right(), name->width());

    code->setFocus();
    EXPECT_FALSE(counter->isVisible());
    EXPECT_EQ(name->textMargins().right(), 0);
    EXPECT_EQ(Counter(code), nullptr);
}

// A pasted text longer than the limit is cut: the counter stays in sight and
// shows the field full, also without the focus.
TEST_F(TcTextLimitTest, AFullFieldKeepsShowingItsLimit)
{
    name->setFocus();
    QApplication::clipboard()->setText(QString(300, QLatin1Char('x')));
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text().size(), 255);
    TcTextLimit* counter = Counter(name);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), "255 / 255");
    EXPECT_TRUE(DrawnRed(counter));

    code->setFocus();
    EXPECT_TRUE(counter->isVisible());
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(counter->text(), "254 / 255");
    EXPECT_FALSE(counter->isVisible());
}

TEST_F(TcTextLimitTest, ShortAndReadOnlyFieldsGetNoCounter)
{
    EXPECT_EQ(Counter(code), nullptr);
    auto* shown = new QLineEdit(&window);
    shown->setMaxLength(255);
    shown->setReadOnly(true);
    EXPECT_EQ(TcTextLimit::Attach(shown), nullptr);
    EXPECT_EQ(TcTextLimit::Attach(new QLineEdit(&window)), nullptr); // no limit of its own
}

// A field closed while it has the focus loses the focus in QWidget's
// destructor, when it is no QLineEdit any more: the counter leaves it alone
// (the sanitizer run catches a call into the destroyed field).
TEST_F(TcTextLimitTest, AFieldDestroyedWithTheFocusIsNotReadAgain)
{
    name->setFocus();
    ASSERT_NE(Counter(name), nullptr);
    delete name;
    name = nullptr;
    EXPECT_EQ(window.findChildren<TcTextLimit*>().size(), 0);
    code->setFocus();
    EXPECT_TRUE(code->hasFocus());
}
