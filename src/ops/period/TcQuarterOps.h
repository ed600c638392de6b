#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What the quarter commands change: creating and removing a quarter of a
// year, saving its report header and recounting the totals of its OKTMO
// sections. Each call is one transaction; a failing statement leaves the
// data as it was and its error reaches the caller unchanged.
class TcQuarterOps
{
public:
    // The report header of a quarter as the user enters it. An absent
    // number or an invalid date is stored as NULL.
    struct Header
    {
        std::optional<int> pages;
        QString director;
        QDate directorDate;
        bool corrective = false;
        // Written only for a corrective report: a primary one keeps the
        // stored number.
        std::optional<int> correctionNumber;
        // A foreign natural person has no accountant: without one the stored
        // accountant and date stay.
        bool withBooker = true;
        QString booker;
        QDate bookerDate;
    };

    // Inserts the quarter (1..4) under the year; returns its [id_quarter].
    static int Create(int yearId, int quarter);
    // Removes the quarter with everything below it.
    static void Remove(int quarterId);
    static void SaveHeader(int quarterId, const Header& header);
    // The stored totals of every OKTMO section of the quarter, from its rows.
    static void RecountSections(int quarterId);

private:
    static QString DateText(const QDate& date);
    static QString NumberText(const std::optional<int>& number);
};
