#include "reports/EveryFormatQuarter.h"
#include "storage/TcDbHelper.h"

namespace {

class ExportInputTest : public EveryFormatQuarter
{
};

// A value that is no amount (a text such as a typed "nan", an infinite or
// huge number, a tiny one that has lost its digits, a payment the program
// cannot carry to the kopeck, a negative mass, discharge, waste or fuel
// amount) stops every export with the recount's message naming the table,
// the row and the column, and leaves the previous reports as they were.
TEST_F(ExportInputTest, ValueThatIsNoAmountStopsEveryFormat)
{
    const struct
    {
        const char* table;
        const char* column;
        const char* value;
        const char* says;
    } cases[] = {
        {"atmosphere", "fact_emmision", "\"nan\"", "не является числом"},
        {"atmosphere", "fact_emmision", "1E+308", "не меньше 10^12"},
        {"water", "fact_dump", "9.99988867182683E-321", "не является числом"},
        {"atmosphere", "pay_pdv", "1E+12", "до копейки"},
        {"garbage", "total_lim", "-2E+12", "до копейки"},
        {"object", "privelege_mp", "1E+13", "до копейки"},
        {"atmosphere", "fact_emmision", "-1", "меньше нуля"},
        {"water", "fact_dump", "-0.5", "меньше нуля"},
        {"transport", "fuel_fact", "-2", "меньше нуля"},
        {"garbage", "traff_formed", "-1", "меньше нуля"},
    };
    const int quarter = CorrectionQuarter();
    const QString folder = TXMLExport::QuarterFolder(2016, 3);
    for (const auto& f : Formats()) {
        const auto previous = f.make(quarter);
        previous->Perform();
        ASSERT_EQ(previous->LastError(), QString()) << f.format;
    }
    const QMap<QString, QByteArray> before = Snapshot(folder);
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString key = table == QLatin1String("object") ? QStringLiteral("id_object") : QStringLiteral("id");
        const int row = TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                                  QStringLiteral("select min([%1]) as id from [%2]").arg(key, table));
        const QString column = QString::fromLatin1(c.column);
        const QString restore =
            TcDbHelper::Query(QStringLiteral("select [%1] from [%2] where [%3] = %4").arg(column, table, key).arg(row))
                ->FieldByName(column)
                .toString();
        const QString where = QStringLiteral(" where [%1] = %2").arg(key).arg(row);
        TcDbHelper::Exec(QStringLiteral("update [%1] set [%2] = %3").arg(table, column, QString::fromLatin1(c.value))
                         + where);
        for (const auto& f : Formats()) {
            SCOPED_TRACE(std::string(f.format) + ": " + c.table + "." + c.column + " = " + c.value);
            const auto exporter = f.make(quarter);
            exporter->Perform();
            const QString message = exporter->LastError();
            for (const QString& part : {table, column, QString::number(row), QString::fromUtf8(c.says)})
                EXPECT_TRUE(message.contains(part)) << message.toStdString();
            EXPECT_EQ(Snapshot(folder), before);
        }
        TcDbHelper::Exec(QStringLiteral("update [%1] set [%2] = %3")
                             .arg(table, column, restore.isEmpty() ? QStringLiteral("NULL") : restore)
                         + where);
    }
}

} // namespace
