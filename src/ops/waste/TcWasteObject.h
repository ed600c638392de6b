#pragma once

#include <QString>

// What the calculation of a waste object for one quarter ([prom]) says of
// the object, and what a fixed object ([prom_s]) offers to copy: the texts
// and the characteristics that choose the coefficient of its place.
struct TcWasteObject
{
    QString name;
    QString address;
    QString regnv;
    bool promZona = false;
    bool specPolygon = false;
    double factorPlace = 1.0;
};
