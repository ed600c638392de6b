#pragma once

#include "platform/jet/JetExpressionTranslator.h"
#include "platform/jet/JetTokenStream.h"

#include <QStringList>
#include <QVector>

// Translates one Jet DML statement (SELECT, INSERT, UPDATE, DELETE) into
// SQLite text by recursive descent. The translation depends on the text
// alone, never on a database's schema, so it can be cached by text.
// Whatever it does not understand raises JetError naming the statement.
class JetTranslator
{
public:
    static QString Translate(const QString& jetSql);

    // A whole (possibly compound) SELECT, used for subqueries as well.
    QString Select();

private:
    struct SelectCore
    {
        QString sql;
        QString top;
    };
    struct TableRef
    {
        QString name;
        QString alias;
        QString Sql() const;
        bool Matches(const QString& qualifier) const;
    };
    struct Assignment
    {
        QString qualifier;
        QString column;
        QString value;
    };

    explicit JetTranslator(const QString& jetSql);
    QString Statement();
    SelectCore Core();
    QString Top();
    QString SelectItem();
    QString ExpressionList(bool collateText);
    QString OrderBy(bool compound);
    QString JoinSource();
    QString TablePrimary();
    QString TableAlias();
    QString JoinKind();
    QString Insert();
    QString Update();
    void UpdateSource(QVector<TableRef>& tables, QStringList& conditions);
    TableRef Table();
    Assignment SetItem();
    static QString UpdateWithJoin(const QVector<TableRef>& tables, const QStringList& conditions,
                                  const QVector<Assignment>& assignments, const QString& where,
                                  const JetTokenStream& stream);
    static QString SetList(const QVector<Assignment>& assignments);
    QString Delete();
    QString Condition();
    QString Value();

    JetTokenStream m_stream;
    JetExpressionTranslator m_expressions;
};
