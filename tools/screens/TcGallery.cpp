/*
 * Shows the main window and then each dialog in turn over the databases of the current folder, and
 * saves one PNG of the screen per view into the target folder, printing each saved path. Run
 * prepares storage, adds demo rows, opens the main window, walks side-bar nodes with FocusNode and
 * opens dialogs with ShowDialog, with a Shoot after each. Shoot and FocusNode add to m_failures
 * instead of stopping, so one missing node or unsaved picture does not end the run, and Run exits
 * with 1 if any occurred. Several helpers insert rows before they show anything, so the order of
 * calls in Run matters.
 */
#include "TcGallery.h"

#include "calc/factors/TcFactors.h"
#include "calc/hierarchy/TcCreateNv.h"
#include "calc/hierarchy/TcCreateProm.h"
#include "calc/permits/TcMappingRules.h"
#include "catalog/TFrmAtmosphereData.h"
#include "catalog/TFrmCustomFkko.h"
#include "catalog/TFrmSelectOKATO.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "catalog/TFrmTransportConversion.h"
#include "catalog/TFrmTransportData.h"
#include "catalog/TFrmWasteData.h"
#include "catalog/TFrmWaterData.h"
#include "manage/TFrmAddProm.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmEditFixedProm.h"
#include "manage/TFrmFactors.h"
#include "manage/TFrmPromManager.h"
#include "manage/TFrmWaterCoef.h"
#include "manage/permits/TFrmApplyCert.h"
#include "manage/permits/TFrmCreateSert.h"
#include "manage/permits/TFrmEditCert.h"
#include "manage/permits/TFrmRemoveMapping.h"
#include "manage/permits/TFrmSertSubstances.h"
#include "manage/permits/TFrmSertificate.h"
#include "repair/TFrmMergeOktmo.h"
#include "repair/TFrmUndefinedFkko.h"
#include "repair/TFrmUndefinedFkkoOccurence.h"
#include "repair/TFrmUndefinedOktmo.h"
#include "shell/TFraSideBar.h"
#include "shell/TFrmAbout.h"
#include "shell/TFrmHelpReader.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmSelectOrg.h"
#include "shell/TFrmSelectQuarter.h"
#include "shell/TFrmSettings.h"
#include "shell/TFrmSkinManager.h"
#include "shell/TFrmUpdater.h"
#include "shell/TFrmUpdatesHistory.h"
#include "shell/TFrmXMLExport.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"
#include "upgrade/repair/TcFkkoRepair.h"
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/oktmo/TFrmEditOkatoBonus.h"
#include "views/org/TFrmCreateOrg.h"
#include "views/org/TFrmEditOrg.h"
#include "views/period/TFrmEditQuarter.h"
#include "views/period/TFrmYear.h"
#include "views/site/TFrmEditAtmosphere.h"
#include "views/site/TFrmEditWater.h"
#include "views/waste/TFrmEditWaste.h"
#include "views/waste/TFrmWasteCascadeCalc.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <cstdio>

// Only stores the target folder; Run creates it with mkpath, so it need not exist yet.
TcGallery::TcGallery(const QString& folder) : m_folder(folder)
{
}

// grabWindow(0) captures the whole primary screen rather than one window. The result is false when
// there is no primary screen or when writing the PNG fails. Both the gallery and the grab command
// use it.
bool TcGallery::Grab(const QString& file)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(file, "PNG");
}

void TcGallery::Shoot(const QString& name)
{
    // Let layouts settle and everything paint before the picture.
    for (int i = 0; i < 5; ++i) {
        // A local event loop quit by a 60 ms timer, run five times for about 300 ms, keeps
        // processing queued layout and paint events while waiting, which a plain sleep would not.
        QEventLoop pause;
        QTimer::singleShot(60, &pause, &QEventLoop::quit);
        pause.exec();
    }
    // The picture is named after the shot, e.g. "main-org" becomes main-org.png inside m_folder.
    const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    // A failed save is counted and the run goes on with the next view.
    if (!Grab(file)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
        ++m_failures;
        return;
    }
    // Each saved path goes to stdout, one per line, and errors go to stderr, so a caller can
    // collect the pictures from the output.
    std::printf("%s\n", qPrintable(file));
}

// Walks the side bar's tree one level per path element. Each element is looked up by exact display
// text among the children of the previous match, the first hit is taken and expanded, and the last
// match becomes current. With an empty path the index stays invalid and no node is made current.
void TcGallery::FocusNode(TFrmMain& main, const QStringList& path)
{
    auto* tree = main.SideBar()->findChild<QTreeView*>();
    QAbstractItemModel* model = tree->model();
    QModelIndex index;
    for (const QString& text : path) {
        // The search starts at the first child of the current index. Without MatchRecursive it
        // looks only at that level, so a text equal to a deeper node's text is not found here.
        const QModelIndexList found = model->match(model->index(0, 0, index), Qt::DisplayRole, text, 1,
                                                   Qt::MatchExactly);
        // On a missing element the failure is counted and the current node is left as it was, so
        // the next Shoot pictures whatever was selected before.
        if (found.isEmpty()) {
            std::fprintf(stderr, "no node %s\n", qPrintable(path.join(QStringLiteral(" / "))));
            ++m_failures;
            return;
        }
        index = found.first();
        tree->expand(index);
    }
    tree->setCurrentIndex(index);
}

// The air site and the water outlet of the section, and the air site's
// actions menu dropped down.
void TcGallery::ShowSites(TFrmMain& main, const QStringList& section)
{
    // QStringList(section) makes a copy, so the caller's section list is unchanged for the second
    // path below.
    FocusNode(main, QStringList(section) << QStringLiteral("1. Атмосфера") << QStringLiteral("Котельная № 1"));
    Shoot(QStringLiteral("main-air-site"));
    // The button is looked up by object name in the view that the focused node opened. If it is
    // absent, both the click and its picture are skipped without counting a failure.
    if (auto* actions = main.CurrentView()->findChild<QToolButton*>(QStringLiteral("btnActions"))) {
        actions->click();
        Shoot(QStringLiteral("main-air-site-actions"));
        // The dropped-down menu is closed so that it does not cover the shots that follow.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }
    FocusNode(main, QStringList(section) << QStringLiteral("3. Вода") << QStringLiteral("Выпуск № 1"));
    Shoot(QStringLiteral("main-water-site"));
}

// Takes ownership of a heap-allocated dialog. show() is used instead of exec(), so the dialog is
// non-modal and Shoot's event loops can paint it. After the picture it is closed and deleted, so
// no dialog stays on screen for the next view.
void TcGallery::ShowDialog(const QString& name, QWidget* dialog)
{
    dialog->show();
    Shoot(name);
    dialog->close();
    delete dialog;
}

// The permit manager and its dialogs over two permits of the boiler house
// (the newer one bound to it), a water permit and a waste limit.
void TcGallery::ShowPermits(TFrmMain& main, int orgId)
{
    // Inserts one certificate row and returns its id, taken as the greatest id in the table, so it
    // relies on the new row having the highest id. The two-string arg() fills %1 with begin at
    // both places it appears (date and date_begin) and %2 with the number. The following arg()
    // calls then fill %3 with the type and %4 with the org.
    const auto permit = [orgId](int type, const char* number, const char* begin) {
        TcStorage::Exec(QStringLiteral("insert into [certificate] ([date], [number], [date_begin], [date_end], "
                                       "[unit_measure], [comment], [type], [id_org]) values (\"%1\", \"%2\", "
                                       "\"%1\", \"2020-12-31\", \"тонна/год\", \"\", %3, %4)")
                            .arg(QLatin1String(begin), QString::fromUtf8(number))
                            .arg(type)
                            .arg(orgId));
        return TcStorage::Scalar(QStringLiteral("id"), QStringLiteral("select max([id]) as id from [certificate]"))
            .toInt();
    };
    // This older air permit's id is not kept; the row only exists so that the manager lists two
    // type-1 permits.
    permit(1, "12-П/2015", "2015-01-01");
    const int air = permit(1, "Р-301/2016", "2016-01-01");
    const int water = permit(3, "В-17", "2016-01-01");
    const int waste = permit(4, "Л-5", "2016-01-01");
    // Two substance rows of the newer air permit, each with its code and two limit values.
    TcStorage::Exec(QStringLiteral("insert into [atmosphere_cert] ([id_cert], [name], [code], [pdv], [vsv]) values "
                                   "(%1, \"Азота диоксид\", 301, 12.5, 14)")
                        .arg(air));
    TcStorage::Exec(QStringLiteral("insert into [atmosphere_cert] ([id_cert], [name], [code], [pdv], [vsv]) values "
                                   "(%1, \"Углерода оксид\", 337, 40, 0)")
                        .arg(air));
    TcStorage::Exec(QStringLiteral("insert into [water_cert] ([id_cert], [name], [code], [pds], [vss]) values "
                                   "(%1, \"Нефтепродукты\", 29, 0.35, 0)")
                        .arg(water));
    TcStorage::Exec(QStringLiteral("insert into [waste_cert] ([id_cert], [name], [fkko], [limit], [is_custom]) "
                                   "values (%1, \"Мусор от офисных и бытовых помещений организаций "
                                   "несортированный (исключая крупногабаритный)\", \"73310001724\", 120, 0)")
                        .arg(waste));
    // The binding named in the heading is made before any of the dialogs that list permits are
    // opened.
    TcMappingRules::Connect(air, 1);
    ShowDialog(QStringLiteral("dlg-permits"), new TFrmSertificate(&main, 1, orgId));
    // The same dialog as above but with -1 instead of 1 as its second argument, giving a second
    // picture.
    ShowDialog(QStringLiteral("dlg-permits-org"), new TFrmSertificate(&main, -1, orgId));
    ShowDialog(QStringLiteral("dlg-create-permit"), new TFrmCreateSert(&main, 1, orgId));
    ShowDialog(QStringLiteral("dlg-edit-permit"), new TFrmEditCert(&main, air));
    // Create returns a unique_ptr; release() hands the raw pointer to ShowDialog, which deletes
    // it.
    ShowDialog(QStringLiteral("dlg-air-permit-substances"), TFrmSertSubstances::Create(&main, air).release());
    ShowDialog(QStringLiteral("dlg-water-permit-substances"), TFrmSertSubstances::Create(&main, water).release());
    ShowDialog(QStringLiteral("dlg-waste-limit-substances"), TFrmSertSubstances::Create(&main, waste).release());
    ShowDialog(QStringLiteral("dlg-apply-permit"), new TFrmApplyCert(&main, 1));
    ShowDialog(QStringLiteral("dlg-remove-mapping"), new TFrmRemoveMapping(&main, air, 1));
}

// The update window as a check that found every component newer shows it,
// then while the reference database downloads; no server is asked.
void TcGallery::ShowUpdater(TFrmMain& main)
{
    // Builds one offered component with need set, so every entry in the list counts as wanted. The
    // version strings are ASCII and so are read as Latin-1; the subject is UTF-8.
    const auto component = [](TcUpdateComponent::Kind kind, const char* subject, const char* installed,
                              const char* offered) {
        TcUpdateComponent result;
        result.kind = kind;
        result.subject = QString::fromUtf8(subject);
        result.installed = QString::fromLatin1(installed);
        result.offered = QString::fromLatin1(offered);
        result.need = true;
        return result;
    };
    auto* updater = new TFrmUpdater(&main);
    // The components are handed to the window directly, in place of a server check.
    updater->ShowComponents(
        {component(TcUpdateComponent::Kind::Executable, "Обновление программы Tundravis", "3.9.003", "3.9.004"),
         component(TcUpdateComponent::Kind::Dictionary, "Обновление справочника", "3.9.003", "3.9.004"),
         component(TcUpdateComponent::Kind::Help, "Обновление помощи", "1.0.000", "1.1.000")});
    updater->show();
    Shoot(QStringLiteral("dlg-updater"));
    // The manager's signals are emitted by hand to put the window into its downloading state:
    // updating on, a stage text and 40 percent progress. Updating is switched back off before the
    // window is closed and deleted.
    Q_EMIT updater->Manager().UpdatingChanged(true);
    Q_EMIT updater->Manager().StageChanged(QStringLiteral("Загрузка обновлений справочника"));
    Q_EMIT updater->Manager().Progress(40);
    Shoot(QStringLiteral("dlg-updater-progress"));
    Q_EMIT updater->Manager().UpdatingChanged(false);
    updater->close();
    delete updater;
}

// A waste object of the first section with three rows, one of its wastes
// twice, so the results window has a warning to show.
void TcGallery::ShowWaste(TFrmMain& main, int objectId)
{
    // Reads the object's org and OKTMO, then creates a fixed place of type 4 and a place row under
    // a new type-4 section of the object. The garbage rows are added under that place.
    const QString object = QString::number(objectId);
    const int orgId = TcDbHelper::ScalarInteger(QStringLiteral("id_org"),
                                                "select [id_org] from [object] where [id_object] = " + object);
    const QString oktmo = TcDbHelper::ScalarString(QStringLiteral("oktmo"),
                                                   "select [oktmo] from [object] where [id_object] = " + object);
    const int fixed = TcCreateProm::CreateFixedPromplace(orgId, oktmo, 1.0, QStringLiteral("72-00012-З-00592-250914"),
                                                         true, true, QStringLiteral("г. Тюмень, ул. Полигонная, 1"),
                                                         QStringLiteral("Полигон ТБО"), 4);
    const int prom = TcCreateProm::CreatePromplace(TcCreateNv::Create(objectId, 4), fixed).id;
    // Jet's & operator joins the six key columns of the new place row into one text, such as "1,
    // 3, 5, 12, 40, 77". That text goes before each row's own values, giving 6 + 8 = 14 values for
    // the 14 listed columns.
    const QString keys = TcDbHelper::ScalarString(
        QStringLiteral("k"),
        "select [id_org] & \", \" & [id_year] & \", \" & [id_quarter] & \", \" & [id_object] & \", \" & "
        "[id_type] & \", \" & [id] as k from [prom] where [id] = "
            + QString::number(prom));
    // The second and third rows share the code 11251001333, which is the duplicate the heading
    // refers to.
    const char* const rows[] = {
        "\"Семена кукурузы, протравленные инсектофунгицидами, отбракованные\", \"11101111494\", 4, 12.5, 10, 10, 2.5, 1",
        "\"Навоз свиней свежий\", \"11251001333\", 3, 4, 5, 4, 0, 2",
        "\"Навоз свиней свежий\", \"11251001333\", 3, 1, 5, 1, 0, 3"};
    for (const char* row : rows)
        TcDbHelper::Exec("insert into [garbage] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], "
                         "[name], [fkko], [class_danger], [placed], [lim], [fact_lim], [fact_overlim], [ordering]) "
                         "values ("
                         + keys + ", " + QString::fromUtf8(row) + ")");
    // The side bar is rebuilt for the org so the new waste node exists before FocusNode looks for
    // it.
    main.SideBar()->Update(orgId);
    // The path uses the object's own OKTMO read above, not the fixed section used elsewhere in
    // Run.
    FocusNode(main, {QStringLiteral("Данные по организации"), QStringLiteral("2016"), QStringLiteral("1 кв"),
                     QStringLiteral("ОКТМО: ") + oktmo, QStringLiteral("4. Отходы"), QStringLiteral("Полигон ТБО")});
    Shoot(QStringLiteral("main-waste"));
    ShowDialog(QStringLiteral("dlg-edit-waste"), new TFrmEditWaste(&main, prom));
    // Init and Calculate run before show(), so the picture has results. The window is released
    // with FreeInstance rather than delete.
    TFrmWasteCascadeCalc* cascade = TFrmWasteCascadeCalc::GetInstance(&main);
    cascade->Init(prom);
    cascade->Calculate();
    cascade->show();
    Shoot(QStringLiteral("dlg-waste-cascade"));
    TFrmWasteCascadeCalc::FreeInstance();
}

// Fuels of a transport section of the first OKTMO section, with the values
// the view computes, since the demo data has none.
void TcGallery::AddTransportSection()
{
    // Adds a type_nv row with num 2 under the keys (1, 2, 2, 1) and reads its id back as the
    // greatest id_type. It is static and touches no gallery state. Run calls it before the main
    // window is built.
    TcStorage::Exec(QStringLiteral("insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], "
                                   "[type]) values (1, 2, 2, 1, 2, \"2. Транспорт\")"));
    const int nvId = TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                               QStringLiteral("select max([id_type]) as id from [type_nv]"));
    // Each row's last value is the product of the fuel amount, the rate and the factors. For
    // petrol that is 12.5 × 1.3 × 2 × 1 × 1 × 1 = 32.5; for diesel 40.25 × 2.5 × 2 = 201.25; for
    // gas 3.1 × 0.7 × 2 = 4.34.
    const char* rows[] = {
        "1, \"Бензин неэтилированный\", \"тонна\", 12.5, 1.3, 2, 1, 1, 1, 32.5",
        "2, \"Дизельное топливо\", \"тонна\", 40.25, 2.5, 2, 1, 1, 1, 201.25",
        "3, \"Сжиженный газ\", \"тыс. куб. м\", 3.1, 0.7, 2, 1, 1, 1, 4.34",
    };
    // The rows get ordering values 1, 2 and 3, in the order of the array.
    int ordering = 0;
    for (const char* row : rows) {
        TcStorage::Exec(QStringLiteral("insert into [transport] ([id_org], [id_year], [id_quarter], [id_obj], "
                                       "[id_type], [code], [fuel_kind], [unit_measure], [fuel_fact], [norm_pay], "
                                       "[factor_ecol], [addit_factor2], [addit_factor12], [factor_infl], [total], "
                                       "[ordering]) values (1, 2, 2, 1, ")
                        + QString::number(nvId) + QStringLiteral(", ") + QString::fromUtf8(row) + QStringLiteral(", ")
                        + QString::number(++ordering) + QLatin1Char(')'));
    }
}

// The repairs over codes left for them in this copy of the databases: a
// fixed site without OKTMO, two sections of 2015 with one code, a waste row
// of an old code with two candidates; shown last, as the merge merges.
void TcGallery::ShowRepairWizards(TFrmMain& main)
{
    // Two fixed sites of org 1 that have only an OKATO, and a garbage row that carries only the
    // old code "100".
    for (const char* sql :
         {"insert into [prom_s] ([id_org], [type], [name], [okato]) values (1, 1, \"Склад\", \"71401000000\")",
          "insert into [prom_s] ([id_org], [type], [name], [okato]) values (1, 1, \"Гараж\", \"71999999999\")",
          "insert into [garbage] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [name], "
          "[old_fkko]) values (1, 2, 2, 1, 1, 1, \"Отход\", \"100\")"})
        TcStorage::Exec(QString::fromUtf8(sql));
    // Two objects in year 1, quarter 1 with the same OKTMO and different OKATO. Each money column
    // is named and set to 0 explicitly. Columns and values grow in the same loop, so their counts
    // always match. arg() fills %1 with the columns, %2 with the OKATO and %3 with the zeros.
    for (const char* okato : {"71401000001", "71401000002"}) {
        QString columns;
        QString values;
        for (const char* money :
             {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
              "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"}) {
            columns += QStringLiteral(", [%1]").arg(QLatin1String(money));
            values += QStringLiteral(", 0");
        }
        TcStorage::Exec(QStringLiteral("insert into [object] ([id_org], [id_year], [id_quarter], [oktmo], [okato]%1) "
                                       "values (1, 1, 1, \"71701000\", \"%2\"%3)")
                            .arg(columns, QLatin1String(okato), values));
    }
    // In the reference database, the old code "100" maps to two new codes, which gives it two
    // candidates. It also gets a name in DirGarbage.
    for (const char* sql : {"insert into [fkko_converter] ([old_fkko], [new_fkko]) values (\"100\", \"11101011495\")",
                            "insert into [fkko_converter] ([old_fkko], [new_fkko]) values (\"100\", \"11101021492\")",
                            "insert into [DirGarbage] ([id], [name]) values (\"100\", \"Семена протравленные\")"})
        TcDbHelper::SprExec(QString::fromUtf8(sql));
    // Closed as saved: a repair asks before any other close.
    const auto showRepair = [this](const QString& name, QDialog* wizard) {
        // Each wizard is shown, pictured, accepted and deleted right away, before the next wizard
        // is created.
        wizard->show();
        Shoot(name);
        wizard->accept();
        delete wizard;
    };
    showRepair(QStringLiteral("dlg-undefined-oktmo"), new TFrmUndefinedOktmo(&main));
    showRepair(QStringLiteral("dlg-undefined-fkko"), new TFrmUndefinedFkko(&main));
    // The occurrence dialog gets the candidates of code "100" computed from the converter rows
    // inserted above.
    ShowDialog(QStringLiteral("dlg-undefined-fkko-occurence"),
               new TFrmUndefinedFkkoOccurence(&main, TcFkkoRepair::Candidates(QStringLiteral("100"))));
    ShowDialog(QStringLiteral("dlg-merge-oktmo"), new TFrmMergeOktmo(&main));
}

int TcGallery::Run()
{
    // The picture folder is created here, and the databases are read from the working directory.
    QDir().mkpath(m_folder);
    TcDbHelper::SetDatabaseFolder(QDir::currentPath());
    TcStorage::Init();
    // The skin manager lives on the stack for the whole run, so it outlives every window shown
    // below.
    TFrmSkinManager skins;
    TcLocalConfig::SetVal(QStringLiteral("show_updates_history"), QStringLiteral("0"));
    // The transport rows are added before the main window is built.
    AddTransportSection();

    TFrmMain main;
    main.Init();
    main.show();
    main.RunStart();
    // The org is the one the main window has open after RunStart. The year is its greatest year
    // id, and the quarter the greatest quarter id of that year.
    const int orgId = main.CurrentOrgId();
    const int yearId = TcDbHelper::ScalarInteger(
        QStringLiteral("id"),
        QStringLiteral("select max([id_year]) as id from [year] where [id_org] = ") + QString::number(orgId));
    const int quarterId = TcDbHelper::ScalarInteger(
        QStringLiteral("id"),
        QStringLiteral("select max([id_quarter]) as id from [quarter] where [id_year] = ") + QString::number(yearId));

    // Each focus goes one level deeper than the one before, and is followed by a shot.
    FocusNode(main, {QStringLiteral("Данные по организации")});
    Shoot(QStringLiteral("main-org"));
    FocusNode(main, {QStringLiteral("Данные по организации"), QStringLiteral("2016")});
    Shoot(QStringLiteral("main-year"));
    FocusNode(main, {QStringLiteral("Данные по организации"), QStringLiteral("2016"), QStringLiteral("1 кв")});
    Shoot(QStringLiteral("main-quarter"));
    const QStringList section{QStringLiteral("Данные по организации"), QStringLiteral("2016"), QStringLiteral("1 кв"),
                              QStringLiteral("ОКТМО: 71701000")};
    FocusNode(main, section);
    Shoot(QStringLiteral("main-oktmo"));
    FocusNode(main, QStringList(section) << QStringLiteral("1. Атмосфера"));
    Shoot(QStringLiteral("main-air-summary"));
    FocusNode(main, QStringList(section) << QStringLiteral("3. Вода"));
    Shoot(QStringLiteral("main-water-summary"));
    ShowSites(main, section);
    FocusNode(main, QStringList(section) << QStringLiteral("2. Транспорт"));
    Shoot(QStringLiteral("main-transport"));
    // The first object of the quarter (lowest id) and its first section with num 1 give the ids
    // used by the object and place dialogs below.
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id"), QStringLiteral("select min([id_object]) as id from [object] where [id_quarter] = ")
                                  + QString::number(quarterId));
    const int airNv = TcDbHelper::ScalarInteger(
        QStringLiteral("id"),
        QStringLiteral("select min([id_type]) as id from [type_nv] where [num] = 1 and [id_object] = ")
            + QString::number(objectId));

    ShowDialog(QStringLiteral("dlg-select-org"), new TFrmSelectOrg(&main, true));
    ShowDialog(QStringLiteral("dlg-create-org"), new TFrmCreateOrg(&main));
    ShowDialog(QStringLiteral("dlg-edit-org"), new TFrmEditOrg(&main, orgId));
    ShowDialog(QStringLiteral("dlg-year"), new TFrmYear(&main, orgId));
    ShowDialog(QStringLiteral("dlg-edit-quarter"), new TFrmEditQuarter(&main, quarterId));
    ShowDialog(QStringLiteral("dlg-export"), new TFrmXMLExport(&main, orgId, 2016, 1));
    ShowDialog(QStringLiteral("dlg-select-quarter"), new TFrmSelectQuarter(&main, orgId));
    ShowDialog(QStringLiteral("dlg-settings"), new TFrmSettings(&main, orgId));
    ShowDialog(QStringLiteral("dlg-about"), new TFrmAbout(&main));
    ShowDialog(QStringLiteral("dlg-history"), new TFrmUpdatesHistory(&main));
    ShowDialog(QStringLiteral("dlg-help-reader"), new TFrmHelpReader(&main));
    ShowUpdater(main);
    ShowDialog(QStringLiteral("dlg-add-oktmo"), new TFrmAddOktmo(&main, quarterId));
    ShowDialog(QStringLiteral("dlg-select-oktmo"), new TFrmSelectOKTMO(&main));
    ShowDialog(QStringLiteral("dlg-select-okato"), new TFrmSelectOKATO(&main));
    ShowDialog(QStringLiteral("dlg-edit-okato-bonus"), new TFrmEditOkatoBonus(&main, objectId));
    ShowDialog(QStringLiteral("dlg-add-prom"), new TFrmAddProm(&main, airNv));
    ShowDialog(QStringLiteral("dlg-prom-manager"), new TFrmPromManager(&main, QString(), -1, orgId));
    ShowDialog(QStringLiteral("dlg-create-prom"),
               new TFrmCreateProm(&main, true, true, QStringLiteral("71701000"), 1, orgId));
    ShowDialog(QStringLiteral("dlg-create-waste-object"),
               new TFrmCreateProm(&main, true, true, QStringLiteral("71701000"), 4, orgId));
    ShowDialog(QStringLiteral("dlg-edit-fixed-prom"), new TFrmEditFixedProm(&main, 1));
    // factors holds the object while the dialog runs, because TFrmFactors only receives the raw
    // pointer from get().
    const auto factors = TcFactors::Get(objectId, 3);
    ShowDialog(QStringLiteral("dlg-factors"), new TFrmFactors(&main, objectId, 3, factors.get(), -1));
    // Init is called before ShowDialog takes over the dialog and shows it.
    auto* waterCoef = new TFrmWaterCoef(&main);
    waterCoef->Init(true, 0.75, 0.25);
    ShowDialog(QStringLiteral("dlg-water-coef"), waterCoef);
    ShowDialog(QStringLiteral("dlg-atmosphere-data"), new TFrmAtmosphereData(&main, 2025002));
    ShowDialog(QStringLiteral("dlg-water-data"), new TFrmWaterData(&main));
    ShowDialog(QStringLiteral("dlg-transport-data"), new TFrmTransportData(&main));
    ShowDialog(QStringLiteral("dlg-transport-conversion"), new TFrmTransportConversion(&main, QStringLiteral("Газ")));
    ShowPermits(main, orgId);
    ShowDialog(QStringLiteral("dlg-edit-atmosphere"), new TFrmEditAtmosphere(&main, 1));
    ShowDialog(QStringLiteral("dlg-edit-water"), new TFrmEditWater(&main, 2));
    ShowDialog(QStringLiteral("dlg-waste-data"), new TFrmWasteData(&main));
    ShowDialog(QStringLiteral("dlg-waste-data-picker"), new TFrmWasteData(&main, 4, true));
    ShowDialog(QStringLiteral("dlg-custom-fkko"), new TFrmCustomFkko(&main));
    // A calculation tied to no fixed object shows its error line alone.
    TFrmWasteCascadeCalc* cascade = TFrmWasteCascadeCalc::GetInstance(&main);
    // Uses the lowest place id whose id_prom_s is -1.
    cascade->Init(TcDbHelper::ScalarInteger(
        QStringLiteral("id"), QStringLiteral("select min([id]) as id from [prom] where [id_prom_s] = -1")));
    cascade->Calculate();
    cascade->show();
    Shoot(QStringLiteral("dlg-waste-cascade-error"));
    TFrmWasteCascadeCalc::FreeInstance();
    // ShowWaste and the repair wizards come last, since they add rows and codes to the databases.
    ShowWaste(main, objectId);
    ShowRepairWizards(main);

    // Silent closing is switched on before close(). Storage and the database helper are freed only
    // after the main window is gone.
    main.SetClosingSilently(true);
    main.close();
    TcStorage::Free();
    TcDbHelper::Free();
    // Exit code is 0 only if no node was missing and no picture failed.
    return m_failures == 0 ? 0 : 1;
}
