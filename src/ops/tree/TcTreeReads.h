#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One record of a level of the navigation tree as a rebuild reads it.
struct TcTreeRow
{
    int key = -1;
    int parent = -1; // the key of the owner at the level above
    QString text;
    bool expanded = false;
    bool unbound = false; // sites only: bound to no fixed site
};

// What the navigation tree reads of the data database. A rebuild reads each
// level with one statement for the whole branch (joined up to its top through
// the parent keys), so the number of statements does not grow with the number
// of records; the rows come in the order the level is listed in within each
// parent. Levels as TcNodeLevel numbers them.
class TcTreeReads
{
public:
    static bool OrgExpanded(int orgId);

    // The rows of the level below the record topKey, which owns the records of
    // topLevel (the organisation for a rebuild from the years, a quarter for
    // its OKTMO sections).
    static std::vector<TcTreeRow> LevelRows(int level, int topLevel, int topKey);
    // The statement LevelRows runs.
    static QString LevelQuery(int level, int topLevel, int topKey);
    // The statements of a rebuild of the organisation, one per level, in order.
    static QStringList OrgQueries(int orgId);

    // The key of the record's owner at the level above; -1 when the record
    // is not there.
    static int ParentKey(int level, int key);
    // The text the record shows in the tree.
    static QString Text(int level, int key);
    // The kind (1..4) of the NV section; -1 when it is not there.
    static int NvKind(int nvId);
    // True when the site is bound to no fixed site or is not there.
    static bool Unbound(int promId);

    // The year and the quarter number (1..4) of the record's branch; -1 when
    // the record is not there.
    static int Year(int level, int key);
    static int QuarterNumber(int level, int key);

private:
    static QString Source(int level, int topLevel);
    static QString TextColumn(int level);
    static QString ParentColumn(int level);
    static QString OrderColumn(int level);
    static int ScalarInteger(const QString& field, const QString& sql, int absent);
};
