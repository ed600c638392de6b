/*
 * Walks the token list of one statement for the parsers. Peek looks ahead without moving, while
 * Take and the Take and Expect helpers advance. The Expect helpers, ExpectName and ExpectEnd throw
 * through Fail, which adds the place of the current token and the whole statement text. Keyword
 * checks go through IsReserved, so a bare keyword is never taken as a name.
 */
#include "platform/jet/JetTokenStream.h"

#include "platform/jet/JetError.h"
#include "platform/jet/JetTokenizer.h"

#include <QSet>

JetTokenStream::JetTokenStream(const QString& sql) : m_sql(sql), m_tokens(JetTokenizer::Tokenize(sql))
{
}

const JetToken& JetTokenStream::Peek(int ahead) const
{
    // Indexes past the end clamp to the last token, so any lookahead at the tail returns that
    // token.
    const int index = qMin(m_index + ahead, int(m_tokens.size()) - 1);
    return m_tokens[index];
}

JetToken JetTokenStream::Take()
{
    const JetToken token = Peek();
    // Take never steps over an End token, so repeated calls at the end keep returning it.
    if (token.kind != JetToken::End)
        ++m_index;
    return token;
}

bool JetTokenStream::TakeWord(const char* word)
{
    if (!PeekWord(word))
        return false;
    ++m_index;
    return true;
}

bool JetTokenStream::TakeSymbol(const char* symbol)
{
    if (!PeekSymbol(symbol))
        return false;
    ++m_index;
    return true;
}

void JetTokenStream::ExpectWord(const char* word)
{
    if (!TakeWord(word))
        Fail(QStringLiteral("Ожидалось %1").arg(QString::fromLatin1(word).toUpper()));
}

void JetTokenStream::ExpectSymbol(const char* symbol)
{
    if (!TakeSymbol(symbol))
        Fail(QStringLiteral("Ожидалось \"%1\"").arg(QString::fromLatin1(symbol)));
}

bool JetTokenStream::PeekName(int ahead) const
{
    const JetToken& token = Peek(ahead);
    // A bracketed identifier is a name even when its text is a keyword, as in [select], but a bare
    // word is a name only when it is not reserved.
    return token.kind == JetToken::Identifier || (token.kind == JetToken::Word && !IsReserved(token));
}

QString JetTokenStream::ExpectName()
{
    if (!PeekName())
        Fail(QStringLiteral("Ожидалось имя"));
    return Take().text;
}

void JetTokenStream::ExpectEnd()
{
    TakeSymbol(";");
    if (Peek().kind != JetToken::End)
        Unexpected();
}

bool JetTokenStream::IsReserved(const JetToken& token)
{
    static const QSet<QString> reserved = {
        QStringLiteral("select"),      QStringLiteral("from"),    QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("order"),       QStringLiteral("having"),  QStringLiteral("union"), QStringLiteral("all"),
        QStringLiteral("inner"),       QStringLiteral("left"),    QStringLiteral("right"), QStringLiteral("outer"),
        QStringLiteral("join"),        QStringLiteral("on"),      QStringLiteral("as"),    QStringLiteral("and"),
        QStringLiteral("or"),          QStringLiteral("not"),     QStringLiteral("in"),    QStringLiteral("is"),
        QStringLiteral("like"),        QStringLiteral("between"), QStringLiteral("top"),   QStringLiteral("distinct"),
        QStringLiteral("into"),        QStringLiteral("values"),  QStringLiteral("set"),   QStringLiteral("by"),
        QStringLiteral("asc"),         QStringLiteral("desc"),    QStringLiteral("null"),  QStringLiteral("exists"),
        QStringLiteral("mod"),         QStringLiteral("true"),    QStringLiteral("false"), QStringLiteral("xor"),
        QStringLiteral("distinctrow"),
    };
    // The check runs on the lower-cased text, so SELECT and Select are both reserved.
    return token.kind == JetToken::Word && reserved.contains(token.text.toLower());
}

void JetTokenStream::Fail(const QString& reason) const
{
    const JetToken& at = Peek();
    const QString where = at.kind == JetToken::End ? QStringLiteral(" (в конце текста)")
                                                   : QStringLiteral(" (позиция %1)").arg(at.position + 1);
    throw JetError(reason + where, m_sql);
}

void JetTokenStream::Unexpected() const
{
    const JetToken& at = Peek();
    // Fail does not return, so the End case never reaches the second message, which quotes the
    // token's text.
    if (at.kind == JetToken::End)
        Fail(QStringLiteral("Неожиданный конец инструкции"));
    Fail(QStringLiteral("Не удалось разобрать инструкцию у \"%1\"").arg(at.text));
}
