/*
 * Builds the data for the federal-portal report tests. SetUp sends report output to the test's
 * folder and adds the reference rows. The builders form a chain (Org, Year, Quarter, Section, Nv,
 * Site): each takes a copy of its owner Node, inserts one row that carries the ids already filled
 * in, and returns the copy with its own new id set. A builder therefore needs the ones before it
 * in the chain. Permit and Bind add certificates and tie them to sites. WithFixedExpDate, Golden
 * and ExpectGolden compare a report with its stored expected file.
 */
#pragma once

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"
#include "reports/TXMLExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The quarters of the federal-portal report tests, built by SQL through the
// storage layer on a fresh data database and a copy of the generated
// reference database. The reference copy gets rows of its own (agency 9001,
// ecological region 9001, river 9001, substances 900001...), so the expected
// files do not depend on the shipped classifiers. Reports go to the test's
// folder instead of the executable's.
class PortalFixture : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // Runs after the base SetUp so that Path can resolve the test's folder.
        TXMLExport::SetBaseFolder(Path(QString()));
        AddReferenceRows();
    }

    void TearDown() override
    {
        // An empty folder undoes the redirect before the base fixture removes the test's files.
        TXMLExport::SetBaseFolder(QString());
        CalcFixture::TearDown();
    }

    static QString Text(const QString& value) { return TcSqlLiteral::Text(value); }
    static QString Day(int year, int month, int day) { return TcSqlLiteral::Date(QDate(year, month, day)); }

    static void AddReferenceRows()
    {
        TcDbHelper::SprExec("insert into [rpn] ([id], [full_name], [short_name], [rpn_code]) values (9001, "
                            "\"Управление Росприроднадзора по Тестовой области\", \"Управление РПН\", 72)");
        TcDbHelper::SprExec("insert into [factor_ecol] ([id], [area], [factor1], [factor2]) values (9001, "
                            "\"Тестовый район\", 1.9, 1.6)");
        TcDbHelper::SprExec("insert into [factor_water] ([id], [id_subject], [river], [factor]) values (9001, 1, "
                            "\"Тестовая река\", 1.21)");
        TcDbHelper::SprExec("insert into [DirAtmosphere] ([id], [code], [code1], [name], [year], [code_adicom]) "
                            "values (900001, \"0301\", \"301\", \"Азота диоксид\", \"2016\", 301)");
        TcDbHelper::SprExec("insert into [DirAtmosphere] ([id], [code], [code1], [name], [year], [code_adicom]) "
                            "values (900002, \"0330\", \"330\", \"Серы диоксид\", \"2016\", 330)");
        TcDbHelper::SprExec("insert into [DirWater] ([id], [code], [code1], [name], [year], [code_adicom]) "
                            "values (900011, \"12\", \"12\", \"Взвешенные вещества\", \"2016\", 12)");
    }

    // The coefficient set of every record: region 9001, river 9001, the
    // additional coefficients as given.
    static QStringList Factors(int cb1 = 0, int cb2 = 0)
    {
        // Eight values in the order of FactorColumns(); the first two are cb1 and cb2, the same
        // columns that PacketQuarter's SetFactors overwrites later.
        return {Num(cb1), Num(cb2), "9001", "9001", "0.25", "1", "0", "0.75"};
    }

    static Node Org(const QString& type)
    {
        Node node;
        // The fixed uuid and the names with quotes, ampersand and angle brackets keep the expected
        // files stable and test the escaping.
        node.org = Insert("org", "id_org",
                          QStringList{"name", "inn", "kpp", "id_agency", "oktmo", "address_index", "address_region",
                                      "address_street", "telephone", "director", "gl_buh", "type", "uuid"}
                              + FactorColumns(),
                          QStringList{Text("ООО \"Тундра & Ко\" <Север>"), Text("7203000001"), Text("720301001"),
                                      "9001", Text("71701000"), Text("625000"), Text(" Тюменская обл., г. Тюмень"),
                                      Text("ул. Республики, д. 1 "), Text("+7 (3452) 00-00-01"),
                                      Text("Иванов Иван Иванович"), Text("Петрова Мария Сергеевна"), Text(type),
                                      Text("a0000000000000000000000000000001")}
                              + Factors());
        return node;
    }
    static Node Year(Node owner, int year)
    {
        // The owner arrives by value, so the caller's node is unchanged and the result adds only
        // the year id.
        owner.year = Insert("year", "id_year", QStringList{"id_org", "year"} + FactorColumns(),
                            QStringList{Num(owner.org), Num(year)} + Factors());
        return owner;
    }
    // A quarter signed by its own director on 14.10.2016; the accountant's
    // date is not set. A correction when correction > 0.
    static Node Quarter(Node owner, int quarter, int correction)
    {
        // A correction stores perv_corr -1 and its number; a primary quarter stores 0 and NULL.
        // For example, Quarter(n, 1, 0) writes "1 кв", 0 and NULL.
        owner.quarter = Insert(
            "quarter", "id_quarter",
            QStringList{"id_org", "id_year", "quarter", "director", "date_dir", "gl_buh", "perv_corr", "num_corr"}
                + FactorColumns(),
            QStringList{Num(owner.org), Num(owner.year), Text(Num(quarter) + " кв"), Text("Сидоров Петр Петрович"),
                        Day(2016, 10, 14), Text("Козлова Анна Олеговна"), correction > 0 ? "-1" : "0",
                        correction > 0 ? Num(correction) : "NULL"}
                + Factors());
        return owner;
    }
    // An OKTMO section with its totals at 0 (the export recounts them).
    static Node Section(Node owner, const QString& oktmo, const QString& reliefs)
    {
        QStringList columns{"id_org",       "id_year",       "id_quarter",      "uuid", "oktmo", "kbk",
                            "privelege_mp", "privelege_scb", "privelege_sewage"};
        // The uuid is "b" followed by the OKTMO left-padded with zeros to 31 characters, 32 in
        // all. For 71701000 that is "b", then 23 zeros, then 71701000.
        QStringList values{Num(owner.org),
                           Num(owner.year),
                           Num(owner.quarter),
                           Text("b" + oktmo.rightJustified(31, '0')),
                           Text(oktmo),
                           Text("04811201010016000120"),
                           reliefs};
        // Every money total starts at zero, so any non-zero value in a report comes from the
        // export's own recount.
        for (const char* money : {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls",
                                  "garbage_lim", "garbage_overlim", "total"}) {
            columns << money;
            values << "0";
        }
        owner.object = Insert("object", "id_object", columns + FactorColumns(), values + Factors());
        return owner;
    }
    static Node Nv(Node owner, int num)
    {
        owner.type = Insert(
            "type_nv", "id_type", QStringList{"id_org", "id_year", "id_quarter", "id_object", "num"} + FactorColumns(),
            QStringList{Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object), Num(num)} + Factors());
        return owner;
    }
    // A site; columns and values give its own fields.
    static Node Site(Node owner, const QStringList& columns, const QStringList& values, int cb1 = 0, int cb2 = 0)
    {
        // cb1 and cb2 default to 0 and go only into this site's coefficient set; the owner's rows
        // keep their own.
        owner.prom = Insert(
            "prom", "id",
            QStringList{"id_org", "id_year", "id_quarter", "id_object", "id_type"} + columns + FactorColumns(),
            QStringList{Num(owner.org), Num(owner.year), Num(owner.quarter), Num(owner.object), Num(owner.type)}
                + values + Factors(cb1, cb2));
        return owner;
    }
    static int Permit(const Node& org, int type, const QString& number, const QString& date, const QString& begin,
                      const QString& end)
    {
        return Insert("certificate", "id",
                      {"id_org", "type", "number", "date", "date_begin", "date_end", "unit_measure"},
                      {Num(org.org), Num(type), Text(number), date, begin, end, Text("тонна/год")});
    }
    static void Bind(int permit, const Node& site, const QString& uuid)
    {
        // The day counts are fixed at 366, 92 and 92 for every mapping.
        Insert("cert_mappings", "id",
               {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days", "uuid"},
               {Num(site.prom), Num(permit), "366", "92", "92", Text(uuid)});
    }

    // The report with its creation time replaced by a fixed one, after
    // checking its form.
    static QString WithFixedExpDate(QString xml)
    {
        static const QRegularExpression expDate(
            QStringLiteral("ExpDate=\"\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z\""));
        // A report without a well-formed ExpDate fails here, but the replace still runs so the
        // comparison can go on.
        EXPECT_TRUE(expDate.match(xml).hasMatch());
        xml.replace(expDate, QStringLiteral("ExpDate=\"2000-01-01T00:00:00Z\""));
        return xml;
    }

    static QString ReadAll(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty string, so a missing expected file shows up
        // as a difference.
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    static QString Golden(const QString& name)
    {
        return ReadAll(QStringLiteral(TUNDRAVIS_SOURCE_DIR "/tests/reports/golden/") + name);
    }

    // Compares with the expected file; a differing text is kept in the build
    // folder ("golden-actual") for a diff.
    static void ExpectGolden(const QString& actual, const QString& expected, const QString& name)
    {
        if (actual == expected)
            return;
        const QString folder = QStringLiteral(TUNDRAVIS_BIN_DIR "/../golden-actual/");
        QDir().mkpath(folder);
        QFile file(folder + name);
        // If the copy cannot be written, the failure is still reported, with the path it would
        // have had.
        if (file.open(QIODevice::WriteOnly))
            file.write(actual.toUtf8());
        ADD_FAILURE() << "The report differs from golden/" << name.toStdString() << "; it is kept in "
                      << file.fileName().toStdString();
    }
};
