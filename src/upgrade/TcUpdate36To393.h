#pragma once

#include <QString>

// The steps from 3.6 to 3.9.3: update addresses and proxy settings, the
// ordering of substance rows and their link to the reference substances
// (3.8), and the templates unpacked once more (3.9).
class TcUpdate36To393
{
public:
    static void Update36To37();
    static void Update37To371();
    static void Update372To38();
    static void Update38To39();
    static void Nothing() {}

private:
    static void SetServers(const QString& path);
    static void LinkSubstances(const QString& table, const QString& reference, const QString& codeColumn);
    static void LinkFuels();
};
