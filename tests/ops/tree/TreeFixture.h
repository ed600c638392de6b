/*
 * Builds a data database over CalcFixture with one organisation laid out for the navigation tree
 * and a second organisation holding one chain from year down to a site. Each builder takes the
 * owner Node by value, inserts one record under the keys that copy holds, sets one more key and
 * returns the copy, so a nested call such as Site(Nv(Section(...))) carries every ancestor key
 * down to the leaf. SetUp runs CalcFixture::SetUp before building, because the builders write into
 * the database the base fixture prepares.
 */
#pragma once

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"
#include "calc/hierarchy/TcNvKind.h"

// A data database with one organisation laid out for the navigation tree,
// its records inserted out of their shown order, and a second organisation
// whose records a read of the first must never return.
class TreeFixture : public CalcFixture
{
protected:
    struct Standard
    {
        // Each member holds the keys of its own record and of all its ancestors; siteA, for
        // instance, carries the org, year, quarter, object, type and prom keys of its chain.
        Node org, y2016, y2015, q1, q2, q2015, s1, s2, air, water, airSite, siteB, siteA;
    };

    void SetUp() override
    {
        CalcFixture::SetUp();
        data = Build();
        // Built after data, so every record of this organisation has a larger key than those of
        // the first; the tests expect none of them in any read of data.org.
        other = Site(Nv(Section(Quarter(Year(Org("Другая"), 2016), "1 кв"), "71701000"), 3), "Чужой выпуск");
    }

    static QString Text(const QString& value) { return TcSqlLiteral::Text(value); }

    static Node Org(const QString& name)
    {
        Node node;
        node.org = Insert("org", "id_org", {"name"}, {Text(name)});
        return node;
    }
    static Node Year(Node owner, int year)
    {
        // Only the year key is set on the copy; the org key it already held stays, so Quarter can
        // insert under both.
        owner.year = Insert("year", "id_year", {"id_org", "year"}, {Num(owner.org), Num(year)});
        return owner;
    }
    static Node Quarter(Node owner, const QString& quarter)
    {
        owner.quarter = Insert("quarter", "id_quarter", {"id_org", "id_year", "quarter"},
                               {Num(owner.org), Num(owner.year), Text(quarter)});
        return owner;
    }
    static Node Section(Node owner, const QString& oktmo)
    {
        owner = AddSection(owner);
        // AddSection creates the record; the OKTMO code the tree shows as the section's text is
        // set by a separate update.
        TcDbHelper::Exec("update [object] set [oktmo] = " + Text(oktmo) + " where [id_object] = " + Num(owner.object));
        return owner;
    }
    static Node Nv(Node owner, int num)
    {
        owner = AddNv(owner, num);
        // The stored type is the title of the kind number, which the tree reads as the text, e.g.
        // 3 is read back as "3. Вода".
        TcDbHelper::Exec("update [type_nv] set [type] = " + Text(TcNvKind::Title(num))
                         + " where [id_type] = " + Num(owner.type));
        return owner;
    }
    // A site; bound to the fixed site when fixedId is not -1.
    static Node Site(Node owner, const QString& name, int fixedId = -1)
    {
        owner = AddSite(owner);
        // fixedId is written even when it is -1, and a site left at -1 is what the reads report as
        // unbound, as siteA is.
        TcDbHelper::Exec("update [prom] set [name] = " + Text(name) + ", [id_prom_s] = " + Num(fixedId)
                         + " where [id] = " + Num(owner.prom));
        return owner;
    }

    // Years, quarters and NV sections are inserted in the reverse of the order the tree lists them
    // (2016 before 2015, 2 кв before 1 кв, water before air), so a read that followed key order
    // would fail.
    static Standard Build()
    {
        Standard d;
        d.org = Org("ООО «Северная тундра»");
        d.y2016 = Year(d.org, 2016);
        d.y2015 = Year(d.org, 2015);
        d.q2 = Quarter(d.y2016, "2 кв");
        d.q1 = Quarter(d.y2016, "1 кв");
        d.q2015 = Quarter(d.y2015, "4 кв");
        d.s2 = Section(d.q1, "71702000");
        d.s1 = Section(d.q1, "71701000");
        d.water = Nv(d.s1, 3);
        d.air = Nv(d.s1, 1);
        d.siteB = Site(d.water, "Выпуск Б", 7);
        d.siteA = Site(d.water, "Выпуск А");
        d.airSite = Site(d.air, "Площадка 1", 8);
        return d;
    }

    static int Expanded(const QString& table, const QString& key, int id)
    {
        // Reads the stored [expanded] flag of one record, given its table and key column by name.
        return TcDbHelper::ScalarInteger("expanded",
                                         "select [expanded] from [" + table + "] where [" + key + "] = " + Num(id));
    }

    // Rebuilt by every SetUp, so each test starts from the same keys and states.
    Standard data;
    Node other;
};
