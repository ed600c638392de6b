#pragma once

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridModel.h"
#include "storage/TcLocalConfig.h"
#include "support/PickerDriver.h"
#include "upgrade/TcUpdateMarkers.h"
#include "views/ViewFixture.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>

// A quarter of 2014 in the data database over the generated reference
// database (which holds the territory and waste catalogues), with helpers
// for the sections, fixed sites and waste rows the repairs list, and for
// driving the windows.
class RepairWizardFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        quarter = AddQuarter(AddYear(AddOrg(), 2014));
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        ViewFixture::TearDown();
    }

    // A section of the quarter with an OKATO code and the OKTMO code given
    // (null when empty).
    Node Section(const QString& okato, const QString& oktmo = QString()) const
    {
        const Node section = AddSection(quarter);
        TcDbHelper::Exec("update [object] set [okato] = \"" + okato
                         + "\", [oktmo] = " + (oktmo.isEmpty() ? QStringLiteral("NULL") : '"' + oktmo + '"')
                         + " where [id_object] = " + Num(section.object));
        return section;
    }

    static QStringList Column(const QDialog& dialog, const QString& field)
    {
        DataSet* rows = Child<DataGrid>(dialog, "grdCodes")->dataSet();
        QStringList texts;
        for (int row = 0; row < rows->RecordCount(); ++row)
            texts << rows->Value(row, rows->FieldIndex(field)).toString();
        return texts;
    }

    // The button of the row's cell in the column, as the user presses it.
    static void PressChoice(const QDialog& dialog, int row, const QString& field)
    {
        auto* grid = Child<DataGrid>(dialog, "grdCodes");
        QTableView* table = grid->view();
        const QRect cell = table->visualRect(grid->model()->index(row, grid->model()->ColumnOf(field)));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, DataGridDelegate::ButtonRect(cell).center());
    }

    static void Press(const QDialog& dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }

    static QString Text(const QString& sql, const QString& field = QStringLiteral("v"))
    {
        return TcDbHelper::ScalarString(field, sql);
    }

    Node quarter;
};
