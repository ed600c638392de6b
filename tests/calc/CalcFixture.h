/*
 * Test fixture that builds the org, year, quarter, object, type_nv and prom hierarchy in the data
 * database with plain SQL inserts, after copying objects.dll next to it. Each Add builder takes
 * its owner's Node by value, inserts one row and returns the Node with its own key filled in, so
 * the builders chain from an organisation down to a site. AddRow then inserts substance rows under
 * a finished node, and Double reads single values back.
 */
#pragma once

#include "support/DataSchemaFixture.h"

#include <QFile>
#include <QStringList>

// A fresh data database with the generated reference database beside it, and
// builders of a hierarchy: every record repeats the keys of its owners, as the
// program writes them. Hierarchy records get the default coefficient set
// (ecological region 8, river row 66).
class CalcFixture : public DataSchemaFixture
{
public:
    // The keys of one node and of its owners; 0 where the level lies below it.
    struct Node
    {
        int org = 0;
        int year = 0;
        int quarter = 0;
        // object holds the key of the OKTMO section row in the object table, type the key of the
        // type_nv row, and prom the key of the site row.
        int object = 0;
        int type = 0;
        int prom = 0;
    };

protected:
    void SetUp() override
    {
        DataSchemaFixture::SetUp();
        // The copy must succeed, and QFile::copy does not overwrite an existing file.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), Path(QStringLiteral("objects.dll"))));
    }

    static int Insert(const QString& table, const QString& key, const QStringList& columns, const QStringList& values)
    {
        // Column names are put in brackets but values go in as written. Callers therefore pass
        // text already in double quotes, such as "\"Площадка\"", and numbers as plain digits.
        TcDbHelper::Exec(QStringLiteral("insert into [") + table + QStringLiteral("] ([")
                         + columns.join(QStringLiteral("], [")) + QStringLiteral("]) values (")
                         + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The new row's key is read back as the largest key in the table, so this holds only while
        // each insert gets a key above every earlier one.
        return TcDbHelper::ScalarInteger(QStringLiteral("id"), QStringLiteral("select max([") + key
                                                                   + QStringLiteral("]) as id from [") + table
                                                                   + QLatin1Char(']'));
    }

    // FactorColumns and DefaultFactors are parallel lists: the eight names and the eight values
    // must keep the same order and count.
    static QStringList FactorColumns()
    {
        return {"cb1", "cb2", "atmosphere_factor_id", "water_factor_id", "cf", "rbK", "rbk_enabled", "s_dop"};
    }
    static QStringList DefaultFactors() { return {"0", "0", "8", "66", "0.25", "1", "0", "0.75"}; }

    static QString Num(int value) { return QString::number(value); }

    static Node AddOrg()
    {
        Node node;
        // Only the org key is set; the lower levels stay 0.
        node.org = Insert("org", "id_org", QStringList{"name"} + FactorColumns(),
                          QStringList{"\"Организация\""} + DefaultFactors());
        return node;
    }
    static Node AddYear(Node owner, int year = 2018)
    {
        // owner is a copy, so the caller's Node is unchanged; the returned Node adds the new year
        // key.
        owner.year = Insert("year", "id_year", QStringList{"id_org", "year"} + FactorColumns(),
                            QStringList{Num(owner.org), Num(year)} + DefaultFactors());
        return owner;
    }
    static Node AddQuarter(Node owner)
    {
        owner.quarter = Insert("quarter", "id_quarter", QStringList{"id_org", "id_year", "quarter"} + FactorColumns(),
                               QStringList{Num(owner.org), Num(owner.year), "\"1 кв\""} + DefaultFactors());
        return owner;
    }
    // An OKTMO section with its money columns at 0 and the given reliefs.
    static Node AddSection(Node owner, const QString& reliefs = QStringLiteral("0, 0, 0"))
    {
        QStringList columns{"id_org",       "id_year",       "id_quarter",      "oktmo",
                            "privelege_mp", "privelege_scb", "privelege_sewage"};
        // The three relief columns share one value string, so reliefs must hold three
        // comma-separated values. Joined with ", ", the default "0, 0, 0" fills exactly those
        // three slots.
        QStringList values{Num(owner.org), Num(owner.year), Num(owner.quarter), "\"71701000\"", reliefs};
        // Every one of the eleven money columns is written as 0.
        for (const char* money : {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls",
                                  "garbage_lim", "garbage_overlim", "total"}) {
            columns << money;
            values << "0";
        }
        // The section's key is stored in Node::object.
        owner.object = Insert("object", "id_object", columns + FactorColumns(), values + DefaultFactors());
        return owner;
    }
    static Node AddNv(Node owner, int num)
    {
        owner.type = Insert(
            "type_nv", "id_type", QStringList{"id_org", "id_year", "id_quarter", "id_object", "num"} + FactorColumns(),
            QStringList{Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object), Num(num)}
                + DefaultFactors());
        return owner;
    }
    static Node AddSite(Node owner)
    {
        // The site table's key column is named id, not id_prom.
        owner.prom = Insert("prom", "id",
                            QStringList{"id_org", "id_year", "id_quarter", "id_object", "id_type", "name"}
                                + FactorColumns(),
                            QStringList{Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object),
                                        Num(owner.type), "\"Площадка\""}
                                + DefaultFactors());
        return owner;
    }

    // A substance row of the table under the node (a site, or an NV section
    // for transport) with the given columns; returns its id.
    static int AddRow(const QString& table, const Node& owner, const QStringList& columns, const QStringList& values)
    {
        // Substance rows name the section key id_obj, while hierarchy rows name it id_object.
        QStringList allColumns{"id_org", "id_year", "id_quarter", "id_obj", "id_type"};
        QStringList allValues{Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object), Num(owner.type)};
        // Transport rows belong to an NV section and have no site, so they get no id_prom.
        if (table != QStringLiteral("transport")) {
            allColumns << "id_prom";
            allValues << Num(owner.prom);
        }
        // The associated gas coefficient has no default.
        if (table == QStringLiteral("atmosphere") && !columns.contains(QStringLiteral("factor_gas"))) {
            allColumns << "factor_gas";
            allValues << "1";
        }
        return Insert(table, "id", allColumns + columns, allValues + values);
    }

    static double Double(const QString& table, const QString& column, int id, const QString& key = QStringLiteral("id"))
    {
        // Reads one column from the row whose key column equals id. The key column defaults to id,
        // which fits site and substance rows.
        return TcDbHelper::ScalarDouble(column, QStringLiteral("select [") + column + QStringLiteral("] from [") + table
                                                    + QStringLiteral("] where [") + key + QStringLiteral("] = ")
                                                    + QString::number(id));
    }
};
