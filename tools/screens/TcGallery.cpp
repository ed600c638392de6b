#include "TcGallery.h"

#include "calc/factors/TcFactors.h"
#include "catalog/TFrmAtmosphereData.h"
#include "catalog/TFrmSelectOKATO.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "catalog/TFrmTransportConversion.h"
#include "catalog/TFrmTransportData.h"
#include "catalog/TFrmWaterData.h"
#include "manage/TFrmAddProm.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmEditFixedProm.h"
#include "manage/TFrmFactors.h"
#include "manage/TFrmPromManager.h"
#include "manage/TFrmWaterCoef.h"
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
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/oktmo/TFrmEditOkatoBonus.h"
#include "views/org/TFrmCreateOrg.h"
#include "views/org/TFrmEditOrg.h"
#include "views/period/TFrmEditQuarter.h"
#include "views/period/TFrmYear.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <cstdio>

TcGallery::TcGallery(const QString& folder) : m_folder(folder)
{
}

bool TcGallery::Grab(const QString& file)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(file, "PNG");
}

void TcGallery::Shoot(const QString& name)
{
    // Let layouts settle and everything paint before the picture.
    for (int i = 0; i < 5; ++i) {
        QEventLoop pause;
        QTimer::singleShot(60, &pause, &QEventLoop::quit);
        pause.exec();
    }
    const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!Grab(file)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
        ++m_failures;
        return;
    }
    std::printf("%s\n", qPrintable(file));
}

void TcGallery::FocusNode(TFrmMain& main, const QStringList& path)
{
    auto* tree = main.SideBar()->findChild<QTreeView*>();
    QAbstractItemModel* model = tree->model();
    QModelIndex index;
    for (const QString& text : path) {
        const QModelIndexList found = model->match(model->index(0, 0, index), Qt::DisplayRole, text, 1,
                                                   Qt::MatchExactly);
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

void TcGallery::ShowDialog(const QString& name, QWidget* dialog)
{
    dialog->show();
    Shoot(name);
    dialog->close();
    delete dialog;
}

// The update window as a check that found every component newer shows it,
// then while the reference database downloads; no server is asked.
void TcGallery::ShowUpdater(TFrmMain& main)
{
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
    updater->ShowComponents(
        {component(TcUpdateComponent::Kind::Executable, "Обновление программы Tundravis", "3.9.003", "3.9.004"),
         component(TcUpdateComponent::Kind::Dictionary, "Обновление справочника", "3.9.003", "3.9.004"),
         component(TcUpdateComponent::Kind::Help, "Обновление помощи", "1.0.000", "1.1.000")});
    updater->show();
    Shoot(QStringLiteral("dlg-updater"));
    Q_EMIT updater->Manager().UpdatingChanged(true);
    Q_EMIT updater->Manager().StageChanged(QStringLiteral("Загрузка обновлений справочника"));
    Q_EMIT updater->Manager().Progress(40);
    Shoot(QStringLiteral("dlg-updater-progress"));
    Q_EMIT updater->Manager().UpdatingChanged(false);
    updater->close();
    delete updater;
}

int TcGallery::Run()
{
    QDir().mkpath(m_folder);
    TcDbHelper::SetDatabaseFolder(QDir::currentPath());
    TcStorage::Init();
    TFrmSkinManager skins;
    TcLocalConfig::SetVal(QStringLiteral("show_updates_history"), QStringLiteral("0"));

    TFrmMain main;
    main.Init();
    main.show();
    main.RunStart();
    const int orgId = main.CurrentOrgId();
    const int yearId = TcDbHelper::ScalarInteger(
        QStringLiteral("id"),
        QStringLiteral("select max([id_year]) as id from [year] where [id_org] = ") + QString::number(orgId));
    const int quarterId = TcDbHelper::ScalarInteger(
        QStringLiteral("id"),
        QStringLiteral("select max([id_quarter]) as id from [quarter] where [id_year] = ") + QString::number(yearId));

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
    const auto factors = TcFactors::Get(objectId, 3);
    ShowDialog(QStringLiteral("dlg-factors"), new TFrmFactors(&main, objectId, 3, factors.get(), -1));
    auto* waterCoef = new TFrmWaterCoef(&main);
    waterCoef->Init(true, 0.75, 0.25);
    ShowDialog(QStringLiteral("dlg-water-coef"), waterCoef);
    ShowDialog(QStringLiteral("dlg-atmosphere-data"), new TFrmAtmosphereData(&main, 2025002));
    ShowDialog(QStringLiteral("dlg-water-data"), new TFrmWaterData(&main));
    ShowDialog(QStringLiteral("dlg-transport-data"), new TFrmTransportData(&main));
    ShowDialog(QStringLiteral("dlg-transport-conversion"), new TFrmTransportConversion(&main, QStringLiteral("Газ")));

    main.SetClosingSilently(true);
    main.close();
    TcStorage::Free();
    TcDbHelper::Free();
    return m_failures == 0 ? 0 : 1;
}
