/*
 * Turns Jet SQL text into a flat list of tokens that always ends in one End token. Tokenize drives
 * a private instance whose Next skips white space and picks a scanner by the first character of
 * the token. Each scanner advances the shared position m_pos past what it read and records the
 * offset where the token started. At returns a null QChar past the end, so scanners can look ahead
 * without bounds checks. Every error goes through Fail, which throws JetError carrying the whole
 * text.
 */
#include "platform/jet/JetTokenizer.h"

#include "platform/jet/JetError.h"

QVector<JetToken> JetTokenizer::Tokenize(const QString& sql)
{
    JetTokenizer tokenizer(sql);
    QVector<JetToken> tokens;
    for (;;) {
        JetToken token = tokenizer.Next();
        tokens.append(token);
        // The End token is appended as well, so the list is never empty and a parser can stop on
        // it instead of checking the size.
        if (token.kind == JetToken::End)
            return tokens;
    }
}

JetToken JetTokenizer::Next()
{
    while (m_pos < m_sql.size() && m_sql[m_pos].isSpace())
        ++m_pos;
    if (m_pos >= m_sql.size())
        return JetToken{JetToken::End, QString(), m_pos};
    const QChar c = m_sql[m_pos];
    if (c == QLatin1Char('"') || c == QLatin1Char('\''))
        return Quoted(c);
    if (c == QLatin1Char('['))
        return Bracketed();
    if (c == QLatin1Char('#'))
        return DateLiteral();
    // A leading dot counts as a number only before a digit: ".5" is a number, while the dot in
    // "t.col" falls through to SymbolToken.
    if (c.isDigit() || (c == QLatin1Char('.') && At(m_pos + 1).isDigit()))
        return NumberLiteral();
    if (c.isLetter() || c == QLatin1Char('_'))
        return WordToken();
    return SymbolToken();
}

JetToken JetTokenizer::Quoted(QChar quote)
{
    const int start = m_pos++;
    QString value;
    for (;;) {
        if (m_pos >= m_sql.size())
            Fail(QStringLiteral("Незакрытая строковая константа"));
        const QChar c = m_sql[m_pos++];
        if (c != quote) {
            value.append(c);
        } else if (At(m_pos) == quote) {
            value.append(quote);
            ++m_pos;
        } else {
            return JetToken{JetToken::String, value, start};
        }
    }
}

JetToken JetTokenizer::Bracketed()
{
    const int start = m_pos;
    const int close = m_sql.indexOf(QLatin1Char(']'), m_pos + 1);
    if (close < 0)
        Fail(QStringLiteral("Незакрытая квадратная скобка"));
    m_pos = close + 1;
    // The value is the raw text between the brackets, untrimmed; the first ']' closes the name, so
    // a name cannot contain one.
    return JetToken{JetToken::Identifier, m_sql.mid(start + 1, close - start - 1), start};
}

JetToken JetTokenizer::DateLiteral()
{
    const int start = m_pos;
    const int close = m_sql.indexOf(QLatin1Char('#'), m_pos + 1);
    if (close < 0)
        Fail(QStringLiteral("Незакрытая константа даты"));
    m_pos = close + 1;
    // Unlike a bracketed name, the date text is trimmed, so spaces just inside the hashes are
    // dropped.
    return JetToken{JetToken::Date, m_sql.mid(start + 1, close - start - 1).trimmed(), start};
}

JetToken JetTokenizer::NumberLiteral()
{
    const int start = m_pos;
    while (At(m_pos).isDigit())
        ++m_pos;
    if (At(m_pos) == QLatin1Char('.')) {
        ++m_pos;
        while (At(m_pos).isDigit())
            ++m_pos;
    }
    const QChar e = At(m_pos);
    // The exponent is taken only when digits follow. In "2e5" all three characters form the
    // number. In "2east" the check fails at 'a', so m_pos stays after "2", the number is "2", and
    // "east" becomes a word.
    if (e == QLatin1Char('e') || e == QLatin1Char('E')) {
        int p = m_pos + 1;
        if (At(p) == QLatin1Char('+') || At(p) == QLatin1Char('-'))
            ++p;
        if (At(p).isDigit()) {
            m_pos = p;
            while (At(m_pos).isDigit())
                ++m_pos;
        }
    }
    return JetToken{JetToken::Number, m_sql.mid(start, m_pos - start), start};
}

JetToken JetTokenizer::WordToken()
{
    const int start = m_pos;
    while (At(m_pos).isLetterOrNumber() || At(m_pos) == QLatin1Char('_'))
        ++m_pos;
    return JetToken{JetToken::Word, m_sql.mid(start, m_pos - start), start};
}

JetToken JetTokenizer::SymbolToken()
{
    static const char* const twoChar[] = {"<>", "<=", ">=", "!="};
    const int start = m_pos;
    // Two-character operators are tried first so that "<=" is not split into "<" and "=".
    for (const char* symbol : twoChar) {
        if (m_sql.mid(m_pos, 2) == QLatin1String(symbol)) {
            m_pos += 2;
            return JetToken{JetToken::Symbol, QString::fromLatin1(symbol), start};
        }
    }
    static const QString single = QStringLiteral("=<>+-*/\\&(),.;^");
    const QChar c = m_sql[m_pos];
    // Any character outside the list, a colon for instance, fails the whole text.
    if (!single.contains(c))
        Fail(QStringLiteral("Недопустимый символ \"%1\"").arg(c));
    ++m_pos;
    return JetToken{JetToken::Symbol, QString(c), start};
}

void JetTokenizer::Fail(const QString& reason) const
{
    throw JetError(reason, m_sql);
}
