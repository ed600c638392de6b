#pragma once

#include <QStringList>

class DataGrid;
class QWidget;

// A data-entry grid stores no negative amount: the view sets it to 0 before
// the row is stored and tells the user so in the status line, naming the
// columns, instead of changing the typed value unseen.
class TcClearedNegatives
{
public:
    static QString Text(const QStringList& captions);
    // Tells the main window of the view, when any field was cleared.
    static void Report(const QWidget* view, const DataGrid& grid, const QStringList& fields);
};
