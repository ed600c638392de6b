#pragma once

#include <QList>
#include <QString>

// The classifier lists the coefficient dialog chooses from (reference
// database) and the coefficients each choice stands for.
class TcFactorsReads
{
public:
    // A row of a list: its [id] and its text.
    struct TItem
    {
        int id = 0;
        QString text;
    };

    // The ecological regions in the classifier's order.
    static QList<TItem> Regions();
    // The water subjects by name.
    static QList<TItem> Subjects();
    // The rivers of a subject by name.
    static QList<TItem> Rivers(int subjectId);

    // The region's coefficients for air and for the ground as the classifier
    // stores them; empty for an unknown region.
    struct TRegionFactors
    {
        QString air;
        QString ground;
    };
    static TRegionFactors RegionFactors(const QString& area);
    // The coefficient of a river row.
    static double WaterCoef(int riverId);

private:
    static QList<TItem> Items(const QString& sql, const QString& textField);
};
