#pragma once

#include <QString>

class DataSet;
class TPollutantRowModel;

// What the user changes in the view of an air site or a water outlet, each
// action one transaction on the data database; the view reads its rows again
// afterwards, after a failure too (see TcRowOps). The row model works on the
// view's data set, so the rows it adds and changes are stored through it.
class TcSiteOps
{
public:
    // What the site's name and address edit came to.
    enum class TRename { Saved, EmptyName, NameTaken };

    static void AddSubstance(TPollutantRowModel& model, int substanceId);
    static void ChangeSubstance(TPollutantRowModel& model, int substanceId);
    // Sets the typed amounts, their split and the payments of every row of
    // the site to 0.
    static void ZeroValues(int promId);
    static void RemoveAllSubstances(int promId);
    // Replaces the site's rows with one row per substance of its permits
    // (TcPermitRowFill; the caller has checked and asked first): the rows
    // removed and those added are stored together, or the rows stay as they
    // were.
    static void FillFromPermits(TPollutantRowModel& model, DataSet& rows);
    // The site with its rows (TcRemove).
    static void RemoveSite(int promId);
    // Stores the name and address of the site for its period when the
    // trimmed name is not empty and no other site of its NV section has it;
    // the fixed site stays as it is.
    static TRename Rename(int promId, const QString& name, const QString& address);
};
