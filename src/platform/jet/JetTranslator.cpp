#include "platform/jet/JetTranslator.h"

#include "platform/jet/JetTokenizer.h"

namespace {
QString Quote(const QString& name, QChar q)
{
    QString doubled = name;
    doubled.replace(q, QString(2, q));
    return q + doubled + q;
}
} // namespace

// Interim: re-emits tokens with SQLite quoting.
QString JetTranslator::Translate(const QString& jetSql)
{
    QString out;
    for (const JetToken& t : JetTokenizer::Tokenize(jetSql)) {
        QString piece;
        switch (t.kind) {
        case JetToken::End: break;
        case JetToken::Identifier: piece = Quote(t.text, QLatin1Char('"')); break;
        case JetToken::String: piece = Quote(t.text, QLatin1Char('\'')); break;
        case JetToken::Word:
            if (t.IsWord("true")) piece = QStringLiteral("-1");
            else if (t.IsWord("false")) piece = QStringLiteral("0");
            else if (t.IsWord("counter")) piece = QStringLiteral("INTEGER");
            else piece = t.text;
            break;
        default: piece = t.text; break;
        }
        if (t.IsSymbol(";")) continue;
        out += piece + QLatin1Char(' ');
    }
    return out.trimmed();
}
