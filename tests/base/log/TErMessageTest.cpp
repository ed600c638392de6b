/*
 * Tests the message facade TErMessage. Each static call (Info, Warning, Error, OkCancel, YesNo)
 * goes to the one process-wide backend installed by SetBackend, and the box's return value is that
 * backend's answer. The fixture installs a new TErRecordingBackend for every test and restores the
 * previous backend afterwards, because the backend is shared state that would otherwise carry over
 * between tests. The tests cover recorded kinds and texts, preset answers, the common caption
 * versus a per-call caption, the fallback when the backend is null, recording from several
 * threads, and the console backend's stderr output.
 */
#include "base/log/TErMessage.h"

#include "base/log/TErConsoleBackend.h"
#include "base/log/TErRecordingBackend.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Installs a fresh backend for one test and puts the previous one back.
class TErMessageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The backend is saved before the swap, so TearDown can restore it even when a test
        // installs yet another backend.
        m_previous = TErMessage::Backend();
        TErMessage::SetBackend(m_recorder);
    }
    void TearDown() override { TErMessage::SetBackend(m_previous); }

    // A new recorder is made for every test object, so each test starts with no entries and the
    // default answers.
    std::shared_ptr<TErRecordingBackend> m_recorder = std::make_shared<TErRecordingBackend>();
    std::shared_ptr<TErMessageBackend> m_previous;
};

// Remembers the caption it was given, to check what reaches a backend.
class CaptionProbe : public TErMessageBackend
{
public:
    // Answers mrNo to every box, so a YesNo answered with mrNo shows that the probe handled it,
    // not the recorder, which answers Yes by default.
    int Show(TErMessageKind, const QString& caption, const QString&, QObject*, TErRisk) override
    {
        captions << caption;
        return TErMessage::mrNo;
    }
    QStringList captions;
};

} // namespace

TEST_F(TErMessageTest, EveryKindReachesTheBackend)
{
    TErMessage::Info(QStringLiteral("i"));
    TErMessage::Warning(QStringLiteral("w"));
    TErMessage::Error(QStringLiteral("e"));
    // With no preset answer the recorder confirms: mrOk for OkCancel and mrYes for YesNo.
    EXPECT_EQ(TErMessage::OkCancel(QStringLiteral("o")), TErMessage::mrOk);
    EXPECT_EQ(TErMessage::YesNo(QStringLiteral("y")), TErMessage::mrYes);

    const auto entries = m_recorder->Entries();
    ASSERT_EQ(entries.size(), 5u);
    const TErMessageKind kinds[] = {TErMessageKind::Info, TErMessageKind::Warning, TErMessageKind::Error,
                                    TErMessageKind::OkCancel, TErMessageKind::YesNo};
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].kind, kinds[i]) << i;
    EXPECT_EQ(m_recorder->Texts(), QStringList({"i", "w", "e", "o", "y"}));
}

TEST_F(TErMessageTest, PresetAnswers)
{
    m_recorder->SetOkCancelAnswer(TErMessage::mrCancel);
    m_recorder->SetYesNoAnswer(TErMessage::mrNo);
    EXPECT_EQ(TErMessage::OkCancel(QStringLiteral("?")), TErMessage::mrCancel);
    EXPECT_EQ(TErMessage::YesNo(QStringLiteral("?")), TErMessage::mrNo);
    m_recorder->Clear();
    EXPECT_TRUE(m_recorder->Entries().empty());
}

TEST_F(TErMessageTest, EveryBoxCarriesTheCommonCaption)
{
    auto probe = std::make_shared<CaptionProbe>();
    TErMessage::SetBackend(probe);
    TErMessage::Error(QStringLiteral("e"));
    EXPECT_EQ(TErMessage::YesNo(QStringLiteral("y")), TErMessage::mrNo);
    // Both the Error and the YesNo reach the backend with the same caption, so no kind of box
    // picks a caption of its own.
    EXPECT_EQ(probe->captions, QStringList(2, QStringLiteral("Tundravis: Расчет платы за НВОС")));
}

TEST_F(TErMessageTest, QuestionUnderACaptionOfItsOwn)
{
    m_recorder->SetYesNoAnswer(TErMessage::mrNo);
    // This YesNo overload takes its own caption and a null parent. The Info that follows gets
    // TErMessage::Caption() again, so the custom caption applies to that one call only.
    EXPECT_EQ(TErMessage::YesNo(QStringLiteral("Применить настройки?"), QStringLiteral("Настройка"), nullptr),
              TErMessage::mrNo);
    TErMessage::Info(QStringLiteral("i"));
    const auto entries = m_recorder->Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::YesNo);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Настройка"));
    EXPECT_EQ(entries[1].caption, TErMessage::Caption());
}

TEST_F(TErMessageTest, WithoutBackendMessagesAreRecorded)
{
    // A null backend does not stay null: the facade records the message in a TErRecordingBackend,
    // answers Yes, and Backend() then returns that recorder.
    TErMessage::SetBackend(nullptr);
    EXPECT_EQ(TErMessage::YesNo(QStringLiteral("?")), TErMessage::mrYes);
    auto recorder = std::dynamic_pointer_cast<TErRecordingBackend>(TErMessage::Backend());
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->Texts(), QStringList(QStringLiteral("?")));
}

TEST_F(TErMessageTest, RecordingFromSeveralThreads)
{
    std::vector<std::thread> threads;
    // Four threads each post 250 warnings. Finding all 1000 entries afterwards shows that no
    // concurrent append was lost.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i)
                TErMessage::Warning(QStringLiteral("w"));
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(m_recorder->Entries().size(), 1000u);
}

TEST_F(TErMessageTest, ConsoleBackendPrintsKindAndText)
{
    auto console = std::make_shared<TErConsoleBackend>();
    // The console backend returns its preset YesNo answer.
    console->SetYesNoAnswer(TErMessage::mrNo);
    TErMessage::SetBackend(console);
    ::testing::internal::CaptureStderr();
    TErMessage::Error(QStringLiteral("Нет файла"));
    const int answer = TErMessage::YesNo(QStringLiteral("Продолжить?"));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, TErMessage::mrNo);
    // Each message is one stderr line made of the kind name, a colon, a space and the text.
    EXPECT_EQ(QString::fromStdString(printed), QStringLiteral("Error: Нет файла\nYesNo: Продолжить?\n"));
}
