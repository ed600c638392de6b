#pragma once

#include <QString>
#include <QStringList>

class TCliArguments;

// The database options that commands share: "--dir DIR" points the shared
// connections at DIR instead of the executable's folder (an installed
// program's: the user's data folder and the installation's reference).
class TCliDatabaseOptions
{
public:
    static QStringList ValueOptions() { return {QStringLiteral("--dir")}; }
    static void Apply(const TCliArguments& args);

    // Raise TcError when the database file is missing from the folder (no
    // database is created by opening it), or when the data file's version
    // forbids opening it (TcUpdater::DataVersionProblem); RequireData also
    // when the data file does not hold the data layout (empty, or some other
    // file).
    static void RequireData();
    static void RequireDataFile();
    static void RequireReference();

private:
    static void Require(const QString& folder, const QString& fileName, const QString& what);
};
