#pragma once

#include <QString>

// Turns one Jet statement into SQLite text.
class JetTranslator
{
public:
    static QString Translate(const QString& jetSql);
};
