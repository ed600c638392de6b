#pragma once

#include "platform/jet/JetToken.h"

#include <QVector>

// A cursor over the tokens of one statement, with the checks the parsers
// need. Every failure raises JetError naming the whole statement.
class JetTokenStream
{
public:
    explicit JetTokenStream(const QString& sql);

    const JetToken& Peek(int ahead = 0) const;
    JetToken Take();
    bool PeekWord(const char* word, int ahead = 0) const { return Peek(ahead).IsWord(word); }
    bool PeekSymbol(const char* symbol, int ahead = 0) const { return Peek(ahead).IsSymbol(symbol); }
    bool TakeWord(const char* word);
    bool TakeSymbol(const char* symbol);
    void ExpectWord(const char* word);
    void ExpectSymbol(const char* symbol);
    // A table, column or alias name: bracketed, or a bare word that is not a
    // keyword.
    QString ExpectName();
    bool PeekName(int ahead = 0) const;
    // Accepts an optional ";" and demands the end of the text.
    void ExpectEnd();

    static bool IsReserved(const JetToken& token);
    const QString& Sql() const { return m_sql; }
    [[noreturn]] void Fail(const QString& reason) const;
    [[noreturn]] void Unexpected() const;

private:
    QString m_sql;
    QVector<JetToken> m_tokens;
    int m_index = 0;
};
