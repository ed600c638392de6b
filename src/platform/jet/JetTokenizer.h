#pragma once

#include "platform/jet/JetToken.h"

#include <QVector>

// Splits Jet SQL text into tokens: [bracketed] and bare names, "double" and
// 'single' quoted strings (doubled quotes inside), numbers, #date# literals and
// operator symbols. A colon is just an unknown character: Jet text has no
// parameters. Raises JetError on text it cannot split.
class JetTokenizer
{
public:
    static QVector<JetToken> Tokenize(const QString& sql);

private:
    explicit JetTokenizer(const QString& sql) : m_sql(sql) {}
    JetToken Next();
    JetToken Quoted(QChar quote);
    JetToken Bracketed();
    JetToken DateLiteral();
    JetToken NumberLiteral();
    JetToken WordToken();
    JetToken SymbolToken();
    QChar At(int index) const { return index < m_sql.size() ? m_sql[index] : QChar(); }
    [[noreturn]] void Fail(const QString& reason) const;

    const QString& m_sql;
    int m_pos = 0;
};
