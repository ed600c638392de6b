#pragma once

#include <QString>
#include <QStringList>

class TCliArguments;

// The database options that commands share: "--dir DIR" points the shared
// connections at DIR instead of the executable's folder.
class TCliDatabaseOptions
{
public:
    static QStringList ValueOptions() { return {QStringLiteral("--dir")}; }
    static void Apply(const TCliArguments& args);
};
