#include "reports/TcReportTarget.h"

#include "base/TcError.h"
#include "reports/PacketQuarter.h"
#include "reports/packets/TcAviaXMLExport.h"
#include "reports/print/TcPrintExport.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>

#include <functional>

namespace {

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void Touch(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

class ReportTargetTest : public PacketQuarter
{
protected:
    void SetUp() override
    {
        PacketQuarter::SetUp();
        TcReportTarget::SetLockWait(0);
    }

    void TearDown() override
    {
        TcReportTarget::SetLockWait(m_wait);
        PacketQuarter::TearDown();
    }

    // The folder of the report set of the quarter, without its final "/".
    static QString SetFolder(const TcAviaXMLExport& exporter) { return QDir::cleanPath(exporter.GetTargetPath()); }

private:
    int m_wait = TcReportTarget::LockWait();
};

TEST(TcReportTargetNames, TemporaryNamesOfAReport)
{
    const struct
    {
        const char* candidate;
        bool temporary;
    } cases[] = {
        {"XML 1-2-0.tmp-a1B2c3", true},
        {"XML 1-2-0.tmp-a1B2c", false},
        {"XML 1-2-0.tmp-a1B2c34", false},
        {"XML 1-2-0.tmp-a1B2c_", false},
        {"XML 1-2-0.new", false},
        {"XML 1-2-1.tmp-a1B2c3", false},
        {"XML 1-2-0", false},
        {"XML 1-2-0.lock", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcReportTarget::IsTemporaryOf(QStringLiteral("XML 1-2-0"), QString::fromUtf8(c.candidate)),
                  c.temporary)
            << c.candidate;
}

// Two exports of one report set: the one that comes while the other writes
// is refused and touches neither the set nor the other's folder, instead of
// building into a folder both use.
TEST_F(ReportTargetTest, FolderExportWaitsForTheOneWritingTheSameSet)
{
    const int quarter = CorrectionQuarter();
    const auto first = std::make_unique<TcAviaXMLExport>(quarter, rtAviaDirectory);
    first->Perform();
    ASSERT_EQ(first->LastError(), QString());
    const QString set = SetFolder(*first);
    const QStringList files = Entries(set);

    TcReportTarget running(set);
    const QString building = running.NewFolder();
    Touch(QDir(building).filePath(QStringLiteral("TableList.inf")));
    const QStringList beside = Entries(QFileInfo(set).path());

    const auto second = std::make_unique<TcAviaXMLExport>(quarter, rtAviaDirectory);
    second->Perform();
    EXPECT_TRUE(second->LastError().contains(QStringLiteral("записывает другая копия программы")))
        << second->LastError().toStdString();
    EXPECT_TRUE(second->LastError().contains(QDir::toNativeSeparators(set))) << second->LastError().toStdString();
    EXPECT_EQ(Entries(set), files);
    EXPECT_EQ(Entries(building), QStringList{QStringLiteral("TableList.inf")});
    EXPECT_EQ(Entries(QFileInfo(set).path()), beside);
}

// What a killed export left (its temporary folder and its lock) is cleared
// by the next one, which leaves nothing but its report; names that are not
// the report's own temporary names stay.
TEST_F(ReportTargetTest, ExportClearsWhatAKilledOneLeft)
{
    using Make = std::function<std::unique_ptr<TXMLExport>(int quarterId)>;
    const struct
    {
        const char* format;
        Make make;
    } formats[] = {
        {"dir", [](int id) { return std::make_unique<TcAviaXMLExport>(id, rtAviaDirectory); }},
        {"print", [](int id) { return std::make_unique<TcPrintExport>(id); }},
    };
    const int quarter = CorrectionQuarter();
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        const auto exporter = f.make(quarter);
        const QString report = QDir::cleanPath(exporter->GetTargetPath());
        ASSERT_TRUE(QDir().mkpath(report + QStringLiteral(".tmp-Ab12cD/inner")));
        Touch(report + QStringLiteral(".tmp-Ab12cD/inner/b0308.xml"));
        Touch(report + QStringLiteral(".tmp-9zY8xW"));
        // A lock whose process is gone: the highest process number never runs.
        Touch(report + QStringLiteral(".lock"),
              "4194304\ntundravis-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        const QString other = report + QStringLiteral(".tmp-other");
        ASSERT_TRUE(QDir().mkpath(other));

        exporter->Perform();
        ASSERT_EQ(exporter->LastError(), QString());
        for (const char* left : {".tmp-Ab12cD", ".tmp-9zY8xW", ".lock"})
            EXPECT_FALSE(QFileInfo::exists(report + QLatin1String(left))) << left;
        EXPECT_TRUE(QFileInfo::exists(report));
        EXPECT_TRUE(QFileInfo::exists(other));
        const QStringList temporaries =
            Entries(QFileInfo(report).path()).filter(QFileInfo(report).fileName() + QStringLiteral(".tmp-"));
        EXPECT_EQ(temporaries, QStringList{QFileInfo(other).fileName()});
    }
}

} // namespace
