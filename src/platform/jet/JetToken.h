#pragma once

#include <QString>

// One lexical unit of a Jet statement. For identifiers and strings `text` is
// the value itself (brackets and quotes removed, doubled quotes undone).
struct JetToken
{
    enum Kind { End, Word, Identifier, String, Number, Date, Symbol };

    Kind kind = End;
    QString text;
    int position = 0;

    bool IsWord(const char* word) const
    {
        return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(const char* symbol) const { return kind == Symbol && text == QLatin1String(symbol); }
    // A bare word or a bracketed name: both can name a table or column.
    bool IsName() const { return kind == Word || kind == Identifier; }
};
