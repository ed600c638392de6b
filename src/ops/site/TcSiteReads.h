#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the view of an air site or a water outlet and its edit dialog read.
class TcSiteReads
{
public:
    struct TNameAddress
    {
        QString name;
        QString address;
    };
    // The site of one period as its edit dialog shows it.
    struct TSiteInfo
    {
        QString name;
        QString address;
        QString oktmo;
        QString oktmoRegion;
        QString quarter; // "1 кв"
        QString year;
        int fixedId = -1; // -1 when the site is bound to no fixed site
        QString fixedName;
    };

    static TNameAddress NameAddress(int promId);
    static TSiteInfo Info(int promId);
    // The name and address of the fixed site the site is bound to; none when
    // it is bound to none.
    static std::optional<TNameAddress> FixedNameAddress(int promId);
    // The values the associated gas coefficient may take, as the reference
    // lists them, shown in the user's number format.
    static QStringList GasFactors();
};
