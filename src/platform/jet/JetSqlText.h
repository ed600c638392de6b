#pragma once

#include <QString>

// Quoting for the SQLite text the layer writes.
class JetSqlText
{
public:
    static QString Identifier(const QString& name);
    static QString String(const QString& text);
    // `sql` compared with the layer's text order.
    static QString Collated(const QString& sql);
};
