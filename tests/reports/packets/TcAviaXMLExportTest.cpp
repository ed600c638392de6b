#include "reports/packets/TcAviaXMLExport.h"

#include "archive/TZLBArchive.h"
#include "base/TcAnsiCodePage.h"
#include "base/TcError.h"
#include "model/TOrgModel.h"
#include "model/TYearModel.h"
#include "platform/jet/JetDatabase.h"
#include "reports/PacketQuarter.h"
#include "reports/packets/TcPacketRow.h"
#include "reports/packets/TcPacketRows.h"
#include "reports/packets/TcPacketTableList.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "support/LocaleScope.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const QString kGoldenRoot = QStringLiteral(TUNDRAVIS_SOURCE_DIR "/tests/reports/golden/");

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList SetNames()
{
    return QStringList{QStringLiteral("TableList.inf")} + TcAviaXMLExport::PacketNames();
}

class PacketExportTest : public PacketQuarter
{
protected:
    // The correction quarter of the federal report, its organisation named
    // with every character that needs escaping.
    int NamedQuarter()
    {
        const int quarter = CorrectionQuarter();
        TcStorage::Exec(QStringLiteral("update [org] set [name] = ") + Text("ООО \"Тундра & Ко\" 'Север' <С>"));
        return quarter;
    }

    // Runs the export; the progress steps are collected.
    std::unique_ptr<TcAviaXMLExport> Export(int quarterId, TReportType type)
    {
        auto exporter = std::make_unique<TcAviaXMLExport>(quarterId, type);
        QObject::connect(exporter.get(), &TXMLExport::OnProgress,
                         [this](int step, const QString& text) { m_steps << qMakePair(step, text); });
        EXPECT_EQ(exporter->Check(), QString());
        exporter->Perform();
        return exporter;
    }

    QString Packet(const TcAviaXMLExport& exporter, const QString& name)
    {
        return TcAnsiCodePage::Decode(ReadBytes(exporter.GetTargetPath() + name));
    }

    // Compares every file of the set written into the folder with the
    // expected folder under golden/; a differing file is kept in the build
    // folder ("golden-actual") for a diff.
    static void ExpectGoldenSet(const QString& written, const QString& goldenFolder)
    {
        EXPECT_EQ(QDir(written).entryList(QDir::Files).size(), 23);
        for (const QString& name : SetNames()) {
            const QByteArray actual = ReadBytes(written + name);
            if (name.endsWith(QStringLiteral(".xml")))
                ExpectWellFormed(actual, name);
            if (actual == ReadBytes(kGoldenRoot + goldenFolder + QLatin1Char('/') + name))
                continue;
            const QString folder = QStringLiteral(TUNDRAVIS_BIN_DIR "/../golden-actual/") + goldenFolder
                                   + QLatin1Char('/');
            QDir().mkpath(folder);
            QFile file(folder + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(actual);
            ADD_FAILURE() << "The packet differs from golden/" << goldenFolder.toStdString() << "/"
                          << name.toStdString() << "; it is kept in " << file.fileName().toStdString();
        }
    }

    // What the portal's reader sees: every packet parses as XML.
    static void ExpectWellFormed(const QByteArray& packet, const QString& name)
    {
        QXmlStreamReader reader(TcAnsiCodePage::Decode(packet));
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name.toStdString() << ": " << reader.errorString().toStdString();
    }

    // The attribute values of the rows of a packet, as an XML reader reads them.
    static QStringList RowValues(const QString& packet, const QString& attribute)
    {
        QStringList values;
        QXmlStreamReader reader(packet);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("ROW"))
                values << reader.attributes().value(attribute).toString();
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return values;
    }

    void ExpectPrimaryQuarterSet()
    {
        const auto exporter = Export(PrimaryQuarter(), rtAviaDirectory);
        ASSERT_EQ(exporter->LastError(), QString());
        EXPECT_TRUE(exporter->GetDirectory().endsWith(QStringLiteral("/Отчеты/2017/1 кв/XML 7203000001-720301001-0/")))
            << exporter->GetDirectory().toStdString();
        ExpectGoldenSet(exporter->GetDirectory(), QStringLiteral("avia-primary"));
    }

    QList<QPair<int, QString>> m_steps;
};

TEST_F(PacketExportTest, FolderModeMatchesTheExpectedFilesByteForByte)
{
    const LocaleScope locale(LocaleScope::Russian());
    const auto exporter = Export(NamedQuarter(), rtAviaDirectory);
    ASSERT_EQ(exporter->LastError(), QString());
    EXPECT_EQ(exporter->OutputMode(), omDirectory);
    EXPECT_TRUE(exporter->GetDirectory().endsWith(QStringLiteral("/Отчеты/2016/3 кв/XML 7203000001-720301001-1-2/")))
        << exporter->GetDirectory().toStdString();
    ExpectGoldenSet(exporter->GetDirectory(), QStringLiteral("avia"));
}

// A primary report with a stale correction number, an OKTMO section without
// any rows between two others, sorted and unsorted packets, escaping in every
// escaped attribute, class 5 wastes and a fuel of the classifier, written
// under the C locale: values from the database have a dot, the coefficient
// texts keep their comma.
TEST_F(PacketExportTest, PrimaryQuarterUnderTheCLocaleMatchesTheExpectedFilesByteForByte)
{
    const LocaleScope locale(QLocale::c());
    ExpectPrimaryQuarterSet();
}

// Values follow the user's separator, not the system's.
TEST_F(PacketExportTest, PrimaryQuarterFollowsTheUsersSeparatorNotTheSystems)
{
    const LocaleScope locale(QLocale::c(), LocaleScope::Russian());
    ExpectPrimaryQuarterSet();
}

// A text written as it stands (not marked escaped) with characters that
// would end its attribute: the packet stays well-formed and reads back as
// the stored text.
TEST_F(PacketExportTest, TextWrittenAsItStandsCannotBreakItsRow)
{
    const int quarter = NamedQuarter();
    const QString hostile = QStringLiteral("71-1\" KOD=\"x\" & <2>");
    TcStorage::Exec(QStringLiteral("update [object] set [reg_num] = ") + Text(hostile));
    const auto exporter = Export(quarter, rtAviaDirectory);
    ASSERT_EQ(exporter->LastError(), QString());
    const QByteArray b0002 = ReadBytes(exporter->GetDirectory() + QStringLiteral("b0002.xml"));
    ExpectWellFormed(b0002, QStringLiteral("b0002.xml"));
    EXPECT_EQ(RowValues(TcAnsiCodePage::Decode(b0002), QStringLiteral("REGR")), QStringList({hostile, hostile}));
}

// Control characters in a name are left out of the packets, which stay
// well-formed; a line break in the name does not start a descriptor line.
TEST_F(PacketExportTest, ControlCharactersInNamesKeepThePacketsWellFormed)
{
    const int quarter = NamedQuarter();
    TcStorage::Exec(QStringLiteral("update [org] set [name] = ") + Text("ООО\x01 «Тундра»\x1F\r\nСевер\x0B"));
    TcStorage::Exec(QStringLiteral("update [prom] set [name] = ") + Text("Цех\x02\x1E 1"));
    const auto exporter = Export(quarter, rtAviaDirectory);
    ASSERT_EQ(exporter->LastError(), QString());
    for (const QString& name : TcAviaXMLExport::PacketNames())
        ExpectWellFormed(ReadBytes(exporter->GetDirectory() + name), name);
    const QStringList descriptor = TcAnsiCodePage::Decode(
                                       ReadBytes(exporter->GetDirectory() + QStringLiteral("TableList.inf")))
                                       .split(QStringLiteral("\r\n"));
    EXPECT_EQ(descriptor.size(), 56); // 55 lines, each ended by CR LF
    EXPECT_TRUE(descriptor[0].startsWith(QStringLiteral("Caption=7203000001 ООО"))) << descriptor[0].toStdString();
    EXPECT_EQ(descriptor[1], QStringLiteral("Label=0 "));
}

// Another connection that writes while the set is being written cannot
// reach the packets read after its write: the set shows one state.
TEST_F(PacketExportTest, WriteByAnotherConnectionDuringTheExportDoesNotReachTheSet)
{
    const int quarter = NamedQuarter();
    TcStorage::Exec(QStringLiteral("update [object] set [reg_num] = ") + Text("before"));
    JetDatabase other(QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName()));
    TcAviaXMLExport exporter(quarter, rtAviaDirectory);
    bool written = false;
    QObject::connect(&exporter, &TXMLExport::OnProgress, [&](int step, const QString&) {
        if (step != 1)
            return;
        try {
            other.Exec(QStringLiteral("update [object] set [reg_num] = \"after\""));
            written = true;
        } catch (const std::exception&) {
        }
    });
    exporter.Perform();
    ASSERT_EQ(exporter.LastError(), QString());
    EXPECT_FALSE(written);
    EXPECT_EQ(RowValues(Packet(exporter, QStringLiteral("b0002.xml")), QStringLiteral("REGR")),
              QStringList({QStringLiteral("before"), QStringLiteral("before")}));
}

TEST_F(PacketExportTest, ArchiveHoldsTheSameBytesAsTheFolder)
{
    const LocaleScope locale(LocaleScope::Russian());
    const int quarter = NamedQuarter();
    const auto folder = Export(quarter, rtAviaDirectory);
    const auto packed = Export(quarter, rtAviaArchive);
    ASSERT_EQ(packed->LastError(), QString());
    EXPECT_EQ(packed->OutputMode(), omFile);
    EXPECT_TRUE(packed->GetTargetPath().endsWith(
        QStringLiteral("/Отчеты/2016/3 кв/НВОС 7203000001-720301001-2016-3 кв-1-2.tdv")))
        << packed->GetTargetPath().toStdString();
    EXPECT_EQ(packed->GetDirectory(), packed->QuarterDirectory());

    TZLBArchive archive;
    ASSERT_TRUE(archive.OpenArchive(packed->GetTargetPath()));
    ASSERT_EQ(archive.GetFileCount(), 23);
    for (const QString& name : SetNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_GE(archive.FileInArchive(name), 0);
        EXPECT_EQ(archive.ExtractStreamByName(name), ReadBytes(folder->GetDirectory() + name));
    }
}

TEST_F(PacketExportTest, TwentyThreeProgressStepsTheFirstWithText)
{
    const auto exporter = Export(NamedQuarter(), rtAviaDirectory);
    EXPECT_EQ(exporter->ProgressStepsCount(), 23);
    ASSERT_EQ(m_steps.size(), 23);
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(m_steps[i].first, i + 1);
        EXPECT_EQ(m_steps[i].second,
                  i == 0 ? QStringLiteral("Идет формирование отчета. Пожалуйста, подождите.") : QString());
    }
}

TEST_F(PacketExportTest, WindowsCodePageWithCrLfAndNoByteOrderMark)
{
    const auto exporter = Export(NamedQuarter(), rtAviaDirectory);
    const QByteArray bytes = ReadBytes(exporter->GetDirectory() + QStringLiteral("spisok.xml"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</DATAPACKET>\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    // "ООО" in Windows-1251.
    EXPECT_TRUE(bytes.contains("NAIP='\xCE\xCE\xCE &quot;"));
}

// Values from the database follow the user's separator; coefficients of
// the program's own making always have a comma.
TEST_F(PacketExportTest, SeparatorsUnderTheCLocale)
{
    const LocaleScope locale(QLocale::c());
    const auto exporter = Export(NamedQuarter(), rtAviaDirectory);
    ASSERT_EQ(exporter->LastError(), QString());
    const QString b0308 = Packet(*exporter, QStringLiteral("b0308.xml"));
    EXPECT_TRUE(b0308.contains(QStringLiteral(" RSG1=\"1.25\""))) << b0308.toStdString();
    const QString bkf = Packet(*exporter, QStringLiteral("bkf.xml"));
    EXPECT_TRUE(bkf.contains(QStringLiteral(" KEC=\"1,9\" KEC1=\"1,9\" KEC2=\"1,2\" KEC3=\"2\""))) << bkf.toStdString();
}

TEST_F(PacketExportTest, PrimaryReportNames)
{
    const Node quarter = Quarter(Year(Org("org"), 2017), 1, 0);
    Nv(Section(quarter, "71701000", "0, 0, 0"), 2);
    const TcAviaXMLExport packed(quarter.quarter, rtAviaArchive);
    EXPECT_TRUE(packed.GetTargetPath().endsWith(QStringLiteral("НВОС 7203000001-720301001-2017-1 кв-0.tdv")));
    const TcAviaXMLExport folder(quarter.quarter, rtAviaDirectory);
    EXPECT_TRUE(folder.GetDirectory().endsWith(QStringLiteral("XML 7203000001-720301001-0/")));
    EXPECT_TRUE(QDir(folder.GetDirectory()).exists());
}

// A class of danger that is not a number stops the export at klotx.xml;
// none of the packets before it reaches the report folder.
TEST_F(PacketExportTest, ErrorStopsTheExportAndWritesNoPacket)
{
    const int quarter = NamedQuarter();
    TcStorage::Exec(QStringLiteral("update [garbage] set [class_danger] = NULL"));
    const auto exporter = Export(quarter, rtAviaDirectory);
    EXPECT_NE(exporter->LastError(), QString());
    EXPECT_TRUE(QDir(exporter->GetDirectory()).isEmpty());
    EXPECT_EQ(QDir(exporter->QuarterDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("XML 7203000001-720301001-1-2")});
    EXPECT_EQ(m_steps.size(), 4);
}

// A packet of the set without rows of its own is empty; a name that is no
// packet of the set is an error naming it, not an empty packet.
TEST_F(PacketExportTest, RowsOfAMistypedPacketAreAnErrorNamingIt)
{
    const std::unique_ptr<TQuarterModel> quarter = TQuarterModel::Get(NamedQuarter());
    TYearModel* year = quarter->GetYearInstance();
    const TcPacketRows rows(*quarter, *year, *year->GetOrgInstance());
    EXPECT_EQ(rows.Rows(QStringLiteral("b0308r.xml")), QStringList());
    for (const char* name : {"spisok", "Spisok.xml", "b0308.xm", ""}) {
        QString message;
        try {
            rows.Rows(QLatin1String(name));
        } catch (const TcError& error) {
            message = error.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Неизвестный пакет данных ") + QLatin1String(name)) << name;
    }
}

TEST(TcPacketRowTest, EscapingInItsOrder)
{
    const struct
    {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"A & B", "A &amp; B"},       {"\"x\" 'y'", "&quot;x&quot; &apos;y&apos;"},
        {"<a>", "&lt;a&gt;"},         {"&lt;", "&amp;lt;"},
        {"Без знаков", "Без знаков"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcPacketRow::Escape(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped)) << c.text;
    EXPECT_EQ(TcPacketRow().Add("A", "1").Single("B", "'&'").Escaped("C", "<").Text(),
              QStringLiteral("<ROW A=\"1\" B='&apos;&amp;&apos;' C=\"&lt;\"/>"));
    EXPECT_EQ(TcPacketRow().Text(), QStringLiteral("<ROW/>"));
    // Values written as they stand keep what is well-formed in double quotes
    // and escape only what would break the row.
    EXPECT_EQ(TcPacketRow().Add("R", "1' > 2").Text(), QStringLiteral("<ROW R=\"1' > 2\"/>"));
    EXPECT_EQ(TcPacketRow().Add("R", "1\" X=\"&<").Text(), QStringLiteral("<ROW R=\"1&quot; X=&quot;&amp;&lt;\"/>"));
}

TEST(TcPacketTableListTest, LineBreaksInTheNameBecomeBlanks)
{
    const struct
    {
        const char* name;
        const char* caption;
    } cases[] = {
        {"А\r\nБ", "Caption=1 А Б"},
        {"А\nБ\rВ", "Caption=1 А Б В"},
        {"\r\n\r\n", "Caption=1   "},
    };
    for (const auto& c : cases) {
        const QStringList lines = TcPacketTableList::Lines(QStringLiteral("1"), QString::fromUtf8(c.name), 2016);
        EXPECT_EQ(lines.size(), 55) << c.caption;
        EXPECT_EQ(lines[0], QString::fromUtf8(c.caption));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("[\r\n]"))), QStringList());
    }
}

TEST(TcPacketTableListTest, DescriptorLines)
{
    const QStringList lines = TcPacketTableList::Lines(QStringLiteral("7203000001"), QStringLiteral("ООО «Тундра»"),
                                                       2016);
    ASSERT_EQ(lines.size(), 55);
    EXPECT_EQ(lines[0], QStringLiteral("Caption=7203000001 ООО «Тундра»"));
    EXPECT_EQ(lines[1], QStringLiteral("Label=0 "));
    EXPECT_EQ(lines[2], QStringLiteral("Code=8 "));
    EXPECT_EQ(lines[5], QStringLiteral("REG="));
    EXPECT_EQ(lines[6], QStringLiteral("KODP=7203000001"));
    EXPECT_EQ(lines[7], QStringLiteral("UPDATE1=1,KODP"));
    EXPECT_EQ(lines[20], QStringLiteral("UPDATE16=1,KODP,ID"));
    EXPECT_EQ(lines[28], QStringLiteral("UPDATE24=1,KODP,YEAR_,QUART,REG"));
    EXPECT_EQ(lines[29], QStringLiteral("YEAR_=2016"));
    EXPECT_EQ(lines[30], QStringLiteral("Table1=spisok.xml"));
    EXPECT_EQ(lines[36], QStringLiteral("Table7=BKF.xml"));
    EXPECT_EQ(lines[51], QStringLiteral("Table22=Water_Permit_WObj_CHAR.xml"));
    EXPECT_EQ(lines[53], QStringLiteral("Table24=plata_water_sum.xml"));
    EXPECT_EQ(lines[54], QStringLiteral("Tables=24"));
}

} // namespace
