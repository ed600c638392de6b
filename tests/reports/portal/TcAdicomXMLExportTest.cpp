/*
 * Runs TcAdicomXMLExport on quarters that the PortalQuarter fixture builds in a test database, and
 * inspects the XML file it writes. Export() follows the required order: construct with a quarter
 * id, expect no refusal from Check(), call Perform() to write the file, expect LastError() to stay
 * empty, then read the text back from GetTargetPath(). Whole reports are compared with expected
 * files after the export date is replaced by a constant, under several locales. Other tests probe
 * single elements, the file name and folder, the Check() and Warning() messages, the recount of
 * totals, the failure path and ExpDate().
 */
#include "reports/portal/TcAdicomXMLExport.h"

#include "base/log/TcLogger.h"
#include "model/TOrgModel.h"
#include "reports/PortalQuarter.h"
#include "support/LocaleScope.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// The child element names of the first element with the given name.
QStringList ChildNames(const QString& xml, const QString& parent)
{
    // Walks the tokens once. depth stays -1 until the first start tag of the parent, then counts
    // nesting inside it, so only start tags met at depth 1 are direct children. For
    // <ORG_INFO><CHIEF><X/></CHIEF><ACNTG/></ORG_INFO> it returns CHIEF and ACNTG; without the
    // parent it returns an empty list.
    QXmlStreamReader reader(xml);
    QStringList names;
    int depth = -1;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Tested before depth changes, so the parent itself, which sets depth to 1 below, is
            // never listed.
            if (depth == 1)
                names << reader.name().toString();
            if (depth >= 0)
                ++depth;
            else if (reader.name() == parent)
                depth = 1;
        } else if (token == QXmlStreamReader::EndElement && depth >= 0) {
            // Reaching 0 means the parent has closed, so later elements with the same name are
            // ignored.
            if (--depth == 0)
                break;
        }
    }
    return names;
}

class PortalExportTest : public PortalQuarter
{
protected:
    // Exports the quarter and returns the file's text.
    QString Export(int quarterId)
    {
        TcAdicomXMLExport exporter(quarterId);
        // EXPECT rather than ASSERT: a refusal or error is reported, but the file is still read,
        // so later checks still see what was written.
        EXPECT_EQ(exporter.Check(), QString());
        exporter.Perform();
        EXPECT_EQ(exporter.LastError(), QString());
        return ReadAll(exporter.GetTargetPath());
    }

    // A primary report of quarter 1 of 2016 of an organisation of the
    // type: one section with an air NV section without sites and a waste
    // object without uuid or address whose one row is empty.
    int PrimaryQuarter(const QString& orgType)
    {
        // The third argument of Quarter() is 0 here, which gives the "-0" file suffix of a primary
        // report, as FileNameCarriesTheCorrectionSuffix shows.
        const Node quarter = Quarter(Year(Org(orgType), 2016), 1, 0);
        const Node section = Section(quarter, "71701000", "0, 0, 0");
        Nv(section, 1);
        const Node waste = Site(Nv(section, 4), {"name"}, {Text("Свалка")});
        AddRow("garbage", waste, {"name"}, {Text("Без кода")});
        return quarter.quarter;
    }
};

TEST_F(PortalExportTest, CorrectionMatchesItsExpectedFile)
{
    // The expected file holds the Russian short date of the signatories, so the locale is set to
    // match before comparing.
    const LocaleScope locale(LocaleScope::Russian());
    const int quarter = CorrectionQuarter();
    // The export date changes with each run, so it is replaced before the text is compared with
    // the expected file.
    ExpectGolden(WithFixedExpDate(Export(quarter)), Golden("adicom-correction.xml"), "adicom-correction.xml");
}

TEST_F(PortalExportTest, PrimaryReportOfAForeignPersonMatchesItsExpectedFile)
{
    const LocaleScope locale(LocaleScope::Russian());
    const int quarter = PrimaryQuarter("foreign");
    ExpectGolden(WithFixedExpDate(Export(quarter)), Golden("adicom-primary-foreign.xml"), "adicom-primary-foreign.xml");
}

// Numbers keep "." whatever the separator of the user and of the system;
// only the short dates of the signatories follow the locale.
TEST_F(PortalExportTest, NumbersDoNotFollowTheLocale)
{
    // The C and English locales use "." as the decimal separator and the Russian locale uses ",",
    // so both separators are covered.
    for (const QLocale& locale : {QLocale::c(), LocaleScope::English(), LocaleScope::Russian()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const LocaleScope scope(locale);
        // Clears quarters left from the previous round before a new correction quarter is built.
        TcDbHelper::Exec("delete from [quarter]");
        const int quarter = CorrectionQuarter();
        QString expected = Golden("adicom-correction.xml");
        // Only the chief's signature date is swapped for this locale's short format; every number
        // must stay exactly as in the expected file.
        expected.replace("<CHIEF_SDATE>14.10.2016<",
                         "<CHIEF_SDATE>" + locale.toString(QDate(2016, 10, 14), QLocale::ShortFormat) + "<");
        ExpectGolden(WithFixedExpDate(Export(quarter)), expected, "adicom-correction-" + locale.name() + ".xml");
    }
}

// Unicode non-characters in a name (U+FFFE, U+FFFF, U+FDD0, U+1FFFE) are left
// out as control characters are: the report stays well-formed.
TEST_F(PortalExportTest, NonCharactersInNamesKeepTheReportWellFormed)
{
    const int quarter = CorrectionQuarter();
    // fromUcs4 is needed for U+1FFFE, which lies outside the 16-bit range. The name is expected to
    // become "ООО «Тундра»", keeping the blank that followed the removed character.
    TcDbHelper::Exec("update [org] set [name] = " + Text(QString::fromUcs4(U"ООО\uFFFE «Тундра»\uFFFF")));
    TcDbHelper::Exec("update [prom] set [name] = " + Text(QString::fromUcs4(U"Цех\uFDD0 1\U0001FFFE")));
    const QString xml = Export(quarter);
    QXmlStreamReader reader(xml);
    // Reading to the end makes any well-formedness error show up in hasError().
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<FNAME>ООО «Тундра»</FNAME>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(">Цех 1<")));
}

TEST_F(PortalExportTest, OrganisationTypeDecidesSignatoriesAndFlags)
{
    struct Case
    {
        const char* type;
        const char* findivid;
        const char* sepDiv;
        bool signatories;
    };
    // "org" writes the signatories in ORG_INFO with both flags false. "opo" differs only by
    // SEP_DIV true. "foreign" has FINDIVID true and no signatories in ORG_INFO.
    for (const Case& c : {Case{"org", "false", "false", true}, Case{"opo", "false", "true", true},
                          Case{"foreign", "true", "false", false}}) {
        SCOPED_TRACE(c.type);
        // Clears organisations between cases before a quarter of the next type is built.
        TcDbHelper::Exec("delete from [org]");
        const QString xml = Export(PrimaryQuarter(c.type));
        // ChildNames looks only at direct children, so a CHIEF nested deeper inside ORG_INFO would
        // not count.
        const QStringList orgInfo = ChildNames(xml, "ORG_INFO");
        EXPECT_EQ(orgInfo.contains("CHIEF"), c.signatories);
        EXPECT_EQ(orgInfo.contains("ACNTG"), c.signatories);
        EXPECT_TRUE(xml.contains(QStringLiteral("<FINDIVID>%1</FINDIVID>").arg(c.findivid)));
        EXPECT_TRUE(xml.contains(QStringLiteral("<SEP_DIV>%1</SEP_DIV>").arg(c.sepDiv)));
        // The quarter's signatories are written in any case.
        EXPECT_TRUE(ChildNames(xml, "CALC_PAYMENT").contains("CHIEF"));
        EXPECT_TRUE(ChildNames(xml, "CALC_PAYMENT").contains("ACNTG"));
    }
}

TEST_F(PortalExportTest, FileNameCarriesTheCorrectionSuffix)
{
    const Node year = Year(Org("org"), 2015);
    // Construction alone is enough for the path. Quarter(year, 1, 0) ends in "-0" and
    // Quarter(year, 3, 2) ends in "-1-2", both under the quarter's folder.
    const TcAdicomXMLExport primary(Quarter(year, 1, 0).quarter);
    const TcAdicomXMLExport correction(Quarter(year, 3, 2).quarter);
    EXPECT_EQ(primary.GetTargetPath(), Path("Отчеты/2015/1 кв/РСЧ 7203000001-720301001-2015-1 кв-0.xml"));
    EXPECT_EQ(correction.GetTargetPath(), Path("Отчеты/2015/3 кв/РСЧ 7203000001-720301001-2015-3 кв-1-2.xml"));
    EXPECT_EQ(correction.GetDirectory(), Path("Отчеты/2015/3 кв/"));
}

// The old report stays until a new one is complete.
TEST_F(PortalExportTest, ConstructionCreatesTheFolderAndKeepsTheOldFile)
{
    const int quarter = Quarter(Year(Org("org"), 2015), 2, 0).quarter;
    const QString folder = Path("Отчеты/2015/2 кв/");
    // Pre-creates a file under the name that a primary report of quarter 2 of 2015 will take.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile old(folder + "РСЧ 7203000001-720301001-2015-2 кв-0.xml");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report");
    old.close();

    // Constructing the exporter must create the folder while leaving the existing file's bytes
    // untouched.
    const TcAdicomXMLExport exporter(quarter);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old report"));
    EXPECT_TRUE(QDir(exporter.GetDirectory()).exists());
}

TEST_F(PortalExportTest, CheckNamesTheMissingOrganisationFields)
{
    struct Case
    {
        QStringList empty;
        QString message;
    };
    // One message lists every missing field, in the order the expected texts show; when no field
    // is missing, the message is an empty string.
    const QList<Case> cases{
        {{}, QString()},
        {{"address_index", "address_street"},
         "Необходимо указать поля «Индекс», «Улица, № дома, корп. (стр.)» на уровне «Данные по организации»"},
        {{"oktmo", "address_index", "address_region", "address_street"},
         "Необходимо указать поля «ОКТМО», «Индекс», «Район / насел. пункт», «Улица, № дома, корп. (стр.)» на "
         "уровне «Данные по организации»"},
        {{"address_region"}, "Необходимо указать поля «Район / насел. пункт» на уровне «Данные по организации»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty.join(", ").toStdString());
        TcDbHelper::Exec("delete from [org]");
        const Node org = Org("org");
        for (const QString& column : c.empty)
            TcDbHelper::Exec("update [org] set [" + column + "] = NULL where [id_org] = " + Num(org.org));
        TcAdicomXMLExport exporter(Quarter(Year(org, 2016), 4, 0).quarter);
        EXPECT_EQ(exporter.Check(), c.message);
        // The folder is there even when the report is refused.
        EXPECT_TRUE(QDir(exporter.GetDirectory()).exists());
    }
}

// The agency chosen for the organisation and saved through its model is the
// one the report names, by its code, in the root and in the payment.
TEST_F(PortalExportTest, ReportCarriesTheCodeOfTheChosenAgency)
{
    TcDbHelper::SprExec("insert into [rpn] ([id], [full_name], [short_name], [rpn_code]) values (9002, "
                        "\"Управление Росприроднадзора по Другой области\", \"Другое управление\", 57)");
    const int quarter = PrimaryQuarter("org");
    // The organisation id is read from the quarter row, and the agency is set and saved through
    // TOrgModel before the export runs.
    const std::unique_ptr<TOrgModel> org = TOrgModel::Get(
        TcDbHelper::ScalarInteger("id", "select [id_org] as id from [quarter] where [id_quarter] = " + Num(quarter)));
    org->IdAgency = 9002;
    org->Save();

    const QString xml = Export(quarter);
    // Code 57 appears both as the root's RPN_TO attribute and in RPN_CODE, and the full name goes
    // to ROSPRIR; on failure the whole text is printed.
    EXPECT_TRUE(xml.contains(" RPN_TO=\"57\" ")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<RPN_CODE>57</RPN_CODE>"));
    EXPECT_TRUE(xml.contains("<ROSPRIR>Управление Росприроднадзора по Другой области</ROSPRIR>"));
}

// Without an agency there is nobody to address: the check refuses. An agency
// the reference database has no code for is written as 0 after a warning.
TEST_F(PortalExportTest, CheckRefusesNoAgencyAndWarnsOfAnAgencyWithoutACode)
{
    // Each case pairs an agency id with the expected refusal from Check() and the expected warning
    // from Warning(); no case expects both.
    const struct
    {
        int agency;
        QString refusal;
        QString warning;
    } cases[] = {
        {9001, QString(), QString()},
        {1, QString(),
         "В справочнике программы нет кода территориального органа «Балтийско-Арктическое межрегиональное "
         "управление Федеральной службы по надзору в сфере природопользования» для электронного отчета: в отчете "
         "код будет равен 0, и портал может не принять такой отчет. Обновите справочник программы или укажите код "
         "в отчете вручную."},
        {36,
         "Не выбран территориальный орган Росприроднадзора. Выберите его кнопкой «Изменить данные по "
         "организации» на уровне «Данные по организации».",
         QString()},
        {777,
         "Территориальный орган Росприроднадзора организации не найден в справочнике. Выберите его заново на "
         "уровне «Данные по организации».",
         QString()},
    };
    // The quarter is built once; each case only changes the organisation's agency.
    const int quarter = PrimaryQuarter("org");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agency);
        // Changes id_agency on every organisation row, so the fresh exporter below reads the new
        // value.
        TcDbHelper::Exec("update [org] set [id_agency] = " + Num(c.agency));
        TcAdicomXMLExport exporter(quarter);
        EXPECT_EQ(exporter.Check(), c.refusal);
        EXPECT_EQ(exporter.Warning(), c.warning);
    }
}

TEST_F(PortalExportTest, ExportRecountsTheSectionTotalsFirst)
{
    const int quarter = CorrectionQuarter();
    // Stale totals: the export must recount, putting object 1's total back to 30000.5 and writing
    // 822.83 as S_AIRPDV.
    TcDbHelper::Exec("update [object] set [total] = 999, [pdv] = 999");
    const QString xml = Export(quarter);
    EXPECT_EQ(Double("object", "total", 1, "id_object"), 30000.5);
    EXPECT_TRUE(xml.contains("<S_AIRPDV>822.83</S_AIRPDV>"));
}

TEST_F(PortalExportTest, AnErrorWhileBuildingIsLoggedAndLeavesNoFile)
{
    // Turns logging on so the failure reaches error.log, which is checked at the end.
    TcLogger::SetEnabled(true);
    const int quarter = CorrectionQuarter();
    TcAdicomXMLExport exporter(quarter);
    // The table disappears after construction and before Perform(), so the failure happens while
    // the report is being built.
    TcDbHelper::Exec("DROP TABLE [garbage]");
    exporter.Perform(); // returns normally
    EXPECT_FALSE(exporter.LastError().isEmpty());
    // A failed build leaves nothing at the target path, not even part of a report.
    EXPECT_FALSE(QFile::exists(exporter.GetTargetPath()));
    // The user reads the fixed text with the engine's reason; the log also
    // holds the statement, which the message leaves out.
    EXPECT_TRUE(exporter.LastError().contains("no such table: garbage"));
    EXPECT_FALSE(exporter.LastError().contains("select", Qt::CaseInsensitive));
    const QString log = ReadFile("error.log");
    EXPECT_TRUE(log.contains("no such table: garbage"));
    EXPECT_TRUE(log.contains("from [garbage]"));
}

TEST(PortalExpDate, LocalClockWithoutConversion)
{
    // The given local time is written unchanged in ISO form, zero-padded, with a trailing Z.
    EXPECT_EQ(TcAdicomXMLExport::ExpDate(QDateTime(QDate(2016, 2, 3), QTime(14, 5, 9))), "2016-02-03T14:05:09Z");
}

}
