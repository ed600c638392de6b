#pragma once

#include <QString>
#include <QVector>

// The lists of the organisation manager and of the period choices: the
// organisations, an organisation's years and a year's quarters, each entry
// with its key and the text shown for it.
class TcOrganisationReads
{
public:
    struct Entry
    {
        int id = 0;
        QString text;

        bool operator==(const Entry&) const = default;
    };
    enum class Order { Ascending, Descending };

    // Every organisation by its key, with its name.
    static QVector<Entry> List();
    // The organisation's name; empty when there is none of the key.
    static QString Name(int orgId);
    // The organisation's years by year number, each with its number.
    static QVector<Entry> Years(int orgId, Order order);
    // The year's quarters by their text, each with it.
    static QVector<Entry> Quarters(int yearId, Order order);
};
