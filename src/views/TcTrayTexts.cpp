/*
 * Builds the tray texts for one row: the report period, the OKTMO line and the region, all from
 * the place TcTrayReads finds for it.
 */
#include "views/TcTrayTexts.h"

#include "ops/tray/TcTrayReads.h"

QString TcTrayTexts::Period(const QString& quarter, const QString& year)
{
    // Only the first character of the quarter is kept, so a quarter text starting with "3" gives
    // "Отчет за 3 кв. " + year + " г.".
    return QStringLiteral("Отчет за ") + quarter.left(1) + QStringLiteral(" кв. ") + year + QStringLiteral(" г.");
}

TcTrayTexts TcTrayTexts::OfRow(const QString& table, const QString& key, int id)
{
    TcTrayTexts texts;
    const std::optional<TcTrayReads::TPlace> place = TcTrayReads::Place(table, key, id);
    // When no place is found every text stays empty.
    if (!place)
        return texts;
    texts.period = Period(place->quarter, place->year);
    texts.oktmo = QStringLiteral("ОКТМО: ") + place->oktmo;
    texts.region = place->region;
    return texts;
}
