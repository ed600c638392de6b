#pragma once

#include "catalog/CatalogFixture.h"
#include "catalog/TFrmNormsReference.h"
#include "platform/grid/FilterBar.h"
#include "storage/TcDbHelper.h"
#include "storage/TcWindowGeometry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>

// The payment norms references over the generated reference database,
// driven by the names of their controls: the filter box of a column is
// "edtFilter_" followed by the column's field.
class NormsFixture : public CatalogFixture
{
protected:
    template <typename Dialog>
    static std::unique_ptr<Dialog> Open(int substanceId = -1)
    {
        auto dialog = std::make_unique<Dialog>(nullptr, substanceId);
        dialog->show();
        return dialog;
    }

    static DataGrid& Grid(const QDialog& dialog) { return *Child<DataGrid>(dialog, "normsGrid"); }
    static FilterBar& Filters(const QDialog& dialog) { return *Child<FilterBar>(dialog, "filterBar"); }

    static QLineEdit* Box(const QDialog& dialog, const QString& field)
    {
        return Child<QLineEdit>(dialog, (QStringLiteral("edtFilter_") + field).toUtf8().constData());
    }

    static void Filter(const QDialog& dialog, const QString& field, const QString& text)
    {
        Type(Box(dialog, field), text);
    }

    // The texts the list shows in the column of the field.
    static QStringList ShownField(const QDialog& dialog, const QString& field)
    {
        const DataGrid& grid = Grid(dialog);
        int column = 0;
        while (column < grid.columns().size() && grid.columns()[column].field != field)
            ++column;
        return Shown(grid, column);
    }

    static int CurrentId(const QDialog& dialog)
    {
        DataSet* list = Grid(dialog).dataSet();
        return list->IsEmpty() ? -1 : list->FieldByName(QStringLiteral("id")).AsInteger();
    }

    // A double-click on the row shown at the position.
    static void DoubleClickRow(const QDialog& dialog, int row)
    {
        QTableView* view = Grid(dialog).view();
        const QRect rect = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static void Select(const QDialog& dialog) { Child<QPushButton>(dialog, "btnSelect")->click(); }
};
