#pragma once

#include "platform/jet/JetExpression.h"

#include <QVector>

class JetTokenStream;

// Jet built-in functions in SQLite terms: native SQLite functions where the
// meaning is the same, the layer's jet_* functions where it is not.
class JetFunctionTranslator
{
public:
    // `name` as written; `args` already translated. Unknown functions and
    // wrong argument counts fail through the stream (naming the statement).
    static JetExpression Call(const QString& name, const QVector<JetExpression>& args, const JetTokenStream& stream);

private:
    static JetExpression Plain(const QString& sqliteName, const QVector<JetExpression>& args, bool text);
    static JetExpression Iif(const QVector<JetExpression>& args);
    static JetExpression IsNull(const QVector<JetExpression>& args);
    static JetExpression Nz(const QVector<JetExpression>& args);
    static JetExpression Left(const QVector<JetExpression>& args);
};
