/*
 * Runs the air and waste recount statements on a throwaway database and checks the stored splits
 * and payments. SetUp creates both tables with defaults of 0 for amounts and 1 for factors, so
 * each insert names only the columns its case needs. RecountAtmosphere and RecountWaste each issue
 * a fixed order of updates, limited to one id_obj: quantity splits first, then payments, then
 * negative payments set to zero, then the total. Row and the base-class helpers read the results
 * back.
 */
#include "platform/jet/JetTestDatabase.h"

// The set-based recount statements of the payment calculation, run on a few
// rows: they rely on Round with halves to even, iif, the CStr / CDbl round
// trip and the + 0.000001 nudge of money roundings.
namespace {

class JetRecountTest : public JetTestDatabase
{
protected:
    void SetUp() override
    {
        JetTestDatabase::SetUp();
        db->Exec(QStringLiteral(
            "CREATE TABLE [atmosphere] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_obj] LONG, "
            "[fact_emmision] DOUBLE DEFAULT 0 NOT NULL, [ust_pdv] DOUBLE DEFAULT 0 NOT NULL, "
            "[ust_vsv] DOUBLE DEFAULT 0 NOT NULL, [incl_pdv] DOUBLE, [incl_vsv] DOUBLE, [incl_slv] DOUBLE, "
            "[norm_pay_pdv] DOUBLE DEFAULT 0 NOT NULL, [norm_pay_vsv] DOUBLE DEFAULT 0 NOT NULL, "
            "[factor_norm] DOUBLE DEFAULT 1 NOT NULL, [factor_gas] DOUBLE DEFAULT 1 NOT NULL, "
            "[factor_ecol] DOUBLE DEFAULT 1 NOT NULL, [addit_factor2] DOUBLE DEFAULT 1 NOT NULL, "
            "[addit_factor12] DOUBLE DEFAULT 1 NOT NULL, [factor_infl] DOUBLE DEFAULT 1 NOT NULL, "
            "[pay_pdv] MONEY, [pay_vsv] MONEY, [pay_slv] MONEY, [total] MONEY);"));
        db->Exec(QStringLiteral(
            "CREATE TABLE [garbage] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_obj] LONG, "
            "[traff_formed] DOUBLE DEFAULT 0 NOT NULL, [traff_import] DOUBLE DEFAULT 0 NOT NULL, "
            "[traff_used] DOUBLE DEFAULT 0 NOT NULL, [traff_del] DOUBLE DEFAULT 0 NOT NULL, "
            "[traff_export] DOUBLE DEFAULT 0 NOT NULL, [traff_export1] DOUBLE DEFAULT 0 NOT NULL, "
            "[placed] DOUBLE, [lim] DOUBLE DEFAULT 0 NOT NULL, [fact_overlim] DOUBLE DEFAULT 0 NOT NULL, "
            "[incl_lim] DOUBLE, [incl_overlim] DOUBLE, [mass] DOUBLE DEFAULT 0 NOT NULL, "
            "[norm_pay] DOUBLE DEFAULT 0 NOT NULL, [factor_place] DOUBLE DEFAULT 1 NOT NULL, "
            "[factor_norm_pay] DOUBLE DEFAULT 1 NOT NULL, [factor_ecol] DOUBLE DEFAULT 1 NOT NULL, "
            "[addit_factor2] DOUBLE DEFAULT 1 NOT NULL, [factor_infl] DOUBLE DEFAULT 1 NOT NULL, "
            "[total_lim] MONEY, [total_over_lim] MONEY, [total] MONEY);"));
    }

    void RecountAtmosphere(int idObj)
    {
        // w opens a where clause. clamp starts with " and" because it is appended after the where
        // of the zero-negative statements.
        const QString w = QStringLiteral("where [id_obj] = %1").arg(idObj);
        const QString clamp = QStringLiteral(" and [id_obj] = %1").arg(idObj);
        // Splits fact_emmision into bands: up to ust_pdv, then up to ust_vsv more, then the rest.
        // For 10, 4 and 3 this gives 4, 3 and 3.
        db->Exec(QStringLiteral(
                     "update [atmosphere] set [incl_pdv] = Round(iif([fact_emmision] <= [ust_pdv], [fact_emmision], "
                     "[ust_pdv]), 12), [incl_vsv] = Round(iif([fact_emmision] <= [ust_pdv], 0, iif([fact_emmision] - "
                     "[ust_pdv] < [ust_vsv], [fact_emmision] - [ust_pdv], [ust_vsv])), 12), [incl_slv] = "
                     "Round(iif([fact_emmision] - [ust_pdv] - [ust_vsv] <= 0, 0, CDbl(CStr([fact_emmision] - "
                     "[ust_pdv])) - [ust_vsv]), 12) ")
                 + w);
        // The payments read the incl_ columns written by the previous statement, so the order
        // matters. pay_slv uses norm_pay_vsv together with factor_norm: with incl_slv 3,
        // norm_pay_vsv 2.5 and factor_norm 5, it is 3 * 2.5 * 5 = 37.5.
        db->Exec(QStringLiteral(
                     "update [atmosphere] set [pay_pdv] = round([incl_pdv] * [norm_pay_pdv] * [factor_gas] * "
                     "[factor_ecol] * [addit_factor2] * [addit_factor12] * [factor_infl] + 0.000001, 2), [pay_vsv] = "
                     "round([incl_vsv] * [norm_pay_vsv] * [factor_gas] * [factor_ecol] * [addit_factor2] * "
                     "[addit_factor12] * [factor_infl] + 0.000001, 2), [pay_slv] = round([incl_slv] * [norm_pay_vsv] "
                     "* [factor_norm] * [factor_gas] * [factor_ecol] * [addit_factor2] * [addit_factor12] * "
                     "[factor_infl] + 0.000001, 2) ")
                 + w);
        // Each payment column is reset to zero where it is negative, for this object's rows only.
        for (const char* column : {"pay_pdv", "pay_vsv", "pay_slv"})
            db->Exec(QStringLiteral("update [atmosphere] set [%1] = 0 where [%1] < 0").arg(QLatin1String(column))
                     + clamp);
        // The total is taken after the clamp, so a negative band payment adds nothing to it.
        db->Exec(QStringLiteral("update [atmosphere] set [total] = round([pay_pdv] + [pay_vsv] + [pay_slv] + "
                                "0.000001, 2) ")
                 + w);
    }

    void RecountWaste(int idObj)
    {
        const QString w = QStringLiteral("where [id_obj] = %1").arg(idObj);
        // placed is formed plus imported, less used, deleted and both exports. For example, 9 + 3
        // - 2 gives 10.
        db->Exec(QStringLiteral("update [garbage] set [placed] = Round([traff_formed] + [traff_import] - [traff_used] "
                                "- [traff_del] - [traff_export] - [traff_export1], 12) ")
                 + w);
        // Without fact_overlim, incl_lim is the smaller of placed and lim. With it, incl_lim is
        // placed less fact_overlim, or 0 when placed is below it. Placed 10 with fact_overlim 2
        // gives 8.
        db->Exec(QStringLiteral("update [garbage] set [incl_lim] = Round(iif([fact_overlim] = 0, iif([placed] < [lim], "
                                "[placed], [lim]), iif([placed] < [fact_overlim], 0, [placed] - [fact_overlim])), 12) ")
                 + w);
        // Whatever is not within the limit is above it: 10 - 8 = 2.
        db->Exec(QStringLiteral("update [garbage] set [incl_overlim] = Round([placed] - [incl_lim], 12) ") + w);
        // Overrides the split when fact_overlim is set and lim is below placed. Lim 6 with placed
        // 10 gives 6 within and 4 above, replacing the 8 and 2 of the previous step.
        db->Exec(QStringLiteral("update [garbage] set [incl_lim] = Round([lim], 12), [incl_overlim] = Round([placed] - "
                                "[lim], 12) ")
                 + w + QStringLiteral(" and [fact_overlim] > 0 and [lim] < [placed]"));
        // The payment within the limit charges only the part of incl_lim above mass, and is 0 when
        // incl_lim is below mass. With 6 within and mass 7, it is 0.
        db->Exec(QStringLiteral("update [garbage] set [total_lim] = round(iif([incl_lim] < [mass], 0,  ([incl_lim] - "
                                "[mass]) * [norm_pay] * [factor_place] * [factor_ecol] * [addit_factor2] * "
                                "[factor_infl]  ) + 0.000001, 2), [total_over_lim] = round([incl_overlim] * [norm_pay] "
                                "* [factor_norm_pay] * [factor_ecol] * [addit_factor2] * [factor_infl] + 0.000001, 2) ")
                 + w);
        // Here the object filter is filled in by the second arg, not appended as a prefixed
        // string.
        for (const char* column : {"total_lim", "total_over_lim"})
            db->Exec(QStringLiteral("update [garbage] set [%1] = 0 where [%1] < 0 and [id_obj] = %2")
                         .arg(QLatin1String(column))
                         .arg(idObj));
        // total sums the two parts after they have been clamped.
        db->Exec(QStringLiteral("update [garbage] set [total] = round([total_lim] + [total_over_lim] + 0.000001, 2) ")
                 + w);
    }

    // rows.value(0) gives an empty QVariant when nothing matches, so Row returns an empty list
    // instead of failing.
    QVariantList Row(const QString& sql) { return db->Query(sql).rows.value(0).toList(); }
};

} // namespace

TEST_F(JetRecountTest, AirRowSplitsIntoPermittedTemporaryAndAboveLimit)
{
    db->Exec(
        QStringLiteral("insert into [atmosphere] ([id_obj], [fact_emmision], [ust_pdv], [ust_vsv], [norm_pay_pdv], "
                       "[norm_pay_vsv], [factor_norm]) values (1, 10, 4, 3, 1.5, 2.5, 5)"));
    // Same inputs under another section: must stay untouched.
    db->Exec(QStringLiteral(
        "insert into [atmosphere] ([id_obj], [fact_emmision], [ust_pdv], [ust_vsv]) values (2, 10, 4, 3)"));
    // Only object 1 is recounted, so the second row keeps a null incl_pdv.
    RecountAtmosphere(1);
    // pay_pdv is 4 * 1.5 = 6 and pay_vsv is 3 * 2.5 = 7.5. With pay_slv at 37.5, the total is 51.
    EXPECT_EQ(Row(QStringLiteral("select [incl_pdv], [incl_vsv], [incl_slv], [pay_pdv], [pay_vsv], [pay_slv], [total] "
                                 "from [atmosphere] where [id_obj] = 1")),
              QVariantList({4.0, 3.0, 3.0, 6.0, 7.5, 37.5, 51.0}));
    EXPECT_TRUE(Scalar(QStringLiteral("select [incl_pdv] from [atmosphere] where [id_obj] = 2")).isNull());
}

TEST_F(JetRecountTest, FifteenDigitRoundTripRemovesBinaryNoise)
{
    // 0.3 - 0.1 is 0.19999999999999998 in binary; through CStr it is 0.2.
    db->Exec(QStringLiteral("insert into [atmosphere] ([id_obj], [fact_emmision], [ust_pdv], [ust_vsv]) "
                            "values (1, 0.3, 0.1, 0.2)"));
    // For incl_vsv, 0.3 - 0.1 falls just under the 0.2 band and Round to 12 places stores it as
    // 0.2. For incl_slv, 0.3 - 0.1 - 0.2 is not above zero, so it is 0.
    RecountAtmosphere(1);
    EXPECT_EQ(Row(QStringLiteral("select [incl_pdv], [incl_vsv], [incl_slv] from [atmosphere]")),
              QVariantList({0.1, 0.2, 0.0}));
}

TEST_F(JetRecountTest, ExactHalfKopeckRoundsUp)
{
    // 1 * 0.125 = 0.125 exactly: half to even would give 0.12.
    db->Exec(QStringLiteral("insert into [atmosphere] ([id_obj], [fact_emmision], [ust_pdv], [norm_pay_pdv]) "
                            "values (1, 1, 10, 0.125)"));
    // 2.345 has no exact binary form. The added 0.000001 lifts it past the half, so it rounds to
    // 2.35.
    db->Exec(QStringLiteral("insert into [atmosphere] ([id_obj], [fact_emmision], [ust_pdv], [norm_pay_pdv]) "
                            "values (1, 1, 10, 2.345)"));
    RecountAtmosphere(1);
    EXPECT_EQ(Column(QStringLiteral("select [pay_pdv] from [atmosphere] order by [id]")), QVariantList({0.13, 2.35}));
}

TEST_F(JetRecountTest, WasteRowsSplitAtTheLimit)
{
    db->Exec(QStringLiteral("insert into [garbage] ([id_obj], [traff_formed], [lim], [fact_overlim], [norm_pay]) "
                            "values (1, 10, 6, 0, 1)"));
    db->Exec(QStringLiteral("insert into [garbage] ([id_obj], [traff_formed], [traff_import], [traff_used], [lim], "
                            "[fact_overlim], [norm_pay]) values (1, 9, 3, 2, 12, 2, 1)"));
    db->Exec(QStringLiteral("insert into [garbage] ([id_obj], [traff_formed], [lim], [fact_overlim], [norm_pay], "
                            "[mass]) values (1, 10, 6, 2, 1, 7)"));
    // Row 0: placed 10, lim 6, no fact_overlim, so 6 within and 4 above. Row 1: placed 9 + 3 - 2 =
    // 10, fact_overlim 2, lim 12 is not below placed, so 8 and 2.
    RecountWaste(1);
    const JetResult result = db->Query(
        QStringLiteral("select [placed], [incl_lim], [incl_overlim], [total_lim], [total_over_lim], [total] "
                       "from [garbage] order by [id]"));
    ASSERT_EQ(result.rows.size(), 3);
    EXPECT_EQ(result.rows[0].toList(), QVariantList({10.0, 6.0, 4.0, 6.0, 4.0, 10.0}));
    EXPECT_EQ(result.rows[1].toList(), QVariantList({10.0, 8.0, 2.0, 8.0, 2.0, 10.0}));
    // fact_overlim > 0 and lim < placed: the limit within, the rest above;
    // the payment within the limit only on what exceeds the mass.
    EXPECT_EQ(result.rows[2].toList(), QVariantList({10.0, 6.0, 4.0, 0.0, 4.0, 4.0}));
}

TEST_F(JetRecountTest, SectionTotalsReadNullSumsOfEmptySections)
{
    // A sum over no rows still returns one row, holding nulls. ColumnIndex then finds the alias
    // "vsv" regardless of case.
    const JetResult result = db->Query(QStringLiteral(
        "select sum([pay_pdv]) as pdv, sum([pay_vsv]) as vsv, sum([pay_slv]) as slv from [atmosphere] where [id_obj] = 5"));
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_TRUE(result.rows[0][0].isNull());
    EXPECT_EQ(result.ColumnIndex(QStringLiteral("VSV")), 1);
}
