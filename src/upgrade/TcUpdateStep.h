#pragma once

#include <QString>

#include <functional>

// One step of the migration chain of the data database, keyed by the setting
// "db_version": it runs only when the database is at its starting version,
// and does its work and writes the next version in one transaction, DDL
// included, so a step that fails leaves the database at its starting version
// with nothing of the step done, and the next start runs it again.
class TcUpdateStep
{
public:
    using Work = std::function<void()>;
    enum class After { Keep, Reopen };

    // The version of the data database; empty when it has no settings table
    // yet (a layout older than 3.0).
    static QString Version();

    // Runs the work and writes `to` (unless empty) when the version is
    // `from`; with Reopen the shared data connection is closed afterwards, so
    // the next use opens the file anew. Returns whether the step ran.
    static bool Perform(const QString& from, const QString& to, After after, const Work& work);
    // The same without the version check, for the step that creates the
    // settings table.
    static void Run(const QString& to, After after, const Work& work);

    static void Reopen();
};
