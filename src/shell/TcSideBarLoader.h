#pragma once

#include "shell/TcSideBarNode.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

// The navigation tree's reading and writing of the data database. A rebuild
// reads each level with one query for the whole organisation (joined up to
// the organisation through the parent keys), so the number of statements
// does not grow with the number of records; the order within each parent is
// the order the level is listed in.
class TcSideBarLoader
{
public:
    // "select [name] from [org] where [id_org] = " + id; empty when none.
    static QString OrgName(int orgId);
    static bool OrgExpanded(int orgId);

    // The root node "Данные по организации" with every level below it.
    static std::unique_ptr<TcSideBarNode> LoadOrg(int orgId);
    // The statements LoadOrg runs, one per level, in order.
    static QStringList OrgQueries(int orgId);
    // The OKTMO sections of the quarter node, with everything below them.
    static void LoadSections(TcSideBarNode& quarter);

    // The key of the record's owner at the level above; -1 when the record
    // is not there.
    static int ParentKey(int level, int key);
    // A node of the record, its text and kind read from the database.
    static std::unique_ptr<TcSideBarNode> ReadNode(int level, int key);
    static QString ReadText(int level, int key);

    // The year and the quarter number (1..4) of the record's branch.
    static int CurrentYear(int level, int key);
    static int CurrentQuarter(int level, int key);

    static void WriteExpanded(int level, int key, bool expanded);
    // Every record of the organisation, in all six tables.
    static void WriteAllExpanded(int orgId, bool expanded);

private:
    struct TLevelColumns
    {
        int id;
        int parent;
        int name;
        int expanded;
        int fixedSite; // sites only
    };

    static void LoadLevels(TcSideBarNode& top, int firstLevel, int lastLevel);
    static QString LevelQuery(int level, int topLevel, int topKey);
    static QString Source(int level, int topLevel);
    static std::unique_ptr<TcSideBarNode> RowNode(int level, const QVector<QVariant>& row, const TLevelColumns& columns,
                                                  int parentKind);
    static QString TextColumn(int level);
    static QString ParentColumn(int level);
    static QString OrderColumn(int level);
    static int ScalarInteger(const QString& field, const QString& sql, int absent);
};
