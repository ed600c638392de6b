#pragma once

#include "base/TcSqlLiteral.h"
#include "catalog/CatalogFixture.h"
#include "catalog/TFrmWasteData.h"
#include "platform/grid/FilterBar.h"
#include "storage/TcDbHelper.h"
#include "support/PickerDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

// The waste catalogue over the generated reference database: its pages,
// filter boxes and buttons driven by their names, and custom wastes and the
// rows that use them in the data database.
class WasteCatalogFixture : public CatalogFixture
{
protected:
    static DataGrid& FkkoGrid(const QWidget& dialog) { return *Child<DataGrid>(dialog, "fkkoGrid"); }
    static DataGrid& CustomGrid(const QWidget& dialog) { return *Child<DataGrid>(dialog, "customGrid"); }

    static void Filter(const QWidget& dialog, const QString& field, const QString& text)
    {
        WidgetDriver::Type(Child<QLineEdit>(dialog, ("edtFilter_" + field).toUtf8().constData()), text);
    }
    static void Press(const QWidget& dialog, const char* button) { Child<QPushButton>(dialog, button)->click(); }
    static void ShowCustomPage(const QWidget& dialog)
    {
        QTabWidget* pages = Child<QTabWidget>(dialog, "pageControl");
        pages->setCurrentWidget(Child<QWidget>(dialog, "tabCustom"));
    }

    // Chooses the code in the next catalogue picker; `seen` tells it opened.
    static void PickCode(const QString& code, bool* seen = nullptr)
    {
        PickerDriver::WhenPicker<TFrmWasteData>([code, seen](TFrmWasteData* picker) {
            if (seen)
                *seen = true;
            Filter(*picker, "fkko", code);
            Press(*picker, "btnSelect");
        });
    }

    static int AddCustom(const QString& name, const QString& fkko, int classDanger)
    {
        return Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
                      {TcSqlLiteral::Text(fkko), TcSqlLiteral::Text(name), Num(classDanger)});
    }
    // A waste row or a limit row of the custom waste; returns its id.
    static int UseInRows(int customId, const QString& name)
    {
        const Node site = AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg()))), 4));
        return AddRow("garbage", site, {"name", "is_custom", "id_custom_fkko"},
                      {TcSqlLiteral::Text(name), "-1", Num(customId)});
    }
    static int UseInLimits(int customId, const QString& name)
    {
        return Insert("waste_cert", "id", {"id_cert", "limit", "name", "is_custom", "id_custom_fkko"},
                      {"1", "1", TcSqlLiteral::Text(name), "-1", Num(customId)});
    }
    static int Count(const QString& table, const QString& condition) { return TcDbHelper::Count(table, condition); }
};
