/*
 * Tests the electronic-report export dialog from opening to closing. It covers the start-up
 * content and help, the year, quarter and format choices, the refusals that happen before anything
 * is written, a full export in each of the three formats, error reporting, refusing to close while
 * exporting, and a desktop that cannot open folders. The fixture records every message instead of
 * showing it, and it replaces the desktop opener with a lambda that records the path. Tests can
 * therefore assert on message lists and on the folders that would have been opened. An export
 * finishes through queued events, so tests click btnCreate and then poll IsExporting until it
 * clears before checking the results.
 */
#include "shell/TFrmXMLExport.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TcDesktop.h"
#include "platform/widgets/TcReportPlace.h"
#include "reports/PortalQuarter.h"
#include "support/RecordedMessages.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// The question after a finished export, naming what it wrote.
QString Ask(const QString& written)
{
    // The expected success question: a fixed first line, then whatever TcReportPlace::Where says
    // about the written path, then the question about opening the folder.
    return QStringLiteral("Отчет создан успешно.\n") + TcReportPlace::Where(written)
           + QStringLiteral("\n\nОткрыть каталог с данными?");
}
// The warning given when Create is pressed with no quarter to export.
const QString kNoPeriod = QStringLiteral("Не хватает данных для отчета. Проверьте правильность ввода года и квартала.");
// The warning repeated for each attempt to close the dialog while an export is still running.
const QString kWait = QStringLiteral("Пожалуйста, дождитесь завершения операции");

// Messages are recorded, and the folder the dialog would open is recorded
// instead of being opened; the desktop takes it unless told otherwise.
class XmlExportDialogTest : public PortalQuarter
{
protected:
    void SetUp() override
    {
        PortalQuarter::SetUp();
        // The recorded path is the URL's local file, and the return value tells the dialog whether
        // opening succeeded, so a test sets desktopOpens to false to simulate a desktop with no
        // folder viewer.
        TcDesktop::SetOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return desktopOpens;
        });
    }

    void TearDown() override
    {
        // The opener lambda captures this, so it is cleared before the fixture goes away.
        TcDesktop::SetOpener({});
        PortalQuarter::TearDown();
    }

    std::unique_ptr<TFrmXMLExport> Open(int orgId, int year, int quarter)
    {
        // The dialog is created on the heap, shown at once and owned by the caller, so it is
        // destroyed when the caller's pointer leaves scope.
        auto dialog = std::make_unique<TFrmXMLExport>(nullptr, orgId, year, quarter);
        dialog->show();
        return dialog;
    }

    template <typename T>
    static T* Child(const TFrmXMLExport& dialog, const char* name)
    {
        // A missing child is reported with its name, but null is still returned.
        T* child = dialog.findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static QComboBox* Combo(const TFrmXMLExport& dialog, const char* name) { return Child<QComboBox>(dialog, name); }

    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    static void Click(const TFrmXMLExport& dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }

    // True only while the progress panel is shown and the controls panel is hidden; isVisibleTo
    // judges both relative to the dialog.
    static bool Exporting(const TFrmXMLExport& dialog)
    {
        return Child<QWidget>(dialog, "pnlProgress")->isVisibleTo(&dialog)
               && !Child<QWidget>(dialog, "pnlControls")->isVisibleTo(&dialog);
    }

    // Lets the queued progress and end of the export arrive.
    static bool WaitForEnd(const TFrmXMLExport& dialog)
    {
        // qWaitFor keeps processing events while polling, which is what delivers the queued end of
        // the export; after 60000 ms it returns false, and callers ASSERT on that.
        return QTest::qWaitFor([&] { return !dialog.IsExporting(); }, 60000);
    }

    // An organisation with the years 2013 (quarter 2) and 2014 (quarters 1
    // and 3) and, when asked, 2015 without quarters.
    static int Periods(bool emptyYear = false)
    {
        // The 2014 quarters are created 3 before 1, so a list reading "1 кв|3 кв" shows that the
        // dialog orders them rather than keeping their creation order.
        const Node org = Org("org");
        Quarter(Year(org, 2013), 2, 0);
        const Node y2014 = Year(org, 2014);
        Quarter(y2014, 3, 0);
        Quarter(y2014, 1, 0);
        if (emptyYear)
            Year(org, 2015);
        return org.org;
    }

    static int OrgOf(int quarterId)
    {
        // Finds the organisation that owns a quarter, so tests can open the dialog on a quarter
        // that the fixture built.
        return TcDbHelper::ScalarInteger("id", "select [id_org] as id from [quarter] where [id_quarter] = "
                                                   + QString::number(quarterId));
    }

    void ExpectOnlyWarning(const QString& text)
    {
        const auto entries = messages->Entries();
        // ASSERT ends the helper before entries[0] is read when the count is wrong.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].kind, TErMessageKind::Warning);
        EXPECT_EQ(entries[0].text, text);
    }

    RecordedMessages messages;
    QStringList opened;
    bool desktopOpens = true;
};

TEST_F(XmlExportDialogTest, ContentAtStartAndHelp)
{
    const auto dialog = Open(Periods(), 2014, 3);
    EXPECT_EQ(dialog->windowTitle(), "Электронный отчет");
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(Exporting(*dialog));
    const QComboBox* formats = Combo(*dialog, "lstReportType");
    EXPECT_EQ(Items(formats), QStringList({"Модуль природопользователя (*.xml)", "Tundravis (одним файлом) (*.tdv)",
                                           "Tundravis (папка с файлами xml)"}));
    EXPECT_EQ(formats->currentIndex(), 0);
    const auto* create = Child<QPushButton>(*dialog, "btnCreate");
    EXPECT_TRUE(create->isDefault());
    EXPECT_TRUE(create->font().bold());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), "Закрыть");
    EXPECT_EQ(Child<QLabel>(*dialog, "lblNote")->text(),
              "Перед выгрузкой отчета, обязательно проверьте в данных по организации корректность установленного "
              "территориального органа РПН.");

    Click(*dialog, "btnHelp");
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::Info);
    // The help text separates paragraphs with a blank CRLF line, and inside the third paragraph
    // each option is on its own CRLF line.
    const QStringList paragraphs = entries[0].text.split("\r\n\r\n");
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs[0], "Для сдачи электронного отчета через федеральный портал " + TFrmXMLExport::FederalPortal()
                                 + " выберите вариант формата «Модуль природопользователя (*.xml)»");
    EXPECT_TRUE(paragraphs[1].endsWith("Вы можете выбрать варианты формата: "));
    EXPECT_EQ(paragraphs[2].split("\r\n"),
              QStringList({"– «Tundravis (одним файлом) (*.tdv)» – один файл легче отправить на портал Управления;",
                           "– «Tundravis (папка с файлами xml)» – папку необходимо заархивировать и отправить на "
                           "портал архив"}));

    Click(*dialog, "btnCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(XmlExportDialogTest, HasQuarters)
{
    const Node year = Year(Org("org"), 2015);
    // A year with no quarter row gives false, and adding a single quarter is enough for true; the
    // check takes the organisation id.
    EXPECT_FALSE(TFrmXMLExport::HasQuarters(year.org));
    Quarter(year, 1, 0);
    EXPECT_TRUE(TFrmXMLExport::HasQuarters(year.org));
}

// The year and quarter given, else the first entries; quarter lists are
// refilled on a change of the year and of the format.
TEST_F(XmlExportDialogTest, Preselection)
{
    const int org = Periods();
    // Traced: 2014/3 selects "3 кв"; 2014/2 has no quarter 2, so the first quarter "1 кв" is
    // selected; 2016 has no year, so the first year 2013 and its only quarter are selected.
    const struct
    {
        int year, quarter;
        const char* years;
        const char* quarters;
        const char* selected;
    } cases[] = {
        {2014, 3, "2014", "1 кв|3 кв", "3 кв"},
        {2014, 2, "2014", "1 кв|3 кв", "1 кв"},
        {2016, 3, "2013", "2 кв", "2 кв"},
    };
    for (const auto& c : cases) {
        const auto dialog = Open(org, c.year, c.quarter);
        QComboBox* years = Combo(*dialog, "comboYear");
        const QComboBox* quarters = Combo(*dialog, "comboQuarter");
        // The year list is the same in every row; only the selection changes.
        EXPECT_EQ(Items(years), QStringList({"2013", "2014"}));
        EXPECT_EQ(years->currentText(), c.years) << c.year;
        EXPECT_EQ(Items(quarters).join('|'), c.quarters) << c.year;
        EXPECT_EQ(quarters->currentText(), c.selected) << c.year;
    }

    const auto dialog = Open(org, 2014, 3);
    QComboBox* years = Combo(*dialog, "comboYear");
    QComboBox* quarters = Combo(*dialog, "comboQuarter");
    // A change of year refills the quarter list, and returning to 2014 brings back "3 кв", the
    // quarter given at opening, rather than the first entry.
    years->setCurrentText("2013");
    EXPECT_EQ(Items(quarters), QStringList({"2 кв"}));
    years->setCurrentText("2014");
    EXPECT_EQ(quarters->currentText(), "3 кв");
    quarters->setCurrentIndex(0);
    // After the user picks "1 кв", a change of format refills the list and the selection goes back
    // to "3 кв".
    Combo(*dialog, "lstReportType")->setCurrentIndex(2);
    EXPECT_EQ(quarters->currentText(), "3 кв");
}

TEST_F(XmlExportDialogTest, YearWithoutQuartersLacksData)
{
    // The empty year 2015 is still offered and selected, but with no quarters Create only warns
    // and the export never starts.
    const auto dialog = Open(Periods(true), 2015, 1);
    EXPECT_EQ(Combo(*dialog, "comboYear")->currentText(), "2015");
    EXPECT_EQ(Combo(*dialog, "comboQuarter")->count(), 0);
    Click(*dialog, "btnCreate");
    ExpectOnlyWarning(kNoPeriod);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Exporting(*dialog));
}

TEST_F(XmlExportDialogTest, QuarterWithoutNvSectionsIsEmpty)
{
    const Node quarter = Quarter(Year(Org("org"), 2015), 2, 0);
    // The quarter has a section, yet the dialog still reports that it has no data.
    Section(quarter, "71701000", "0, 0, 0");
    const auto dialog = Open(quarter.org, 2015, 2);
    Click(*dialog, "btnCreate");
    ExpectOnlyWarning("В расчете за 2 квартал 2015 года отсутствуют данные.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsExporting());
}

// The exporter refuses: its message as a warning, the quarter folder made
// but left empty, the dialog open for another try.
TEST_F(XmlExportDialogTest, FailedCheckWritesNothing)
{
    const int org = OrgOf(CorrectionQuarter());
    // Clears the OKTMO field on every organisation row, so the exporter's check refuses the
    // export.
    TcStorage::Exec("update [org] set [oktmo] = \"\"");
    const auto dialog = Open(org, 2016, 3);
    Click(*dialog, "btnCreate");
    ExpectOnlyWarning("Необходимо указать поля «ОКТМО» на уровне «Данные по организации»");
    // The quarter folder has already been created when the check fails, but no file is written
    // into it.
    const QDir folder(TXMLExport::QuarterFolder(2016, 3));
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsExporting());
    EXPECT_FALSE(Exporting(*dialog));
}

// An agency without a code in the reference database: the user is warned and
// decides; "Нет" writes nothing and keeps the dialog open.
TEST_F(XmlExportDialogTest, AgencyWithoutACodeAsksBeforeWriting)
{
    const int org = OrgOf(CorrectionQuarter());
    // Points every organisation at agency 2, which the warning below shows has no code in the
    // reference data.
    TcStorage::Exec("update [org] set [id_agency] = 2");
    messages->SetYesNoAnswer(TErMessage::mrNo);
    const auto dialog = Open(org, 2016, 3);
    Click(*dialog, "btnCreate");
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::YesNo);
    EXPECT_TRUE(entries[0].text.startsWith("В справочнике программы нет кода территориального органа «Верхне-Волжское"))
        << entries[0].text.toStdString();
    EXPECT_TRUE(entries[0].text.endsWith("Создать отчет?"));
    // Answering no stops the export before any file is written.
    EXPECT_TRUE(QDir(TXMLExport::QuarterFolder(2016, 3)).isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsExporting());
}

// The fixture quarter in each format, from "Создать" to the closed dialog.
TEST_F(XmlExportDialogTest, ExportInEachFormat)
{
    // answer is the reply to the closing "open the folder?" question; steps is the progress bar's
    // maximum and finalStep its value at the end. Traced: format 0 has 1 step and ends at 0, while
    // formats 1 and 2 have 23 steps and end at 23. A null shown means nothing is opened, as for
    // format 1, which answers no; "" means the quarter folder itself is opened.
    const struct
    {
        int format;
        int answer;
        const char* written; // in the quarter folder
        const char* target;  // the file or folder named, in the quarter folder
        const char* shown;   // the folder offered, in the quarter folder
        int steps;
        int finalStep;
    } cases[] = {
        {0, TErMessage::mrYes, "РСЧ 7203000001-720301001-2016-3 кв-1-2.xml",
         "РСЧ 7203000001-720301001-2016-3 кв-1-2.xml", "", 1, 0},
        {1, TErMessage::mrNo, "НВОС 7203000001-720301001-2016-3 кв-1-2.tdv",
         "НВОС 7203000001-720301001-2016-3 кв-1-2.tdv", nullptr, 23, 23},
        {2, TErMessage::mrYes, "XML 7203000001-720301001-1-2/TableList.inf", "XML 7203000001-720301001-1-2/",
         "XML 7203000001-720301001-1-2/", 23, 23},
    };
    // With logging on, any error during an export would leave error.log, which is checked after
    // the loop.
    TcLogger::SetEnabled(true);
    const int org = OrgOf(CorrectionQuarter());
    const QString quarterFolder = TXMLExport::QuarterFolder(2016, 3);
    for (const auto& c : cases) {
        // The recorded messages, the answer and the opened paths belong to the fixture, so each
        // case resets them.
        messages->Clear();
        messages->SetYesNoAnswer(c.answer);
        opened.clear();
        const auto dialog = Open(org, 2016, 3);
        Combo(*dialog, "lstReportType")->setCurrentIndex(c.format);
        Click(*dialog, "btnCreate");
        const auto* bar = Child<QProgressBar>(*dialog, "progressExport");
        // Checked right after the click, before any events run, so the export is still in progress
        // here.
        EXPECT_TRUE(Exporting(*dialog)) << c.format;
        EXPECT_EQ(bar->maximum(), c.steps) << c.format;

        ASSERT_TRUE(WaitForEnd(*dialog)) << c.format;
        const QString target = quarterFolder + c.target;
        EXPECT_EQ(messages->Texts(), QStringList(Ask(target))) << c.format;
        // The path named in the question is cleaned and written with native separators.
        EXPECT_TRUE(messages->Texts().front().contains(QDir::toNativeSeparators(QDir::cleanPath(target))));
        EXPECT_EQ(messages->Entries().front().kind, TErMessageKind::YesNo);
        EXPECT_EQ(opened, c.shown ? QStringList(quarterFolder + c.shown) : QStringList()) << c.format;
        EXPECT_FALSE(dialog->isVisible()) << c.format;
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.format;
        EXPECT_FALSE(Exporting(*dialog)) << c.format;
        EXPECT_EQ(bar->value(), c.finalStep) << c.format;
        // The written file must be non-empty as well as present.
        EXPECT_TRUE(QFileInfo(quarterFolder + c.written).size() > 0) << c.written;
    }
    // On failure the log's content is printed to show what went wrong.
    EXPECT_FALSE(QFile::exists(Path("error.log"))) << ReadFile("error.log").toStdString();
}

// An export that stops on an error says so through an error box, never
// with the success text, and the dialog stays open for another try.
TEST_F(XmlExportDialogTest, FailedExportShowsTheErrorNotSuccess)
{
    const int org = OrgOf(CorrectionQuarter());
    // Clearing class_danger makes the export fail partway through; the test uses format 1 for
    // this.
    TcStorage::Exec("update [garbage] set [class_danger] = NULL");
    const auto dialog = Open(org, 2016, 3);
    Combo(*dialog, "lstReportType")->setCurrentIndex(1);
    Click(*dialog, "btnCreate");
    ASSERT_TRUE(WaitForEnd(*dialog));
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::Error);
    EXPECT_TRUE(entries[0].text.startsWith(QStringLiteral("Отчет не создан."))) << entries[0].text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(Exporting(*dialog));
    EXPECT_TRUE(opened.isEmpty());
    // A failed export leaves no file behind in the quarter folder.
    EXPECT_TRUE(QDir(TXMLExport::QuarterFolder(2016, 3)).isEmpty());
}

// Until the end of the export has been handled, neither the window's close
// button nor Escape closes the dialog.
TEST_F(XmlExportDialogTest, CloseRefusedDuringExport)
{
    const auto dialog = Open(OrgOf(CorrectionQuarter()), 2016, 3);
    Click(*dialog, "btnCreate");
    ASSERT_TRUE(dialog->IsExporting());
    // close() returns false when the dialog refuses to close.
    EXPECT_FALSE(dialog->close());
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    // Both the close() and the reject() attempts produce one wait warning each, so two are
    // recorded.
    EXPECT_EQ(messages->Texts(), QStringList({kWait, kWait}));
    EXPECT_EQ(messages->Entries().front().kind, TErMessageKind::Warning);

    ASSERT_TRUE(WaitForEnd(*dialog));
    // Once the export ends, the success question comes last and the dialog is accepted.
    EXPECT_EQ(messages->Texts().last(),
              Ask(TXMLExport::QuarterFolder(2016, 3) + "РСЧ 7203000001-720301001-2016-3 кв-1-2.xml"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// When nothing on the desktop opens folders, the user is told so, with the
// folder's path.
TEST_F(XmlExportDialogTest, FolderNothingOpensIsNamedInAWarning)
{
    desktopOpens = false;
    messages->SetYesNoAnswer(TErMessage::mrYes);
    const auto dialog = Open(OrgOf(CorrectionQuarter()), 2016, 3);
    Click(*dialog, "btnCreate");
    ASSERT_TRUE(WaitForEnd(*dialog));
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(TXMLExport::QuarterFolder(2016, 3)));
    const auto entries = messages->Entries();
    // The first entry is the success question and the second is the warning about the folder.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].kind, TErMessageKind::Warning);
    EXPECT_EQ(entries[1].text, "Не удалось открыть папку «" + folder
                                   + "»: на компьютере не найдена программа для просмотра папок. Откройте папку "
                                     "вручную.");
    // The opener was still called with the quarter folder; the warning follows because it returned
    // false.
    EXPECT_EQ(opened, QStringList(TXMLExport::QuarterFolder(2016, 3)));
}

} // namespace
