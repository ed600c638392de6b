#pragma once

#include <QList>
#include <QString>

class DataSet;

// What the year and quarter views read: the quarters a year has, a
// quarter's report header as stored, and its OKTMO sections for the grid.
class TcQuarterReads
{
public:
    // The report header as the stored texts; a NULL reads as empty.
    struct Card
    {
        QString pages;
        QString director;
        QString directorDate;
        QString booker;
        QString bookerDate;
        bool corrective = false;
        QString correctionNumber;
        int orgId = 0;
    };

    // The numbers (1..4) of the quarters the year has, ascending.
    static QList<int> Quarters(int yearId);
    // A quarter that does not exist reads as empty texts and zeros.
    static Card Header(int quarterId);

    // Opens the data set on the sections' codes and amounts: every section of
    // the data database, or those of one quarter ascending by OKTMO code.
    static void OpenAllSections(DataSet& sections);
    static void OpenSections(DataSet& sections, int quarterId);

private:
    static QString SectionsSelect();
};
