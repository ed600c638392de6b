/*
 * Tests TcUpdater::Check, the start-up check that compares the reference database's version and
 * the data file's recorded version, then runs the migration chain from an old data file layout up
 * to 3.9.3. Each test uses the OldLayoutFixture helpers (CreateReference, CreateLayoutNN,
 * FillLayout25, Data, Spr) to build a reference database and an old layout with rows. It then
 * calls Check and inspects the converted rows, the layout against CurrentLayout, the backups
 * beside the databases, the texts caught by a RecordedMessages made before the call, and the
 * markers left pending for the repair wizards. Tests that loop over cases close the connection and
 * recreate an empty data file first, so each case starts clean.
 */
#include "upgrade/TcUpdater.h"

#include "support/RecordedMessages.h"
#include "upgrade/OldLayoutFixture.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateSql.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Adds nothing to OldLayoutFixture; every helper used below comes from it.
class TcUpdaterTest : public OldLayoutFixture
{
};

// Reads each site's cf in id order; two tests compare its converted values.
const QString kSites = QStringLiteral("select [cf] from [prom] order by [id]");
}

TEST_F(TcUpdaterTest, AReferenceOfAnotherVersionStopsTheStartWithTheMessage)
{
    // The reference database records 3.9.2, not the 3.9.3 this program needs, so Check must refuse
    // before any step runs.
    Spr({"CREATE TABLE [Version] ([Version] TEXT(20))", "insert into [Version] ([Version]) values (\"3.9.2\")"});
    CreateLayout25();
    RecordedMessages messages;
    EXPECT_FALSE(TcUpdater::Check());
    EXPECT_EQ(messages->Texts(), QStringList({QStringLiteral("Прежде, чем работать с программой, необходимо обновить "
                                                             "справочник до версии 3.9.3. Программа будет закрыта.")}));
    // The step from the oldest layout creates local_config, so its absence shows the chain never
    // started.
    EXPECT_FALSE(TcDbHelper::TableExists(QStringLiteral("local_config")));
}

// The current version and an older one the chain does not know start; a newer
// or unreadable one stops the start with a message naming it, and no version
// changes a byte of the file.
TEST_F(TcUpdaterTest, NewerAndUnreadableVersionsStopAndNoneIsTouched)
{
    // True builds the reference with its conversion tables; the test with false shows every code
    // then going to the wizards.
    CreateReference(true);
    // The messages show the path with native separators, so the expected texts are built the same
    // way.
    const QString file = QDir::toNativeSeparators(Path(TcDbHelper::DataFileName()));
    const QString unreadable = QStringLiteral("Не удалось определить версию файла данных %1: %2. Файл оставлен без "
                                              "изменений.");
    // Each case gives the db_version written into a fresh file, whether Check returns true, and
    // the single expected message, where empty means no message at all. "3.10" counts as newer
    // than 3.9.3, which shows the parts are compared as numbers: compared as text, "3.10" would
    // sort below "3.9.3".
    const struct
    {
        const char* version;
        bool starts;
        QString message;
    } cases[] = {
        {"3.9.3", true, {}},
        {"4.0.0", false,
         QStringLiteral("Файл данных %1 создан более новой версией программы: версия файла 4.0.0, а эта программа "
                        "работает с версией 3.9.3. Установите новую версию программы. Файл оставлен без изменений.")
             .arg(file)},
        {"3.10", false,
         QStringLiteral("Файл данных %1 создан более новой версией программы: версия файла 3.10, а эта "
                        "программа работает с версией 3.9.3. Установите новую версию программы. Файл "
                        "оставлен без изменений.")
             .arg(file)},
        {"3.5", true, {}},
        {"abc", false, unreadable.arg(file, QStringLiteral("записано «abc»"))},
        {"-1", false, unreadable.arg(file, QStringLiteral("записано «-1»"))},
        {"", false, unreadable.arg(file, QStringLiteral("версия не записана"))},
    };
    // Closing first lets the old file be removed and a new empty one made, so no case inherits the
    // previous case's data.
    for (const auto& c : cases) {
        TcDbHelper::Close();
        QFile::remove(Path(TcDbHelper::DataFileName()));
        QFile(Path(TcDbHelper::DataFileName())).open(QIODevice::WriteOnly);
        // TcDataSchema::Create writes the current schema with db_version set to the case's text;
        // an empty text gives the "version not recorded" message.
        TcDataSchema::Create(*TcDbHelper::GetConnection(), {{QStringLiteral("db_version"), QLatin1String(c.version)}});
        // The connection is closed before hashing and again after Check, so both hashes are taken
        // with no connection open on the file.
        TcDbHelper::Close();
        const QByteArray before = Hash(TcDbHelper::DataFileName());
        RecordedMessages messages;
        // Streaming the version into each expectation names the failing case in the output.
        EXPECT_EQ(TcUpdater::Check(), c.starts) << c.version;
        TcDbHelper::Close();
        EXPECT_EQ(Hash(TcDbHelper::DataFileName()), before) << c.version;
        // An empty expected message means Check must show nothing at all.
        EXPECT_EQ(messages->Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.version;
    }
    // object_34.bak is written by the step to 3.4, so its absence after all cases confirms that no
    // case ran a step.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("object_34.bak"))));
}

TEST_F(TcUpdaterTest, TheOldestLayoutReachesTheCurrentOneInOneStart)
{
    CreateReference(true);
    // Layout 25 is the oldest the chain knows; FillLayout25 adds the rows whose conversion is
    // checked below.
    CreateLayout25();
    FillLayout25();
    RecordedMessages messages;
    QStringList waits;
    // The callback records each show or hide with whether local_config exists at that moment.
    // "shown 0" then "hidden 1" means the window opened before the chain created the table and
    // closed after it.
    TcUpdater::SetWaitWindow([&](bool shown) {
        waits.append(shown ? QStringLiteral("shown %1").arg(TcDbHelper::TableExists(QStringLiteral("local_config")))
                           : QStringLiteral("hidden %1").arg(TcDbHelper::TableExists(QStringLiteral("local_config"))));
    });
    const bool checked = TcUpdater::Check();
    // The lambda captures the local waits by reference, so it is cleared before the test's locals
    // go away.
    TcUpdater::SetWaitWindow({});
    ASSERT_TRUE(checked);
    // The wait window covers the step from the oldest layout.
    EXPECT_EQ(waits, QStringList({QStringLiteral("shown 0"), QStringLiteral("hidden 1")}));
    // On failure, the output lists every recorded message.
    EXPECT_TRUE(messages->Texts().isEmpty()) << messages->Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    // The whole table and column layout must equal the one a fresh 3.9.3 file has.
    EXPECT_EQ(Layout(*TcDbHelper::GetConnection()), CurrentLayout());

    // Backups and templates beside the databases.
    for (const char* backup : {"object_backup_3_0.bak", "objects_backup_3_0.bak", "object_34.bak"})
        EXPECT_TRUE(QFileInfo::exists(Path(QLatin1String(backup)))) << backup;
    // The templates are unpacked into a folder, and the archive must not remain after unpacking.
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("templates/КБК"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("templates/templates.zip"))));

    // Substance rows: the row without a number is gone; nulls became 0,
    // coefficients 0 or null became 1, payments money.
    EXPECT_EQ(Values(QStringLiteral("select [name] from [atmosphere] order by [id]")),
              QVariantList({QStringLiteral("Азота диоксид"), QStringLiteral("Дихлорпропан")}));
    const JetResult air = TcDbHelper::Query(
                              QStringLiteral(
                                  "select [ust_pdv], [factor_norm], [factor_ecol], [factor_infl], [pay_pdv], [total], "
                                  "[factor_gas], [id_substance], [code], [ordering] from [atmosphere] order by [id]"))
                              ->Result();
    // The first atmosphere row after conversion: null ust_pdv and total become 0, missing
    // coefficients become 1, and pay_pdv holds the money value.
    EXPECT_EQ(air.rows[0], QVector<QVariant>({0.0, 1.0, 2.5, 1.0, 12.3457, 0.0, 1.0, 5, 301, 1.0}));
    // The second row's substance key and code are found in the reference.
    EXPECT_EQ(air.rows[1][7], QVariant(441));
    EXPECT_EQ(air.rows[1][8], QVariant(845));
    // Transport rows get their total, substance key and code in the same way.
    EXPECT_EQ(Value(QStringLiteral("select [total] & \"/\" & [id_substance] & \"/\" & [code] from [transport]")),
              QVariant(QStringLiteral("0/3/B1")));
    // Water rows keep their ids; factor_subst and id_substance are converted per row.
    EXPECT_EQ(Values(QStringLiteral(
                  "select [id] & \"/\" & [factor_subst] & \"/\" & [id_substance] from [water] order by [id]")),
              QVariantList({QStringLiteral("1/2/-1"), QStringLiteral("2/1/9")}));

    // Sites: cf read as numbers whatever the separator, 1 for none.
    EXPECT_EQ(Values(kSites), QVariantList({0.75, 1.0, 1.5}));
    // Doubling cf shows it is stored as a number the SQL arithmetic uses directly, for example
    // 0.75 * 2 = 1.5.
    EXPECT_EQ(Values(QStringLiteral("select [cf] * 2 from [prom] order by [id]")), QVariantList({1.5, 2.0, 3.0}));
    // A missing factor_place becomes 1, as cf does.
    EXPECT_EQ(Values(QStringLiteral("select [factor_place] from [prom] order by [id]")), QVariantList({0.3, 1.0, 1.0}));
    // Each site keeps its object and quarter keys.
    EXPECT_EQ(Values(QStringLiteral("select [id_object] & \"/\" & [id_quarter] from [prom] order by [id]")),
              QVariantList({QStringLiteral("1/1"), QStringLiteral("2/1"), QStringLiteral("3/2")}));
    // Fixed sites: the code of one quarter binds its site; the code of two
    // quarters leaves its sites to the user.
    EXPECT_EQ(Values(QStringLiteral("select [okato] & \"/\" & [oktmo] & \"/\" & [type] from [prom_s]")),
              QVariantList({QStringLiteral("45286000000/45301000/1")}));
    // Only the first site is bound to fixed site 1; the other two keep -1, waiting for the user.
    EXPECT_EQ(Values(QStringLiteral("select [id_prom_s] from [prom] order by [id]")), QVariantList({1, -1, -1}));
    // The per-site setting records that site 1 was bound automatically, not by hand.
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("manual_prom_s_1")), QStringLiteral("false"));
    // The bound site keeps its one permit mapping.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("cert_mappings"), QStringLiteral("where [id_prom] = 1")), 1);

    // Permits by kind; the short waste code becomes a custom waste.
    EXPECT_EQ(Value(QStringLiteral("select [code] & \"/\" & [pdv] & \"/\" & [vsv] from [atmosphere_cert]")),
              QVariant(QStringLiteral("301/1.5/2")));
    EXPECT_EQ(
        Values(QStringLiteral("select [name] & \"/\" & [is_custom] & \"/\" & [limit] from [waste_cert] order by [id]")),
        QVariantList({QStringLiteral("Отход лимита/-1/10"), QStringLiteral("Новый отход один/0/0")}));
    // The old combined permit table is dropped once its rows are split by kind.
    EXPECT_FALSE(TcDbHelper::TableExists(QStringLiteral("cert_full")));

    // Wastes: custom kinds from the old catalogue and the rows, codes of the
    // new catalogue where one conversion exists.
    EXPECT_EQ(Values(QStringLiteral("select [name] & \"/\" & [class_danger] from [custom_fkko] order by [id]")),
              QVariantList({QStringLiteral("Старый свой отход/5"), QStringLiteral("Свой отход/5"),
                            QStringLiteral("Отход лимита/5")}));
    // One row remains in the reference's DirGarbage after the chain. The failed-step test sees two
    // while the step has not gone through.
    EXPECT_EQ(TcDbHelper::SprCount(QStringLiteral("DirGarbage"), QString()), 1);
    // A custom waste keeps its old code with no new one. A code with exactly one conversion gets
    // the new code and its name. A code with several candidates, or with none, keeps fkko empty
    // for the wizard.
    EXPECT_EQ(Values(QStringLiteral("select [name] & \"/\" & [fkko] & \"/\" & [old_fkko] & \"/\" & [is_custom] & "
                                    "\"/\" & [year_v] from [garbage] order by [id]")),
              QVariantList({QStringLiteral("Свой отход//123/-1/2005"),
                            QStringLiteral("Новый отход один/40000000001/5490270101003/0/2003"),
                            QStringLiteral("Отход с выбором//9120040001004/0/2003"),
                            QStringLiteral("Неизвестный отход//1111111111111/0/2003")}));

    // Organisations: agency by the old text (36 when none), address kept,
    // coefficient keys from cb3 … cb6.
    EXPECT_EQ(Values(QStringLiteral("select [id_agency] & \"/\" & [address_street] & \"/\" & [atmosphere_factor_id] & "
                                    "\"/\" & [water_factor_id] & \"/\" & [expanded] from [org] order by [id_org]")),
              QVariantList({QStringLiteral("36/ул. Ленина, 1/1/7/-1"), QStringLiteral("2//3/5/-1")}));
    // Sites take their water factor keys as the test's values show: 7 for the first, 5 for the
    // other two.
    EXPECT_EQ(Values(QStringLiteral("select [water_factor_id] from [prom] order by [id]")), QVariantList({7, 5, 5}));
    // The object's total survives the chain as a number.
    EXPECT_EQ(Value(QStringLiteral("select [total] from [object] where [id_object] = 1")), QVariant(10.5));
    // Every object gets a uuid; none is left null.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("object"), QStringLiteral("where [uuid] is null")), 0);

    // Codes without conversion are left to the repair wizards.
    EXPECT_EQ(Values(QStringLiteral("select [oktmo] from [object] order by [id_object]")),
              QVariantList({QStringLiteral("45301000"), QVariant(), QVariant()}));
    // Pending lists the OKTMO marker before the FKKO marker, one each for the codes left
    // unconverted above.
    EXPECT_EQ(TcUpdateMarkers::Pending(),
              QStringList({TcUpdateMarkers::UndefinedOktmo(), TcUpdateMarkers::UndefinedFkko()}));
    // The waste-name refresh runs only from a 3.6 start, so its marker is not set here.
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::FkkoNamesPatched()));
    // The proxy port setting carried over from the old layout.
    EXPECT_EQ(Setting(QStringLiteral("http_proxy_port")), QStringLiteral("3128"));
}

// A reference database without the conversion tables: the chain still
// reaches the current layout and every code goes to the wizards.
TEST_F(TcUpdaterTest, WithoutConversionDataEveryCodeGoesToTheWizards)
{
    // Without conversion tables, no OKATO or FKKO code can be mapped.
    CreateReference(false);
    CreateLayout25();
    FillLayout25();
    RecordedMessages messages;
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    // All three objects are left with a null OKTMO.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("object"), QStringLiteral("where [oktmo] is null")), 3);
    // All four waste rows are left with a null FKKO code.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("garbage"), QStringLiteral("where [fkko] is null")), 4);
    // Both organisations fall back to agency 36, and neither gets a water factor key.
    EXPECT_EQ(Values(QStringLiteral("select [id_agency] & \"/\" & [water_factor_id] from [org] order by [id_org]")),
              QVariantList({QStringLiteral("36/"), QStringLiteral("36/")}));
    // Both wizards stay pending, in the same order as when conversion data exists.
    EXPECT_EQ(TcUpdateMarkers::Pending(),
              QStringList({TcUpdateMarkers::UndefinedOktmo(), TcUpdateMarkers::UndefinedFkko()}));
}

// A text in cf that is no number stops the step and names the row; the
// database stays at its layout and a corrected value lets the next start
// go through.
TEST_F(TcUpdaterTest, ATextThatIsNoNumberStopsTheStepNamingTheRow)
{
    CreateReference(true);
    CreateLayout25();
    FillLayout25();
    // Site 3's cf becomes a word, which cannot be read as a number.
    Data(QStringLiteral("update [prom] set [cf] = \"много\" where [id] = 3"));
    RecordedMessages messages;
    try {
        // Check is expected to throw; reaching the next line means the step accepted the text.
        TcUpdater::Check();
        FAIL() << "the step went through";
    } catch (const std::exception& e) {
        // The error must quote the offending value so the user can find the row.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("много"))) << e.what();
    }
    // With no local_config, still cert_full and two DirGarbage rows, none of the failed step's
    // work remains.
    EXPECT_FALSE(TcDbHelper::TableExists(QStringLiteral("local_config")));
    EXPECT_TRUE(TcDbHelper::TableExists(QStringLiteral("cert_full")));
    EXPECT_EQ(TcDbHelper::SprCount(QStringLiteral("DirGarbage"), QString()), 2);
    // After the value is corrected, the next Check runs the same step from the same layout and
    // succeeds.
    Data(QStringLiteral("update [prom] set [cf] = \"2\" where [id] = 3"));
    ASSERT_TRUE(TcUpdater::Check());
    // The corrected text "2" is read as 2.0.
    EXPECT_EQ(Values(kSites), QVariantList({0.75, 1.0, 2.0}));
}

TEST_F(TcUpdaterTest, From34EveryRowIsConvertedAndTheNameRefreshDoesNotRun)
{
    CreateReference(true);
    // The 3.4 layout already has the later code columns, so only its rows need converting.
    CreateLayout34();
    Data({
        "insert into [org] ([name], [rtn], [address], [cb3], [cb4], [cb5], [cb6], [auto_tree]) values (\"ООО Север\", "
        "\"Управление А\", \"пр. Мира, 2\", 4, 1, 2, 3, -1)",
        "insert into [year] ([id_org], [year], [cb3], [cb4], [cb5]) values (1, 2015, 0, 1, 2)",
        "insert into [custom_fkko] ([fkko], [name], [class_danger]) values (\"9120040001004\", \"Свой с кодом\", 4)",
        "insert into [garbage] ([name], [fkko], [is_custom], [id_custom_fkko]) values (\"Старое имя\", "
        "\"5490270101003\", 0, -1)",
        "insert into [garbage] ([name], [fkko], [is_custom], [id_custom_fkko]) values (\"Свой с кодом\", "
        "\"9120040001004\", -1, 1)",
        "insert into [waste_cert] ([id_cert], [name], [fkko], [limit], [is_custom]) values (1, \"Лимит\", "
        "\"5490270101003\", 3, 0)",
        "insert into [atmosphere] ([name], [factor_gas]) values (\"Азота диоксид\", 1)",
        "insert into [atmosphere] ([name], [factor_gas]) values (\"Пыль аминопластов\", 1)",
        "insert into [atmosphere] ([name], [factor_gas]) values (\"Неизвестное\", 1)",
        "insert into [transport] ([fuel_kind], [total]) values (\"Керосин\", 0)",
    });
    // One object with an OKATO/OKTMO pair and cb3 = 1, whose conversion to atmosphere_factor_id is
    // checked below.
    InsertObject(QStringLiteral("[id_org], [okato], [oktmo], [cb3]"),
                 QStringLiteral("1, \"45286000000\", \"45301000\", 1"));
    RecordedMessages messages;
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    EXPECT_EQ(Layout(*TcDbHelper::GetConnection()), CurrentLayout());
    // The object's OKTMO stays as written, and cb3 maps to factor key 2.
    EXPECT_EQ(Value(QStringLiteral("select [atmosphere_factor_id] & \"/\" & [oktmo] from [object]")),
              QVariant(QStringLiteral("2/45301000")));
    // The organisation's agency text finds key 1 in the reference, and its address and cb keys are
    // carried over.
    EXPECT_EQ(Values(QStringLiteral("select [id_agency] & \"/\" & [address_street] & \"/\" & [atmosphere_factor_id] & "
                                    "\"/\" & [water_factor_id] from [org]")),
              QVariantList({QStringLiteral("1/пр. Мира, 2/5/7")}));
    // Year rows get factor keys from their own cb columns.
    EXPECT_EQ(Value(QStringLiteral("select [atmosphere_factor_id] & \"/\" & [water_factor_id] from [year]")),
              QVariant(QStringLiteral("1/5")));
    // A code with one conversion gets the new code and name. The custom waste's code stays only in
    // old_fkko.
    EXPECT_EQ(
        Values(QStringLiteral("select [name] & \"/\" & [fkko] & \"/\" & [old_fkko] from [garbage] order by [id]")),
        QVariantList({QStringLiteral("Новый отход один/40000000001/5490270101003"),
                      QStringLiteral("Свой с кодом//9120040001004")}));
    // Permit wastes are converted the same way as garbage rows.
    EXPECT_EQ(Value(QStringLiteral("select [name] & \"/\" & [fkko] from [waste_cert]")),
              QVariant(QStringLiteral("Новый отход один/40000000001")));
    // The custom waste's code has two candidates: the wizard resolves it.
    EXPECT_EQ(TcUpdateMarkers::Pending(), QStringList({TcUpdateMarkers::UndefinedFkko()}));
    // Substances are matched by name in the reference; an unknown name gets -1 with code 0.
    EXPECT_EQ(Values(QStringLiteral("select [id_substance] & \"/\" & [code] from [atmosphere] order by [id]")),
              QVariantList({QStringLiteral("5/301"), QStringLiteral("1743/2934"), QStringLiteral("-1/0")}));
    // A transport row whose fuel is not matched gets substance 0 and an empty code.
    EXPECT_EQ(Value(QStringLiteral("select [id_substance] & \"/\" & [code] from [transport]")),
              QVariant(QStringLiteral("0/")));
    // From 3.4 the name refresh does not run.
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::FkkoNamesPatched()));
    // The 3.4 backup is written only by the step into 3.4, which a 3.4 file skips.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("object_34.bak"))));
}

// At 3.6 the waste names are taken once from the custom wastes and the
// catalogue; a name without a title stays.
TEST_F(TcUpdaterTest, AStartAt36RefreshesWasteNamesOnce)
{
    CreateReference(true);
    // Builds the 3.6 layout with 3.6 recorded as its version.
    CreateLayout36(QStringLiteral("3.6"));
    Data({
        "insert into [custom_fkko] ([name], [class_danger]) values (\"Своё имя\", 4)",
        "insert into [garbage] ([name], [fkko], [is_custom], [id_custom_fkko]) values (\"a\", NULL, -1, 1)",
        "insert into [garbage] ([name], [fkko], [is_custom]) values (\"b\", \"40000000002\", 0)",
        "insert into [garbage] ([name], [fkko], [is_custom]) values (\"Без названия\", \"49999999999\", 0)",
        "insert into [garbage] ([name], [fkko], [is_custom]) values (\"Без кода\", NULL, 0)",
        "insert into [waste_cert] ([id_cert], [name], [fkko], [limit], [is_custom]) values (1, \"c\", \"40000000003\", "
        "1, 0)",
    });
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    // Row a takes its custom kind's name, and row b takes the catalogue title for its code. A code
    // with no title and a row with no code both keep their names.
    EXPECT_EQ(Values(QStringLiteral("select [name] from [garbage] order by [id]")),
              QVariantList({QStringLiteral("Своё имя"), QStringLiteral("Новый отход два"),
                            QStringLiteral("Без названия"), QStringLiteral("Без кода")}));
    // The permit waste's name is refreshed from the catalogue in the same way.
    EXPECT_EQ(Value(QStringLiteral("select [name] from [waste_cert]")), QVariant(QStringLiteral("Новый отход три")));
    // The marker is set to "1", which keeps the refresh from running again.
    EXPECT_EQ(Setting(TcUpdateMarkers::FkkoNamesPatched()), QStringLiteral("1"));
}

// The step to 3.4 fails mid-way: nothing of it stays, the version is still
// 3.3, and the second start runs it again without overwriting the backup.
TEST_F(TcUpdaterTest, AFailedStepLeavesItsStartingVersionAndTheNextStartResumes)
{
    CreateReference(true);
    CreateLayout33();
    // The first OKATO has a conversion; the second has none and goes to the wizard.
    InsertObject(QStringLiteral("[id_org], [okato]"), QStringLiteral("1, \"45286000000\""));
    InsertObject(QStringLiteral("[id_org], [okato]"), QStringLiteral("1, \"22222222222\""));
    // A fixed site with the convertible OKATO, which the step must also convert.
    Data({"insert into [prom_s] ([id_org], [type], [okato]) values (1, 1, \"45286000000\")",
          // Makes the step fail after it has rebuilt [prom_s].
          "ALTER TABLE [object] ADD COLUMN [oktmo_region] TEXT(255)"});
    // The step throws once it reaches the pre-added column, after it has already rebuilt prom_s.
    EXPECT_ANY_THROW(TcUpdater::Check());
    // The recorded version stays 3.3, so the next start begins the same step again.
    EXPECT_EQ(Version(), QStringLiteral("3.3"));
    // prom_s has no oktmo column, which shows the rebuild was undone with the rest of the step.
    EXPECT_FALSE(TcUpdateSql::HasColumn(QStringLiteral("prom_s"), QStringLiteral("oktmo")));
    // The failed attempt had already written its backup; the hash is kept to compare after the
    // retry.
    const QByteArray backup = Hash(QStringLiteral("object_34.bak"));
    ASSERT_FALSE(backup.isEmpty());

    // Dropping the column removes the cause of the failure.
    Data(QStringLiteral("ALTER TABLE [object] DROP COLUMN [oktmo_region]"));
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    // The retry does not overwrite the backup from the first attempt, so it still holds the 3.3
    // data.
    EXPECT_EQ(Hash(QStringLiteral("object_34.bak")), backup);
    // The first object gets its OKTMO and region name. The unconverted one has both empty, which
    // Access's & shows as "/".
    EXPECT_EQ(Values(QStringLiteral("select [oktmo] & \"/\" & [oktmo_region] from [object] order by [id_object]")),
              QVariantList({QStringLiteral("45301000/Москва"), QStringLiteral("/")}));
    EXPECT_EQ(Value(QStringLiteral("select [oktmo] from [prom_s]")), QVariant(QStringLiteral("45301000")));
    // Only OKTMO is pending, because these rows hold no wastes.
    EXPECT_EQ(TcUpdateMarkers::Pending(), QStringList({TcUpdateMarkers::UndefinedOktmo()}));
    EXPECT_EQ(Layout(*TcDbHelper::GetConnection()), CurrentLayout());
}

// Every layout the chain knows reaches the current one in one start with its
// rows; the templates are unpacked again only by the step from 3.8.
TEST_F(TcUpdaterTest, EveryKnownLayoutReachesTheCurrentOneWithItsRows)
{
    CreateReference(true);
    // The expected layout is computed once and compared after every version.
    const QMap<QString, QStringList> current = CurrentLayout();
    for (const char* version :
         {"3.0", "3.2", "3.3", "3.4", "3.6", "3.7", "3.7.1", "3.7.2", "3.8", "3.9", "3.9.1", "3.9.2"}) {
        // Each version starts from an empty data file and no templates folder, so the unpacking
        // check sees only this run's work.
        TcDbHelper::Close();
        QFile::remove(Path(TcDbHelper::DataFileName()));
        QDir(Path(QStringLiteral("templates"))).removeRecursively();
        QFile(Path(TcDbHelper::DataFileName())).open(QIODevice::WriteOnly);
        CreateLayout(QLatin1String(version));
        // One row per table, linked by ids, that every step must carry through.
        Data({"insert into [org] ([name]) values (\"ООО Север\")",
              "insert into [year] ([id_org], [year]) values (1, 2014)",
              "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"1 квартал\")",
              "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 1)",
              "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name]) values (1, 1, 1, "
              "1, 1, \"Площадка\")",
              "insert into [certificate] ([id_org], [type], [number], [date_begin], [date_end]) values (1, 1, \"П\", "
              "\"01.01.2014\", \"31.12.2014\")",
              "insert into [cert_mappings] ([id_prom], [id_cert], [year_days], [quarter_cross_days], "
              "[period_cross_days]) values (1, 1, 1, 1, 1)"});
        // The gas coefficient has no default from 3.3 on.
        const bool gas = TcUpdateSql::HasColumn(QStringLiteral("atmosphere"), QStringLiteral("factor_gas"));
        // Before 3.3 the column is absent; from 3.3 it has no default and must be given.
        Data(QStringLiteral("insert into [atmosphere] ([id_type], [id_prom], [name], [total]%1) values (1, 1, \"Азота "
                            "диоксид\", 12.5%2)")
                 .arg(gas ? QStringLiteral(", [factor_gas]") : QString(), gas ? QStringLiteral(", 1") : QString()));
        InsertObject(QStringLiteral("[id_org], [id_year], [id_quarter], [okato]"),
                     QStringLiteral("1, 1, 1, \"45286000000\""));
        ASSERT_TRUE(TcUpdater::Check()) << version;
        EXPECT_EQ(Version(), QStringLiteral("3.9.3")) << version;
        EXPECT_EQ(Layout(*TcDbHelper::GetConnection()), current) << version;
        // Each table must still hold exactly its one row.
        for (const char* table : {"org", "year", "quarter", "object", "type_nv", "prom", "cert_mappings", "atmosphere"})
            EXPECT_EQ(TcDbHelper::Count(QLatin1String(table), QString()), 1) << version << " " << table;
        EXPECT_EQ(Value(QStringLiteral("select [total] & \"/\" & [name] from [atmosphere]")),
                  QVariant(QStringLiteral("12.5/Азота диоксид")))
            << version;
        // Compares the version strings as text. This orders the listed versions correctly because
        // each starts "3." with one digit: for example "3.7.2" <= "3.8" since '7' < '8', and
        // "3.9.1" > "3.8".
        const bool unpacked = QString::fromLatin1(version) <= QLatin1String("3.8");
        EXPECT_EQ(QFileInfo::exists(Path(QStringLiteral("templates/КБК"))), unpacked) << version;
        // The day counts are recounted by the step from 3.0 only.
        if (QLatin1String(version) == QLatin1String("3.0")) {
            // The step from 3.0 recounts year_days from the permit's dates, 01.01.2014 to
            // 31.12.2014, giving 365 in place of the inserted 1.
            EXPECT_EQ(Value(QStringLiteral("select [year_days] from [cert_mappings]")), QVariant(365));
        }
    }
}

// Templates that cannot be unpacked are a warning; the step goes on.
TEST_F(TcUpdaterTest, ATemplateFailureWarnsAndTheStepGoesOn)
{
    CreateReference(true);
    CreateLayout(QStringLiteral("3.8"));
    // A plain file named templates stands where the templates folder must be created, so unpacking
    // fails.
    QFile blocker(Path(QStringLiteral("templates")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecordedMessages messages;
    // The failure is not fatal: Check still returns true and the version reaches 3.9.3.
    ASSERT_TRUE(TcUpdater::Check());
    EXPECT_EQ(Version(), QStringLiteral("3.9.3"));
    EXPECT_EQ(messages->Texts(), QStringList({QStringLiteral("При обновлении шаблонов произошла ошибка.")}));
    // The single message is recorded as a warning, not an error.
    EXPECT_EQ(messages->Entries().front().kind, TErMessageKind::Warning);
}
