#pragma once

#include "calc/WasteFixture.h"
#include "support/WidgetDriver.h"

#include <QApplication>

// Waste objects over the calculation's fixture (2018, Russian number format,
// recorded messages), with windows driven by the names of their controls.
class WasteViewFixture : public WasteFixture, public WidgetDriver
{
protected:
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        WasteFixture::TearDown();
    }

    // Four quarterly sites of one fixed object, each with 4 t of the waste
    // placed under a limit of 10; the earlier quarters store right totals
    // unless told otherwise. Returns the sites in quarter order.
    QList<Node> FourQuarters(int fixed, int skipQuarter = 0)
    {
        const double factLim[] = {4, 8, 10, 10};
        const double factOverlim[] = {0, 0, 2, 6};
        QList<Node> sites;
        for (int q = 1; q <= 4; ++q) {
            if (q == skipQuarter)
                continue;
            const Node site = QuarterSite(q, fixed);
            const bool current = q == 4;
            rows << AddWaste(site, kName(), kCode(), 4, 10, current ? 0 : factLim[q - 1],
                             current ? 0 : factOverlim[q - 1]);
            sites << site;
        }
        return sites;
    }

    static QString kCode() { return QStringLiteral("11251001333"); }
    static QString kName() { return QStringLiteral("Навоз свиней свежий"); }

    QList<int> rows;
};
