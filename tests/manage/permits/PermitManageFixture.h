#pragma once

#include "base/TcFieldValue.h"
#include "base/TcSqlLiteral.h"
#include "manage/ManageFixture.h"
#include "manage/permits/TcWasteChoice.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"
#include "support/PickerDriver.h"

#include <QDate>
#include <QTableView>

// Sites of the first quarter of 2016 (a leap year: 366 days, 91 in the
// quarter), permits of the organisation and their rows; cells of a grid
// typed into as a user does.
class PermitManageFixture : public ManageFixture, public PickerDriver
{
protected:
    using WidgetDriver::Child;
    using WidgetDriver::Type;

    void TearDown() override
    {
        TcWasteChoice::SetPicker({});
        ManageFixture::TearDown();
    }

    // A site of a new NV section of the kind in the first quarter.
    Node KindSite(int kind) const { return AddSite(Nv(first, "71701000", kind)); }

    int Permit(const QDate& begin, const QDate& end, int type, const QString& number = "1-П") const
    {
        return Insert("certificate", "id",
                      {"id_org", "type", "date", "number", "date_begin", "date_end", "unit_measure"},
                      {Num(org.org), Num(type), TcSqlLiteral::Date(begin), TcSqlLiteral::Text(number),
                       TcSqlLiteral::Date(begin), TcSqlLiteral::Date(end), "\"тонна/год\""});
    }
    int YearPermit(int type, const QString& number = "1-П") const
    {
        return Permit(QDate(2016, 1, 1), QDate(2016, 12, 31), type, number);
    }

    static int WaterCert(int certId, const QString& name, double pds, double vss)
    {
        return Insert("water_cert", "id", {"id_cert", "name", "code", "pds", "vss"},
                      {Num(certId), TcSqlLiteral::Text(name), "1", TcSqlLiteral::Float(pds), TcSqlLiteral::Float(vss)});
    }

    static int Mappings(int promId) { return TcDbHelper::Count("cert_mappings", "where [id_prom] = " + Num(promId)); }
    static int MappingDays(int certId, int promId, const char* column)
    {
        return TcDbHelper::ScalarInteger(QString::fromLatin1(column),
                                         "select [" + QString::fromLatin1(column)
                                             + "] from [cert_mappings] where [id_cert] = " + Num(certId)
                                             + " and [id_prom] = " + Num(promId));
    }

    // A substance of the reference table: id, name and code, the n-th by id.
    struct Substance
    {
        int id = 0;
        QString name;
        int code = 0;
    };
    static Substance Reference(const QString& table, int n)
    {
        const auto row = TcDbHelper::SprQuery("select [id], [name], [code1] from [" + table + "] order by [id]");
        for (int i = 0; i < n; ++i)
            row->Next();
        return {row->FieldByName("id").toInt(), row->FieldByName("name").toString(), row->FieldByName("code1").toInt()};
    }

    static void Activate(QWidget* window)
    {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Opens the cell's editor with F2, replaces its text and presses Enter.
    static void EditCell(DataGrid* grid, int row, const QString& field, const QString& text)
    {
        Activate(grid->window());
        grid->view()->setCurrentIndex(grid->model()->index(row, grid->model()->ColumnOf(field)));
        grid->view()->setFocus();
        QTest::keyClick(grid->view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << field.toStdString();
        editor->selectAll();
        editor->del();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Picks the reference row of a norms reference once it is modal.
    template <typename Reference>
    static void ChooseSubstance(int id)
    {
        WhenPicker<Reference>([id](Reference* picker) {
            EXPECT_TRUE(picker->Locate(id));
            Child<QPushButton>(*picker, "btnSelect")->click();
        });
    }

    // Picks the reference row and then cancels the selection offered again.
    template <typename Reference>
    static void ChooseSubstanceThenCancel(int id)
    {
        WhenPicker<Reference>([id](Reference* picker) {
            EXPECT_TRUE(picker->Locate(id));
            WhenPicker<Reference>([](Reference* again) { Child<QPushButton>(*again, "btnCancel")->click(); });
            Child<QPushButton>(*picker, "btnSelect")->click();
        });
    }

    // The permit's fields as the user reads them: dates in the short format.
    static QString CertText(int certId, const QStringList& columns)
    {
        const auto row = TcDbHelper::Query("select [" + columns.join("], [")
                                           + "] from [certificate] where [id] = " + Num(certId));
        QStringList texts;
        for (const QString& column : columns)
            texts << TcFieldValue::AsString(row->FieldByName(column));
        return texts.join('|');
    }
};
