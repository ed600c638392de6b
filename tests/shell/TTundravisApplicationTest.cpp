#include "shell/TTundravisApplication.h"

#include "storage/TcDatabase.h"
#include "storage/TcDbFailure.h"
#include "support/RecordedMessages.h"
#include "support/StorageFixture.h"

#include <QEvent>

#include <functional>
#include <vector>

namespace {

const QString kDbError = QStringLiteral("Возникла ошибка при работе с базой данных");

// An object whose handler of a user event runs what the test gives it, as a
// window's command does.
class Handler : public QObject
{
public:
    explicit Handler(std::function<void()> run) : m_run(std::move(run)) {}

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_run();
        return true;
    }

private:
    std::function<void()> m_run;
};

struct Case
{
    const char* name;
    std::function<void()> run;
    QString shown;
    QStringList logged;
};

class TTundravisApplicationTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        CreateItems();
        TcStorage::Init();
    }

    // Delivers one event to a handler that runs `run` the way the
    // application delivers every event; true when it counted as handled.
    static bool Deliver(const std::function<void()>& run)
    {
        Handler handler(run);
        QEvent event(QEvent::User);
        return TTundravisApplication::Deliver([&] { return qApp->notify(&handler, &event); });
    }

    RecordedMessages messages;
};

} // namespace

// An error out of an event handler is logged with its cause (an engine
// error with its statement) and shown in one error box without SQL; the
// program goes on.
TEST_F(TTundravisApplicationTest, AnErrorOutOfAnEventHandlerIsLoggedAndShownWithoutSql)
{
    const QString engineStatement = QStringLiteral("update [items] set [absent] = 1 where [id] = 2");
    const QString storageStatement = QStringLiteral("select [absent] from [items] where [id] = 3");
    const std::vector<Case> cases = {
        {"an engine error",
         [&] { TcDbHelper::Exec(engineStatement); },
         kDbError,
         {QStringLiteral("absent"), engineStatement}},
        {"a storage error",
         [&] { TcStorage::Data().Query(storageStatement); },
         kDbError,
         {QStringLiteral("absent"), storageStatement}},
        {"the program's own error",
         [] { throw TcError(QStringLiteral("Квартал с ключом 9 не найден")); },
         QStringLiteral("Квартал с ключом 9 не найден"),
         {QStringLiteral("Квартал с ключом 9 не найден")}},
        {"a library's error",
         [] { (void)std::vector<int>(2).at(5); },
         TcDbFailure::ForeignText(),
         {QStringLiteral("vector")}},
        {"an object of no exception class", [] { throw 7; }, TcDbFailure::ForeignText(), {}},
    };
    for (const Case& c : cases) {
        messages->Clear();
        QFile::remove(Path(QStringLiteral("error.log")));
        EXPECT_FALSE(Deliver(c.run)) << c.name;
        const auto shown = messages->Entries();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].kind, TErMessageKind::Error) << c.name;
        EXPECT_EQ(shown[0].text, c.shown) << c.name;
        EXPECT_FALSE(shown[0].text.contains(QStringLiteral("[items]"))) << c.name;
        const QString log = ReadFile(QStringLiteral("error.log"));
        EXPECT_FALSE(log.isEmpty()) << c.name;
        for (const QString& part : c.logged)
            EXPECT_TRUE(log.contains(part)) << c.name << ": " << part.toStdString() << " not in " << log.toStdString();
    }
}

TEST_F(TTundravisApplicationTest, AnEventHandledWithoutErrorShowsNothing)
{
    bool ran = false;
    EXPECT_TRUE(Deliver([&] {
        ran = TcDbHelper::ScalarInteger(QStringLiteral("n"), QStringLiteral("select count(*) as n from [items]")) == 3;
    }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(messages->Entries().empty());
}
