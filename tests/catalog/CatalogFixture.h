#pragma once

#include "calc/CalcFixture.h"
#include "platform/grid/DataGrid.h"
#include "support/LocaleScope.h"
#include "support/RecordedMessages.h"
#include "support/WidgetDriver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

// The generated reference database beside a data database, a Russian
// locale and recorded messages; the pickers are driven by the names of
// their controls.
class CatalogFixture : public CalcFixture, public WidgetDriver
{
protected:
    CatalogFixture() : m_locale(LocaleScope::Russian()) {}

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        CalcFixture::TearDown();
    }

    // The texts of one column of the rows the grid shows.
    static QStringList Shown(const DataGrid& grid, int column)
    {
        const QAbstractItemModel* model = grid.view()->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    static int ShownRows(const DataGrid& grid) { return grid.view()->model()->rowCount(); }

    RecordedMessages messages;

private:
    LocaleScope m_locale;
};
