#pragma once

#include <QString>

class DataSet;

// The rows a view shows in a DataSet written back to their table (the air,
// water and transport rows): reading them and the changes made on the set
// itself, each change one transaction on the data database. After a failed
// change the set may show what the database no longer holds (a record left
// in its edit state, values the rollback undid): the view reads its rows
// again.
class TcRowOps
{
public:
    // Reads the rows of the statement into the set anew.
    static void Open(DataSet& rows, const QString& statement);
    // Deletes the current record.
    static void RemoveCurrent(DataSet& rows);
    // Moves a record to another place by exchanging ordering values
    // (RecordMover): every changed record is stored, or none.
    static void Move(DataSet& rows, int from, int to);
};
