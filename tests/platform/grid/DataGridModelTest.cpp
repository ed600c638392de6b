#include "platform/grid/DataGridModel.h"

#include "platform/data/RecordMover.h"
#include "support/LocaleScope.h"
#include "support/StorageFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTableView>

namespace {
GridColumn Column(const QString& field)
{
    GridColumn column;
    column.field = field;
    column.title = field + QStringLiteral("|1");
    column.readOnly = false;
    return column;
}

// A table of five rows in the order of an ordering field, two sites among
// them, shown by a model that Qt's model tester watches from the start (any
// broken rule of QAbstractItemModel aborts the test) and by a view, which
// asks for rows and cells as a user's screen does.
class WatchedModel : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        TcDbHelper::Exec(QStringLiteral("CREATE TABLE [entry] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                        "[name] TEXT(50), [site] INTEGER, [ordering] LONG)"));
        const struct
        {
            const char* name;
            int site;
        } rows[] = {{"a1", 10}, {"a2", 10}, {"b1", 20}, {"b2", 20}, {"a3", 10}};
        int ordering = 0;
        for (const auto& row : rows)
            TcDbHelper::Exec(QStringLiteral("insert into [entry] ([name], [site], [ordering]) values (\"%1\", %2, %3)")
                                 .arg(QString::fromLatin1(row.name))
                                 .arg(row.site)
                                 .arg(++ordering));
        ds.SetCommandText(QStringLiteral("select [id], [name], [site], [ordering] from [entry] order by [ordering]"));
        ds.SetTable(QStringLiteral("entry"), QStringLiteral("id"));
        ds.SetSortField(QStringLiteral("ordering"));
        model.SetColumns({Column(QStringLiteral("name")), Column(QStringLiteral("site"))});
        model.SetGrouping(QStringLiteral("site"),
                          [](const QVariant& value) { return QStringLiteral("Площадка ") + value.toString(); });
        model.SetDataSet(&ds);
        view.setModel(&model);
        ds.Open();
    }

    void TearDown() override
    {
        ds.Close();
        StorageFixture::TearDown();
    }

    // The names the model shows, group rows in brackets.
    QStringList Shown() const
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.index(row, 0).data().toString();
            names << (model.IsGroupRow(row) ? QLatin1Char('[') + text + QLatin1Char(']') : text);
        }
        return names;
    }

    // The names of the set's records in its order.
    QStringList Records() const
    {
        QStringList names;
        for (int row = 0; row < ds.RecordCount(); ++row)
            names << ds.Value(row, ds.FieldIndex(QStringLiteral("name"))).toString();
        return names;
    }

    void Append(const QString& name, int site, int ordering)
    {
        ds.Append();
        ds.FieldByName(QStringLiteral("name")).SetValue(name);
        ds.FieldByName(QStringLiteral("site")).SetValue(site);
        ds.FieldByName(QStringLiteral("ordering")).SetValue(ordering);
        ds.Post();
    }

    bool SetName(int row, const QString& name)
    {
        const bool taken = model.setData(model.index(row, 0), name);
        ds.Post();
        return taken;
    }

    LocaleScope locale{QLocale::c()};
    DataSet ds;
    DataGridModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTableView view;
};
}

TEST_F(WatchedModel, PlainRowsFollowEveryChangeOfTheSet)
{
    EXPECT_EQ(Shown(), (QStringList{"a1", "a2", "b1", "b2", "a3"}));

    Append(QStringLiteral("c1"), 30, 6);
    EXPECT_TRUE(SetName(1, QStringLiteral("a2*")));
    ds.SetCurrentRow(2);
    ds.Delete();
    EXPECT_EQ(Shown(), Records());
    EXPECT_EQ(Shown(), (QStringList{"a1", "a2*", "b2", "a3", "c1"}));

    // A move posts several records, each placed again by the ordering field.
    RecordMover(ds).Move(0, 3);
    EXPECT_EQ(Shown(), (QStringList{"a2*", "b2", "a3", "a1", "c1"}));
    // An appended record placed by its ordering value lands between others.
    Append(QStringLiteral("z0"), 10, 0);
    EXPECT_EQ(Shown(), Records());
    EXPECT_EQ(Shown().first(), QStringLiteral("z0"));

    ds.Refresh();
    EXPECT_EQ(Shown(), Records());
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
    ds.SetCommandText(
        QStringLiteral("select [id], [name], [ordering] from [entry] where [site] = 20 order by [ordering]"));
    ds.Open();
    EXPECT_EQ(Shown(), (QStringList{"b2"}));
    // The set has no [site] now: that column shows empty cells.
    EXPECT_EQ(model.index(0, 1).data().toString(), QString());

    model.SetColumns({Column(QStringLiteral("name"))});
    EXPECT_EQ(model.columnCount(), 1);
    model.SetDataSet(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(WatchedModel, GroupRowsFollowEveryChangeOfTheSet)
{
    model.SetGroupingEnabled(true);
    EXPECT_EQ(Shown(), (QStringList{"[Площадка 10]", "a1", "a2", "[Площадка 20]", "b1", "b2", "[Площадка 10]", "a3"}));

    // Typing into a record keeps its group; a group row takes no value.
    EXPECT_TRUE(SetName(2, QStringLiteral("a2*")));
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
    Append(QStringLiteral("b3"), 20, 6);
    ds.First();
    ds.Delete();
    RecordMover(ds).Move(3, 0);
    EXPECT_EQ(Shown(), (QStringList{"[Площадка 10]", "a3", "a2*", "[Площадка 20]", "b1", "b2", "b3"}));

    model.SetGroupingEnabled(false);
    EXPECT_EQ(Shown(), Records());
    model.SetGroupingEnabled(true);
    ds.Close();
    EXPECT_EQ(model.rowCount(), 0);
    ds.Open();
    EXPECT_EQ(model.RecordCount(), 5);
}

// While frozen the model keeps its rows whatever the set does; the thaw
// shows the set as it then is, in one reset.
TEST_F(WatchedModel, AFrozenModelCatchesUpAtTheThaw)
{
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped);
        model.SetGroupingEnabled(grouped);
        const QStringList before = Shown();
        model.Freeze();
        ds.First();
        ds.Delete();
        Append(QStringLiteral("n") + QString::number(grouped), 30, 100);
        ds.Refresh();
        RecordMover(ds).Move(0, 1);
        EXPECT_EQ(Shown().size(), before.size());
        for (int row = 0; row < model.rowCount(); ++row)
            for (const int role :
                 {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::BackgroundRole), DataGridModel::GroupRowRole})
                model.index(row, 1).data(role); // no stale record is read past the set's end
        model.Thaw();
        if (!grouped) {
            EXPECT_EQ(Shown(), Records());
        }
        EXPECT_EQ(model.RecordCount(), ds.RecordCount());
    }
}
