/*
 * Checks the waste placement row model. The placed mass is split at the limit and priced within
 * and above it by hazard class and industry kind; rows are filled from the catalogue, from
 * user-defined kinds and from the permits bound to the site; warnings follow local settings and a
 * silent flag; and amounts are cleared before a row is stored. Grid() builds the cache, data set
 * and model together on first use, so organisation settings, limits and rows written before the
 * first Grid() or Model() call are read at that moment. Resetting rows makes the next call rebuild
 * all three. The C++ calculation is also compared with the SQL recount of TcRecount::Waste.
 */
#include "calc/rows/TWasteModel.h"

#include "calc/WasteFixture.h"
#include "calc/recount/TcRecount.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "storage/TcLocalConfig.h"

#include <gtest/gtest.h>

namespace {

// Codes of the generated reference catalogue.
const QString kManure = QStringLiteral("11251001333"); // class 3, "Навоз свиней свежий"
// For the eleven-digit codes used here the stored hazard class matches the last digit: 3 for
// kManure and for the unknown 99999999993, and 4 for kSeeds.
const QString kSeeds = QStringLiteral("11101111494");  // class 4
const QString kGroup = QStringLiteral("11000000000");  // a heading: its last digit is 0
const QString kManureTitle = QStringLiteral("Навоз свиней свежий");
// Names of the three industry kinds as stored in [danger_type]; in these tests only class 5 rows
// keep one.
const QString kOther = QStringLiteral("1. Прочие виды");
const QString kProcessing = QStringLiteral("2. Отходы, перерабатывающей промышленности");
const QString kExtracting = QStringLiteral("3. Отходы, сформированные в добывающей промышленности");

class TWasteModelTest : public WasteFixture
{
protected:
    void SetUp() override
    {
        WasteFixture::SetUp();
        factors = TcFactors::Get(wasteSite.prom, 5);
    }

    // Opened after the rows and settings the test prepares; the cache is
    // read then, as when the view opens the site.
    DataSet& Grid()
    {
        if (!rows) {
            // The cache is constructed here rather than in SetUp, so it reflects the organisation
            // and permit rows the test wrote first.
            cache = std::make_unique<TPromplaceCacheModel>(wasteSite.prom);
            rows = std::make_unique<DataSet>();
            model = std::make_unique<TWasteModel>(rows.get(), wasteSite.prom);
            model->UpdateCache(cache.get(), wasteSite.prom);
            model->UpdateFactors(factors.get());
            OpenRows(*rows, *model, model->GetWasteDataSetString(), QStringLiteral("garbage"));
        }
        return *rows;
    }
    TWasteModel& Model()
    {
        // Opens the grid if needed, since the model exists only after Grid().
        Grid();
        return *model;
    }

    // The update has no where clause, so it applies to every row of [org].
    static void SetOrg(const QString& assignment) { TcDbHelper::Exec("update [org] set " + assignment); }

    // A limit of the organisation for one waste kind, bound to the waste site.
    void AddLimit(const QString& fkko, int customId, const QString& limit, int yearDays, int quarterDays,
                  int periodDays) const
    {
        // Each limit gets its own certificate of the organisation, a waste entry and a mapping to
        // the site. A negative customId marks a catalogue kind (is_custom 0); any other value
        // binds the user-defined kind with that id (is_custom -1).
        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(section.org), "4"});
        Insert("waste_cert", "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
               {Num(cert), "\"Отход\"", TcSqlLiteral::Text(fkko), limit, Num(customId), customId < 0 ? "0" : "-1"});
        // The day counts prorate the limit: the fact takes limit × quarter_cross_days / year_days
        // and the limit takes limit × period_cross_days / year_days. For example, 730 × 45 / 365 =
        // 90.
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(wasteSite.prom), Num(cert), Num(yearDays), Num(quarterDays), Num(periodDays)});
    }

    // Assumes the newest row has the largest id.
    int LastRow() const { return TcDbHelper::ScalarInteger("id", "select max([id]) as id from [garbage]"); }

    std::unique_ptr<TcFactors> factors;
    std::unique_ptr<TPromplaceCacheModel> cache;
    std::unique_ptr<TWasteModel> model;
    std::unique_ptr<DataSet> rows;
};

// Order of the values in each case's in list.
const QStringList kInput{"traff_formed", "traff_import",  "traff_used",  "traff_del",
                         "traff_export", "traff_export1", "lim",         "fact_overlim",
                         "mass",         "class_danger",  "danger_type", "factor_norm_pay",
                         "factor_ecol",  "addit_factor2", "factor_place"};
// Order of the values in each case's out list.
const QStringList kOutput{"placed",      "lim",       "incl_lim",       "incl_overlim", "norm_pay",
                          "factor_infl", "total_lim", "total_over_lim", "total"};

// Tonnes and roubles, worked out on paper; report year 2018 indexes norms of
// 2003 by 2.33 and of 2005 by 1.2, so class 5 of other kinds pays
// 8 × 1.2 = 9.6 per tonne within the limit and 9.6 × 5 = 48 above it.
TEST_F(TWasteModelTest, CalculateRowSplitsAndPrices)
{
    // placed = formed + import − used − del − export − export1. With the excess x = placed − lim,
    // the part above the limit is the larger of x and the recognised fact_overlim, capped at
    // placed, and the rest is within the limit. So limit 6 with 5 recognised gives 5 and 5, and
    // placed 1 with 2 recognised gives 0 and 1. Within the limit, (incl_lim − mass) × norm ×
    // factor_ecol × inflation × factor_place is paid, never below 0. Above it, incl_overlim × norm
    // × factor_norm_pay × factor_ecol × inflation is paid, without factor_place.
    const struct
    {
        const char* name;
        QStringList in;
        std::initializer_list<double> out;
        const char* kind;
        const char* year;
    } cases[] = {
        {"10 at limit 6, nothing recognised above",
         {"10", "0", "0", "0", "0", "0", "6", "0", "0", "5", "\"\"", "5", "1", "1", "1"},
         {10, 6, 6, 4, 8, 1.2, 57.6, 192, 249.6},
         "1. Прочие виды",
         "2005"},
        {"limit 6, 2 recognised: x = 4 ≥ 2",
         {"10", "0", "0", "0", "0", "0", "6", "2", "0", "5", "\"\"", "5", "1", "1", "1"},
         {10, 6, 6, 4, 8, 1.2, 57.6, 192, 249.6},
         "1. Прочие виды",
         "2005"},
        {"limit 6, 5 recognised: O = 5",
         {"10", "0", "0", "0", "0", "0", "6", "5", "0", "5", "\"\"", "5", "1", "1", "1"},
         {10, 6, 5, 5, 8, 1.2, 48, 240, 288},
         "1. Прочие виды",
         "2005"},
        {"limit 12, 2 recognised: x = −2 < 2",
         {"10", "0", "0", "0", "0", "0", "12", "2", "0", "5", "\"\"", "5", "1", "1", "1"},
         {10, 12, 8, 2, 8, 1.2, 76.8, 96, 172.8},
         "1. Прочие виды",
         "2005"},
        {"recognised above more than placed",
         {"1", "0", "0", "0", "0", "0", "12", "2", "0", "5", "\"\"", "5", "1", "1", "1"},
         {1, 12, 0, 1, 8, 1.2, 0, 48, 48},
         "1. Прочие виды",
         "2005"},
        // 20 + 5 − 3 − 2 − 4 − 1 = 15
        {"movement of the period",
         {"20", "5", "3", "2", "4", "1", "100", "0", "0", "5", "\"\"", "5", "1", "1", "1"},
         {15, 100, 15, 0, 8, 1.2, 144, 0, 144},
         "1. Прочие виды",
         "2005"},
        {"negative limit is 0",
         {"2", "0", "0", "0", "0", "0", "-3", "0", "0", "5", "\"\"", "5", "1", "1", "1"},
         {2, 0, 0, 2, 8, 1.2, 0, 96, 96},
         "1. Прочие виды",
         "2005"},
        // (6 − 2) × 8 × 1.7 × 1.2 × 0.3 = 19.584; 4 × 8 × 5 × 1.7 × 1.2 = 326.4
        {"used mass and the place factor only within the limit",
         {"10", "0", "0", "0", "0", "0", "6", "0", "2", "5", "\"\"", "5", "1.7", "1", "0.3"},
         {10, 6, 6, 4, 8, 1.2, 19.58, 326.4, 345.98},
         "1. Прочие виды",
         "2005"},
        {"used mass above the part within the limit",
         {"10", "0", "0", "0", "0", "0", "6", "0", "7", "5", "\"\"", "5", "1", "1", "1"},
         {10, 6, 6, 4, 8, 1.2, 0, 192, 192},
         "1. Прочие виды",
         "2005"},
        // 1739.2 × 2.33 = 4052.336
        {"class 1 drops a typed kind",
         {"1", "0", "0", "0", "0", "0", "1", "0", "0", "1", "\"2. Отходы, перерабатывающей промышленности\"", "5", "1",
          "1", "1"},
         {1, 1, 1, 0, 1739.2, 2.33, 4052.34, 0, 4052.34},
         "",
         "2003"},
        // 745.4 × 2.33 = 1736.782
        {"class 2",
         {"1", "0", "0", "0", "0", "0", "1", "0", "0", "2", "\"\"", "5", "1", "1", "1"},
         {1, 1, 1, 0, 745.4, 2.33, 1736.78, 0, 1736.78},
         "",
         "2003"},
        // 497 × 2.33 = 1158.01
        {"class 3",
         {"1", "0", "0", "0", "0", "0", "1", "0", "0", "3", "\"\"", "5", "1", "1", "1"},
         {1, 1, 1, 0, 497, 2.33, 1158.01, 0, 1158.01},
         "",
         "2003"},
        // 248.4 × 2.33 = 578.772
        {"class 4",
         {"1", "0", "0", "0", "0", "0", "1", "0", "0", "4", "\"\"", "5", "1", "1", "1"},
         {1, 1, 1, 0, 248.4, 2.33, 578.77, 0, 578.77},
         "",
         "2003"},
        // 2 × 15 × 2.33 = 69.9
        {"class 5, processing industry",
         {"2", "0", "0", "0", "0", "0", "2", "0", "0", "5", "\"2. Отходы, перерабатывающей промышленности\"", "5", "1",
          "1", "1"},
         {2, 2, 2, 0, 15, 2.33, 69.9, 0, 69.9},
         "2. Отходы, перерабатывающей промышленности",
         "2003"},
        // 10 × 0.4 × 2.33 = 9.32
        {"class 5, extracting industry",
         {"10", "0", "0", "0", "0", "0", "10", "0", "0", "5",
          "\"3. Отходы, сформированные в добывающей промышленности\"", "5", "1", "1", "1"},
         {10, 10, 10, 0, 0.4, 2.33, 9.32, 0, 9.32},
         "3. Отходы, сформированные в добывающей промышленности",
         "2003"},
        {"no class: no norm",
         {"1", "0", "0", "0", "0", "0", "1", "0", "0", "null", "\"\"", "5", "1", "1", "1"},
         {1, 1, 1, 0, 0, 1, 0, 0, 0},
         "",
         ""},
    };
    // Index of the case with limit 6 and 5 recognised, the one row the SQL recount splits
    // differently.
    const size_t kRecognisedAboveTheExcess = 2;
    std::vector<int> ids;
    for (const auto& c : cases)
        ids.push_back(AddRow(QStringLiteral("garbage"), wasteSite, kInput, c.in));
    for (size_t i = 0; i < ids.size(); ++i) {
        Recalculate(Grid(), ids[i]);
        ExpectColumns("garbage", ids[i], kOutput, cases[i].out, cases[i].name);
        // Class 5 rows entered with an empty kind come out as the other kinds with norm year 2005;
        // rows of other classes come out with no kind.
        EXPECT_EQ(Text("garbage", "danger_type", ids[i]), QString::fromUtf8(cases[i].kind)) << cases[i].name;
        EXPECT_EQ(Text("garbage", "year_v", ids[i]), QString::fromUtf8(cases[i].year)) << cases[i].name;
    }
    // Recalculation alone produces no messages.
    EXPECT_TRUE(messages->Texts().isEmpty());

    // The recount in SQL gives the same rows, except that it splits at the
    // limit once the limit is exceeded, whatever was recognised above it.
    TcRecount::Waste(wasteSite.prom, QStringLiteral("id_prom"));
    for (size_t i = 0; i < ids.size(); ++i) {
        // For that row the SQL split is 6 within and 4 above, priced 57.6 and 192, whereas the
        // model gave 5 and 5.
        if (i == kRecognisedAboveTheExcess)
            ExpectColumns("garbage", ids[i], kOutput, {10, 6, 6, 4, 8, 1.2, 57.6, 192, 249.6}, "recount in SQL");
        else
            ExpectColumns("garbage", ids[i], kOutput, cases[i].out, cases[i].name);
    }
}

// A small business has no limit of its own: all it placed is within it.
TEST_F(TWasteModelTest, SmallBusinessPlacesEverythingWithinTheLimit)
{
    // Placed is 12 − 2 = 10, and the entered limit 3 is replaced by that 10, so all of it is
    // within the limit and 96 = 10 × 8 × 1.2 is paid within it.
    SetOrg("[small_business] = -1");
    const int id = AddRow("garbage", wasteSite,
                          {"traff_formed", "traff_used", "lim", "class_danger", "factor_norm_pay"},
                          {"12", "2", "3", "5", "5"});
    Recalculate(Grid(), id);
    ExpectColumns("garbage", id, {"placed", "lim", "incl_lim", "incl_overlim", "total_lim", "total_over_lim"},
                  {10, 10, 10, 0, 96, 0}, "small business");
}

TEST_F(TWasteModelTest, NormsByHazardClassAndIndustry)
{
    const struct
    {
        const char* classDanger;
        QString kind;
        long double norm;
        const char* year;
    } cases[] = {
        {"1", kOther, 1739.2L, "2003"},   {"2", QString(), 745.4L, "2003"}, {"3", kExtracting, 497.0L, "2003"},
        {"4", QString(), 248.4L, "2003"}, {"5", kOther, 8.0L, "2005"},      {"5", kProcessing, 15.0L, "2003"},
        {"5", kExtracting, 0.4L, "2003"}, {"5", QString(), 0.0L, ""},       {"5", "4. Прочее", 0.0L, ""},
        {"6", QString(), 0.0L, ""},       {"", QString(), 0.0L, ""},
    };
    // GetNormPay returns a long double, compared exactly. Classes 1 to 4 have one norm whatever
    // the kind, with norm year 2003. Class 5 depends on the kind, with 8 of year 2005 for other
    // kinds. An empty or unknown kind, class 6, or no class gives norm 0 and an empty year.
    for (const auto& c : cases) {
        const QString classDanger = QString::fromLatin1(c.classDanger);
        EXPECT_EQ(TWasteModel::GetNormPay(classDanger, c.kind), c.norm) << c.classDanger << " " << c.kind.toStdString();
        EXPECT_EQ(TWasteModel::GetInflYear(classDanger, c.kind), QString::fromLatin1(c.year)) << c.classDanger;
    }
}

// The organisation's industry decides the kind of class 5 only; [type_prod]
// 2, 3 and 1 stand for processing, extracting and other kinds.
TEST_F(TWasteModelTest, AddedClassFiveTakesTheKindOfTheIndustry)
{
    const struct
    {
        const char* typeProd;
        QString code;
        QString kind;
        double norm;
    } cases[] = {
        {"1", "1234567890", kOther, 8}, // ten characters: class 5
        {"2", "1234567890", kProcessing, 15},
        {"3", "1234567890", kExtracting, 0.4},
        {"3", kSeeds, QString(), 248.4},
    };
    for (const auto& c : cases) {
        // [type_prod] is changed before the grid is reopened; rows.reset() makes the next Model()
        // call rebuild cache, data set and model, so the new industry is read.
        SetOrg(QStringLiteral("[type_prod] = ") + QString::fromLatin1(c.typeProd));
        rows.reset();
        Model().AddSubstance(c.code, 0);
        const int id = LastRow();
        EXPECT_EQ(Text("garbage", "danger_type", id), c.kind) << c.typeProd;
        EXPECT_EQ(Double("garbage", "norm_pay", id), c.norm) << c.typeProd;
        // kSeeds keeps its class 4 and gets no kind even in the extracting industry, because the
        // kind applies to class 5 only.
        EXPECT_EQ(Text("garbage", "class_danger", id), c.code == kSeeds ? "4" : "5");
    }
}

// A whole year's limit of 365 t on a site in the first quarter of 2018:
// 365 t for the year, 90 t formed in the quarter, priced at once.
TEST_F(TWasteModelTest, AddSubstanceFillsTheRowFromTheCatalogueAndTheLimits)
{
    // factor_place of the site's [prom] row is expected in the added row.
    TcDbHelper::Exec("update [prom] set [factor_place] = 0.3 where [id] = " + Num(wasteSite.prom));
    AddLimit(kManure, -1, "365", 365, 90, 365);
    AddLimit(kManure, -1, "1000", 0, 0, 0);    // an empty period counts nothing
    AddLimit(kManure, 7, "500", 365, 90, 365); // a user-defined kind, not this one
    // Only the first limit counts: the one with zero days adds nothing, and the user-defined one
    // belongs to another kind. So lim is 365 and the formed mass is 365 × 90 / 365 = 90.
    Model().AddSubstance(kManure, 0);

    const int id = LastRow();
    EXPECT_EQ(Text("garbage", "name", id), kManureTitle);
    EXPECT_EQ(Text("garbage", "fkko", id), kManure);
    EXPECT_EQ(Text("garbage", "unit_measure", id), "тонна");
    EXPECT_EQ(Text("garbage", "class_danger", id), "3");
    EXPECT_EQ(Text("garbage", "danger_type", id), "");
    EXPECT_EQ(Text("garbage", "year_v", id), "2003");
    EXPECT_EQ(Text("garbage", "is_custom", id), "0");
    EXPECT_EQ(Text("garbage", "id_custom_fkko", id), "-1");
    EXPECT_EQ(Text("garbage", "ordering", id), Num(id));
    for (const auto& [column, key] : {std::pair{"id_prom", wasteSite.prom},
                                      {"id_type", wasteSite.type},
                                      {"id_obj", wasteSite.object},
                                      {"id_quarter", wasteSite.quarter},
                                      {"id_year", wasteSite.year},
                                      {"id_org", wasteSite.org}})
        EXPECT_EQ(Text("garbage", column, id), Num(key)) << column;
    // (90 − 0) × 497 × ground × 1 × 2.33 × 0.3
    const double payment = std::round(90 * 497 * factors->GroundFactor * 2.33 * 0.3 * 100) / 100;
    // factor_norm_pay comes out as 5 and the coefficients come from the factors fetched in SetUp.
    // All 90 t lie within the 365 t limit, so total equals total_lim.
    ExpectColumns("garbage", id,
                  {"lim", "traff_formed", "placed", "incl_lim", "incl_overlim", "norm_pay", "factor_norm_pay",
                   "factor_ecol", "addit_factor2", "factor_place", "factor_infl", "total_lim", "total"},
                  {365, 90, 90, 90, 0, 497, 5, factors->GroundFactor, factors->Factor2, 0.3, 2.33, payment, payment},
                  "added row");
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TWasteModelTest, LimitSumsProrateEachPermit)
{
    AddLimit(kManure, -1, "365", 365, 90, 365);
    AddLimit(kManure, -1, "730", 365, 45, 320);
    AddLimit(QString(), 3, "100", 365, 73, 146);
    // The fact is 90 + 730 × 45 / 365 = 180 and the limit is 365 + 730 × 320 / 365 = 1005. The
    // user-defined kind 3 gives 100 × 73 / 365 = 20 and 100 × 146 / 365 = 40.
    EXPECT_DOUBLE_EQ(static_cast<double>(Model().GetFkkoSubstanceFact(kManure)), 90 + 730.0 * 45 / 365);
    EXPECT_DOUBLE_EQ(static_cast<double>(Model().GetFkkoSubstanceLimit(kManure)), 365 + 730.0 * 320 / 365);
    EXPECT_DOUBLE_EQ(static_cast<double>(Model().GetCustomSubstanceFact(3)), 20);
    EXPECT_DOUBLE_EQ(static_cast<double>(Model().GetCustomSubstanceLimit(3)), 40);
    // Kinds with no permit sum to 0.
    EXPECT_EQ(Model().GetFkkoSubstanceFact(kSeeds), 0.0L);
    EXPECT_EQ(Model().GetCustomSubstanceLimit(4), 0.0L);
}

TEST_F(TWasteModelTest, WarningsOfAddingFollowTheSettingsAndSilentMode)
{
    TcLocalConfig::SetVal("check_unknown_fkko", "1");
    TcLocalConfig::SetVal("check_duplicate_substance", "1");
    // With both checks on, the second kManure warns of a duplicate and the heading warns that its
    // class is undefined. The calls with second argument 1 add rows without messages, so exactly
    // these two messages appear.
    Model().AddSubstance(kManure, 0);
    Model().AddSubstance(kManure, 0);
    Model().AddSubstance(kGroup, 0);
    Model().AddSubstance(kManure, 1);
    Model().AddSubstance(kGroup, 1);
    EXPECT_EQ(messages->Texts(),
              QStringList({"Вещество \"" + kManureTitle + "\" уже присутствует в списке",
                           "Класс опасности вещества \"ОТХОДЫ СЕЛЬСКОГО ХОЗЯЙСТВА\" согласно ФККО не определен. "
                           "Установите класс опасности вручную"}));
    // Warnings never stop the row.
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [fkko] = \"" + kManure + "\""), 3);
    // The heading is stored with class 5 despite the warning.
    EXPECT_EQ(TcDbHelper::ScalarString("class_danger",
                                       "select [class_danger] from [garbage] where [fkko] = \"" + kGroup + "\""),
              "5");
}

TEST_F(TWasteModelTest, WarningsCanBeSwitchedOff)
{
    TcLocalConfig::SetVal("check_unknown_fkko", "0");
    TcLocalConfig::SetVal("check_duplicate_substance", "0");
    // With both checks off, neither the heading nor its duplicate produces a message.
    Model().AddSubstance(kGroup, 0);
    Model().AddSubstance(kGroup, 0);
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(TWasteModelTest, UnknownCodeGivesAnEmptyName)
{
    // An unknown code still gets a row, with an empty name and the class taken from the code.
    Model().AddSubstance(QStringLiteral("99999999993"), 0);
    EXPECT_EQ(Text("garbage", "name", LastRow()), "");
    EXPECT_EQ(Text("garbage", "class_danger", LastRow()), "3");
}

// Quotes in a user's name and code are stored as typed and do not break the
// statements that look the kind up.
TEST_F(TWasteModelTest, UserDefinedKindWithQuotesIsStoredIntact)
{
    const QString name = QStringLiteral("Шлам \"особый\", партия \"А\"");
    const QString code = QStringLiteral("\"01\"");
    // TcSqlLiteral::Text quotes the name and code for the insert.
    const int custom = Insert("custom_fkko", "id", {"fkko", "name"},
                              {TcSqlLiteral::Text(code), TcSqlLiteral::Text(name)});
    // A limit of 36.5 for the user-defined kind over 90 of 365 days gives a formed mass of 36.5 ×
    // 90 / 365 = 9.
    AddLimit(QString(), custom, "36.5", 365, 90, 365);
    TcLocalConfig::SetVal("check_duplicate_substance", "1");
    Model().AddSubstance(custom, 0);
    Model().AddSubstance(custom, 0);

    const int id = LastRow();
    EXPECT_EQ(Text("garbage", "name", id), name);
    EXPECT_EQ(Text("garbage", "fkko", id), code);
    EXPECT_EQ(Text("garbage", "is_custom", id), "-1");
    EXPECT_EQ(Text("garbage", "id_custom_fkko", id), Num(custom));
    // The user-defined kind was inserted without a class, and its row gets class 5 and the other
    // kinds.
    EXPECT_EQ(Text("garbage", "class_danger", id), "5");
    EXPECT_EQ(Text("garbage", "danger_type", id), kOther);
    ExpectColumns("garbage", id, {"lim", "traff_formed"}, {36.5, 9}, "user-defined kind");
    // The duplicate of a user-defined kind has its own message.
    EXPECT_EQ(messages->Texts(), QStringList{"Пользовательское вещество \"" + name + "\" уже присутствует в списке"});

    // The catalogue lookups escape the code as well.
    Model().AddSubstance(code, 0);
    EXPECT_EQ(Text("garbage", "fkko", LastRow()), code);
}

// Another kind replaces code, name, class, norm and limit; what the user
// entered about the movement and columns 7 and 8 stays.
TEST_F(TWasteModelTest, EditSubstanceKeepsTheMovement)
{
    AddLimit(kSeeds, -1, "50", 365, 90, 365);
    const int id = AddRow("garbage", wasteSite,
                          {"fkko", "name", "class_danger", "traff_formed", "traff_used", "mass", "fact_lim",
                           "fact_overlim", "factor_norm_pay", "ordering", "lim"},
                          {TcSqlLiteral::Text(kManure), TcSqlLiteral::Text(kManureTitle), "3", "7", "1", "0.5", "4",
                           "0", "5", "42", "100"});
    ASSERT_TRUE(Grid().Locate("id", id));
    // The row already holds kManure, so the data set is not put into editing and the entered limit
    // 100 stays.
    Model().EditSubstance(kManure); // already this kind: nothing
    EXPECT_EQ(Grid().GetState(), DataSet::State::Browse);
    EXPECT_EQ(Double("garbage", "lim", id), 100);

    // The new kind takes its limit 50 from the permit, the norm 248.4 of class 4 and the inflation
    // 2.33 of 2003. Placed stays 7 − 1 = 6 because the movement is kept.
    Model().EditSubstance(kSeeds);
    EXPECT_EQ(Text("garbage", "fkko", id), kSeeds);
    EXPECT_EQ(Text("garbage", "class_danger", id), "4");
    EXPECT_EQ(Text("garbage", "year_v", id), "2003");
    ExpectColumns(
        "garbage", id,
        {"lim", "norm_pay", "factor_infl", "traff_formed", "traff_used", "placed", "mass", "fact_lim", "ordering"},
        {50, 248.4, 2.33, 7, 1, 6, 0.5, 4, 42}, "edited row");

    const int custom = Insert("custom_fkko", "id", {"name", "class_danger"}, {"\"Свой отход\"", "2"});
    // A user-defined kind with class 2 and no permit gets limit 0.
    Model().EditSubstance(custom);
    EXPECT_EQ(Text("garbage", "name", id), "Свой отход");
    EXPECT_EQ(Text("garbage", "is_custom", id), "-1");
    EXPECT_EQ(Text("garbage", "class_danger", id), "2");
    EXPECT_EQ(Double("garbage", "lim", id), 0);
}

// Before a typed row is stored an empty or negative amount becomes 0 and an
// empty used mass 0; only the negative amounts are named, for the view to tell.
TEST_F(TWasteModelTest, ClearAmountsZeroesEmptyAndNegativeAmounts)
{
    const int id = AddRow("garbage", wasteSite, {"traff_formed", "class_danger"}, {"5", "4"});
    ASSERT_TRUE(Grid().Locate("id", id));
    // All values are set in one edit, which Cancel discards at the end, so the stored row keeps
    // its values.
    Grid().Edit();
    const struct
    {
        const char* field;
        QVariant typed;
        double stored;
    } cases[] = {
        {"lim", -3.0, 0},        {"fact_lim", QVariant(), 0},      {"fact_overlim", 2.5, 2.5}, {"traff_formed", 5.0, 5},
        {"traff_used", -0.5, 0}, {"traff_export1", QVariant(), 0}, {"mass", QVariant(), 0},
    };
    for (const auto& c : cases)
        Grid().FieldByName(c.field).SetValue(c.typed);
    // Only the fields typed negative are returned. Empty ones turn to 0 without being named, and
    // 2.5 and 5 stay as typed.
    EXPECT_EQ(Model().ClearAmounts(), (QStringList{"lim", "traff_used"}));
    for (const auto& c : cases) {
        EXPECT_FALSE(Grid().FieldByName(c.field).IsNull()) << c.field;
        EXPECT_EQ(Grid().FieldByName(c.field).AsDouble(), c.stored) << c.field;
    }
    Grid().Cancel();
}

} // namespace
