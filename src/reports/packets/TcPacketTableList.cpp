#include "reports/packets/TcPacketTableList.h"

#include "base/TcVersion.h"

namespace {
// Key fields of the tables the portal updates; there is no 14 and no 15.
const char* const kUpdates[] = {
    "UPDATE1=1,KODP",
    "UPDATE2=1,KODP,NGDU",
    "UPDATE3=1,KOD",
    "UPDATE4=1,KODP,ID",
    "UPDATE5=1,KODP,ID,KDZV,NUM",
    "UPDATE6=4,KODP,YEAR_,REG",
    "UPDATE7=4,KODP,YEAR_,REG",
    "UPDATE8=4,KODP,YEAR_,REG",
    "UPDATE9=4,KODP,YEAR_,REG",
    "UPDATE10=1,KODP,ID",
    "UPDATE11=2,KODP",
    "UPDATE12=2,KODP",
    "UPDATE13=2,KODP",
    "UPDATE16=1,KODP,ID",
    "UPDATE17=1,KODP,ID,YEAR_",
    "UPDATE18=1,KODP,ID,YEAR_",
    "UPDATE19=1,KODP,IDR",
    "UPDATE20=1,KODP,ID,IDR,KZW",
    "UPDATE21=1,KODP,IDR,CDATE,STATE",
    "UPDATE22=1,KODP,ID,IDR,YEAR_",
    "UPDATE23=1,KODP,YEAR_,QUART,ID,IDR,KZW,KOD",
    "UPDATE24=1,KODP,YEAR_,QUART,REG",
};

const char* const kTables[] = {
    "spisok.xml",
    "spisokkr.xml",
    "b0002.xml",
    "b0308r.xml",
    "b0308rzv.xml",
    "b0308.xml",
    "BKF.xml",
    "B0501.xml",
    "b0501n.xml",
    "klotx.xml",
    "waste_pmain.xml",
    "waste_pay.xml",
    "waste_payment.xml",
    "waste_fact.xml",
    "waste_pay_for_lim.xml",
    "Water_obj.xml",
    "Water_obj_Char.xml",
    "Water_obj_info.xml",
    "water_permit_list.xml",
    "Water_Permit_Stan.xml",
    "Water_Permit_Stat.xml",
    "Water_Permit_WObj_CHAR.xml",
    "plata_water_data.xml",
    "plata_water_sum.xml",
};
}

QStringList TcPacketTableList::Lines(const QString& inn, const QString& orgName, int year)
{
    // A line break in the name would start a line of the descriptor.
    QString name = orgName;
    name.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    name.replace(QLatin1Char('\r'), QLatin1Char(' '));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList lines{
        QStringLiteral("Caption=") + inn + QLatin1Char(' ') + name,
        QStringLiteral("Label=0 "),
        QStringLiteral("Code=8 "),
        QStringLiteral("Program=Tundravis"),
        QStringLiteral("Version=") + TcVersion::Program(),
        // The region code of the classifier "Коды регионов" is not kept by
        // the program: the value stays empty, which the format allows.
        QStringLiteral("REG="),
        QStringLiteral("KODP=") + inn,
    };
    for (const char* update : kUpdates)
        lines << QLatin1String(update);
    lines << QStringLiteral("YEAR_=") + QString::number(year);
    int number = 0;
    for (const char* table : kTables)
        lines << QStringLiteral("Table%1=%2").arg(++number).arg(QLatin1String(table));
    lines << QStringLiteral("Tables=%1").arg(number);
    return lines;
}
