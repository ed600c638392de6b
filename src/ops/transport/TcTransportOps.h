#pragma once

#include <QString>

class DataSet;
class TTransportModel;

// What the user changes in the view of a transport NV section, each action
// one transaction on the data database; the view reads its rows again
// afterwards, after a failure too (see TcRowOps). The row model works on
// the view's data set, so the rows it adds and changes are stored through it.
class TcTransportOps
{
public:
    static void AddSubstance(TTransportModel& model, int substanceId);
    static void ChangeSubstance(TTransportModel& model, int substanceId);
    // Stores the fuel used on the current row (the row model recomputes it
    // before it is stored).
    static void SetFuelUsed(DataSet& rows, double tonnes);
    // Sets the fuel used and the payment of every row of the section to 0.
    static void ZeroValues(int nvId);
    static void RemoveAllSubstances(int nvId);
};
