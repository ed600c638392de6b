#include "shell/TFrmMain.h"

#include "base/log/TErMessage.h"
#include "base/log/TErRecordingBackend.h"

#include <gtest/gtest.h>

TEST(TFrmMain, CloseAsksUnlessSilent)
{
    const struct
    {
        const char* name;
        bool silent;
        int answer;
        bool asked;
        bool closed;
    } cases[] = {
        {"no", false, TErMessage::mrNo, true, false},
        {"yes", false, TErMessage::mrYes, true, true},
        {"silent", true, TErMessage::mrNo, false, true},
    };
    const auto previous = TErMessage::Backend();
    for (const auto& c : cases) {
        auto recorder = std::make_shared<TErRecordingBackend>();
        recorder->SetYesNoAnswer(c.answer);
        TErMessage::SetBackend(recorder);

        TFrmMain window;
        EXPECT_EQ(window.windowTitle(),
                  QStringLiteral("Tundravis. Расчет платы за негативное воздействие на окружающую среду"));
        window.Init();
        window.show();
        window.SetClosingSilently(c.silent);
        EXPECT_EQ(window.close(), c.closed) << c.name;
        EXPECT_EQ(window.isVisible(), !c.closed) << c.name;
        EXPECT_EQ(window.WasClosed(), c.closed) << c.name;
        const QStringList asked = c.asked ? QStringList(QStringLiteral("Завершить работу программы?")) : QStringList();
        EXPECT_EQ(recorder->Texts(), asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(recorder->Entries().front().kind, TErMessageKind::YesNo);
        }
    }
    TErMessage::SetBackend(previous);
}
