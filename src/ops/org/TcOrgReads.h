#pragma once

#include <QList>
#include <QString>

// What the organisation dialogs read: the territorial bodies of the
// reference database and whether a name is taken.
class TcOrgReads
{
public:
    // A territorial body of Rosprirodnadzor, a row of the reference's [rpn].
    struct Agency
    {
        int id = 0;
        QString shortName;
        QString fullName;
    };
    enum class AgencyOrder { FullName, ShortName };

    // Every body, in ascending order of the name chosen.
    static QList<Agency> Agencies(AgencyOrder order);
    // The [id] of the first body whose full name ends with the text; 0 when
    // none does.
    static int AgencyEndingWith(const QString& nameEnd);

    // An organisation of the data database has exactly this name.
    static bool NameExists(const QString& name);
};
