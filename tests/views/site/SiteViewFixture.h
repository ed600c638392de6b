/*
 * A test fixture template for site views. SetUp builds an organisation, the year 2026, its first
 * quarter, a section, an NV of the kind the derived test gives and a site in it. Open builds the
 * Panel, calls Initialize, then Update with the site's id, and shows and activates it. Helpers
 * drive the grid with real key and mouse events and read results straight from the database by row
 * id or by the site's id_prom. Panel must offer Initialize, Update, Grid and Rows, and TearDown
 * destroys it before the base fixture's own TearDown runs.
 */
#pragma once

#include "base/TcSqlLiteral.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"
#include "storage/TcLocalConfig.h"
#include "views/ViewFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <memory>

// A site of the given NV kind in the first quarter of 2026 shown in its
// view, the view a window of its own; the grid is typed into as a user does.
// Row dragging is explained already unless a test says otherwise.
template <typename Panel>
class SiteViewFixture : public ViewFixture
{
protected:
    explicit SiteViewFixture(int kind) : m_kind(kind) {}

    void SetUp() override
    {
        ViewFixture::SetUp();
        Node owner = AddOrg();
        owner = AddQuarter(AddYear(owner, 2026));
        site = AddSite(AddNv(AddSection(owner), m_kind));
        // Keeps the row-moving explanation window from appearing in tests that drag rows; a test
        // that wants the window sets the value back to 0.
        TcLocalConfig::SetVal(QStringLiteral("grids_record_moving_silent"), QStringLiteral("1"));
    }

    void TearDown() override
    {
        // The view is destroyed before the base fixture tears down the state it was built on.
        panel.reset();
        ViewFixture::TearDown();
    }

    // The view built and showing the site, active.
    void Open()
    {
        panel = std::make_unique<Panel>();
        panel->resize(1200, 600);
        panel->Initialize();
        panel->Update(site.prom);
        panel->show();
        Activate();
    }

    void Activate()
    {
        // Key events go to the focus widget, so the test waits until the window is really active
        // before anything is typed.
        if (!panel->isActiveWindow()) {
            panel->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        }
    }

    DataGrid* Grid() const { return panel->Grid(); }
    DataSet* Rows() const { return panel->Rows(); }
    int ColumnOf(const QString& field) const { return Grid()->model()->ColumnOf(field); }

    void GoTo(int row, const QString& field)
    {
        Activate();
        Grid()->view()->setCurrentIndex(Grid()->model()->index(row, ColumnOf(field)));
        Grid()->view()->setFocus();
    }

    // The first key opens the editor, the others go to it.
    QWidget* TypeIntoCell(const QString& text)
    {
        // The editor opened by the first key holds the focus, so it is returned for the caller to
        // finish with Tab, Return or Escape.
        QTest::keyClick(Grid()->view(), text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }

    QString Shown(int row, const QString& field) const
    {
        return Grid()->model()->index(row, ColumnOf(field)).data().toString();
    }

    void DoubleClickCell(int row, const QString& field)
    {
        QTableView* view = Grid()->view();
        // A negative row double-clicks a fixed spot near the viewport's top-left corner, which
        // hits no cell when the grid is empty.
        const QRect rect = row >= 0 ? view->visualRect(Grid()->model()->index(row, ColumnOf(field)))
                                    : QRect(QPoint(10, 10), QSize(4, 4));
        if (row >= 0)
            view->setCurrentIndex(Grid()->model()->index(row, ColumnOf(field)));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void Trigger(const char* action) const
    {
        // The template keyword is needed because panel's type depends on Panel; a failed ASSERT
        // returns from this helper without triggering anything.
        auto* item = panel->template findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }

    void Press(const char* button) const { Child<QToolButton>(*panel, button)->click(); }

    QVariant Stored(const QString& table, const QString& column, int id) const
    {
        const auto row = TcDbHelper::Query(QStringLiteral("select [") + column + QStringLiteral("] from [") + table
                                           + QStringLiteral("] where [id] = ") + Num(id));
        // An invalid QVariant marks a missing row, so callers can tell it apart from a stored
        // value.
        return row->IsEmpty() ? QVariant() : row->FieldByName(column);
    }

    int RowCount(const QString& table) const
    {
        return TcDbHelper::Count(table, QStringLiteral("where [id_prom] = ") + Num(site.prom));
    }

    // A permit valid through 2026 bound to the site with the given days in
    // its quarter, listing the (code, name) rows with yearly amounts.
    int Permit(const QString& certTable, const QList<QPair<QString, QString>>& rows, int quarterDays = 90,
               const QString& number = QStringLiteral("1-П"))
    {
        const bool air = certTable == QStringLiteral("atmosphere_cert");
        // Air permits are type 1 with pdv/vsv columns, other kinds type 3 with pds/vss, each
        // listed row holding 365 and 730 there. With the default 90 quarter days of 365, the fill
        // test expects 180 from two such permits, that is 365 × 90 / 365 each.
        const int cert = Insert("certificate", "id",
                                {"id_org", "type", "date", "number", "date_begin", "date_end", "unit_measure"},
                                {Num(site.org), Num(air ? 1 : 3), "\"2026-01-10\"", TcSqlLiteral::Text(number),
                                 "\"2026-01-01\"", "\"2026-12-31\"", "\"тонна/год\""});
        for (const auto& row : rows)
            Insert(certTable, "id", {"id_cert", "name", "code", air ? "pdv" : "pds", air ? "vsv" : "vss"},
                   {Num(cert), TcSqlLiteral::Text(row.second), row.first, "365", "730"});
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(site.prom), Num(cert), "365", Num(quarterDays), "365"});
        return cert;
    }

    Node site;
    std::unique_ptr<Panel> panel;

private:
    int m_kind;
};
