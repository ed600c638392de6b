/*
 * Checks the catalog of packet definitions that TcPacketCatalog serves. All() must return the
 * packets in the order of kPackets, each with its file name, field count, second-declaration flag
 * and params line. Each field must render through Text() to one exact FIELD element. Element()
 * joins the two lookups: Get() finds a packet by file name, Field() finds a field in it, and the
 * text uses the packet's own plainForm. The later tests pin down field order, blank-filled empty
 * elements, a single wider gap, ORIGIN values that name other fields, and the metadata block,
 * including the TcError thrown for an unknown file.
 */
#include "reports/packets/TcPacketCatalog.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

namespace {

// One expected catalog entry. Row i of kPackets is compared with All()[i], so a row's position
// matters as much as its contents.
struct PacketCase
{
    const char* file;
    int fieldCount;
    bool secondDeclaration;
    // Compared with EXPECT_STREQ, so the blank before "/>" counts: some packets use "<PARAMS />"
    // and others "<PARAMS/>".
    const char* params;
    const char* field;   // a field whose element is checked
    const char* element; // its whole element
};

// Adding, removing or reordering a catalog packet needs the same change here, or the size
// assertion or the per-index checks fail.
const PacketCase kPackets[] = {
    {"spisok.xml", 3, false, "<PARAMS />", "KODP", R"(<FIELD attrname="KODP" fieldtype="string" WIDTH="20" />)"},
    {"spisokkr.xml", 2, false, "<PARAMS />", "NGDU", R"(<FIELD attrname="NGDU" fieldtype="string" WIDTH="18" />)"},
    {"b0002.xml", 50, false, "<PARAMS/>", "DESCR",
     R"(<FIELD attrname="DESCR" fieldtype="bin.hex" SUBTYPE="Binary" WIDTH="8"></FIELD>)"},
    {"klotx.xml", 14, false, "<PARAMS />", "KODP",
     R"(<FIELD attrname="KODP" fieldtype="string" WIDTH="20"><PARAM Name="ORIGIN" Value="KLOTX.KODP" Roundtrip="True" /></FIELD>)"},
    {"waste_pmain.xml", 27, false, "<PARAMS />", "USL",
     R"(<FIELD attrname="USL" fieldtype="string" WIDTH="5000"><PARAM Name="ORIGIN" Value="WASTE_PMAIN.USL" Roundtrip="True" /></FIELD>)"},
    {"b0308r.xml", 12, false, "<PARAMS />", "KODP",
     R"(<FIELD attrname="KODP" fieldtype="string" WIDTH="20" required="true">   </FIELD>)"},
    {"b0308rzv.xml", 6, false, "<PARAMS />", "PDV",
     R"(<FIELD attrname="PDV" fieldtype="fixed" DECIMALS="8" WIDTH="15"></FIELD>)"},
    {"b0308.xml", 20, false, "<PARAMS />", "KDZV", R"(<FIELD attrname="KDZV" fieldtype="i2" required="true"></FIELD>)"},
    {"bkf.xml", 11, false, "<PARAMS />", "KEC",
     R"(<FIELD attrname="KEC" fieldtype="fixed" DECIMALS="2" WIDTH="4"></FIELD>)"},
    {"b0501.xml", 11, false, "<PARAMS />", "ID",
     R"(<FIELD attrname="ID" fieldtype="fixed" DECIMALS="0" WIDTH="17" required="true"></FIELD>)"},
    {"b0501n.xml", 12, false, "<PARAMS />", "RASX",
     R"(<FIELD attrname="RASX" fieldtype="fixed" DECIMALS="3" WIDTH="8"></FIELD>)"},
    {"Plata_Water_Data.xml", 42, true, "<PARAMS/>", "PDS",
     R"(<FIELD attrname="PDS" fieldtype="fixed" DECIMALS="12" WIDTH="15"></FIELD>)"},
    {"Plata_Water_SUM.xml", 21, true, "<PARAMS />", "ICALCPERC",
     R"(<FIELD attrname="ICALCPERC" fieldtype="i2"><PARAM Name="ORIGIN" Value="PLATA_WATER_SUM.ICALCPERC" Roundtrip="True" /></FIELD>)"},
    {"Water_Permit_Stan.xml", 22, true, "<PARAMS/>", "CPDS",
     R"(<FIELD attrname="CPDS" fieldtype="r8"><PARAM Name="ORIGIN" Value="WATER_PERMIT_STAN.CPDS" Roundtrip="True" /></FIELD>)"},
    {"Water_Permit_WObj_Char.xml", 21, true, "<PARAMS/>", "RWOT",
     R"(<FIELD attrname="RWOT" fieldtype="fixed" DECIMALS="3" WIDTH="9"><PARAM Name="ORIGIN" Value="WATER_PERMIT_WOBJ_CHAR.RWOT" Roundtrip="True" /></FIELD>)"},
    {"Water_obj_info.xml", 10, true, "<PARAMS/>", "IDP",
     R"(<FIELD attrname="IDP" fieldtype="string" WIDTH="3" required="true"></FIELD>)"},
    {"Water_Permit_list.xml", 13, true, "<PARAMS/>", "DATEO",
     R"(<FIELD attrname="DATEO" fieldtype="date"><PARAM Name="ORIGIN" Value="WATER_PERMIT_LIST.DATEO" Roundtrip="True" /></FIELD>)"},
    {"waste_pay_for_lim.xml", 18, false, "<PARAMS />", "PQ",
     R"(<FIELD attrname="PQ" fieldtype="i4"><PARAM Name="ORIGIN" Value="WASTE_PAY_FOR_LIM.PQ" Roundtrip="True" /></FIELD>)"},
    {"water_obj.xml", 27, true, "<PARAMS />", "KKW",
     R"(<FIELD attrname="KKW" fieldtype="string" WIDTH="2"><PARAM Name="ORIGIN" Value="WATER_OBJ.KKW" Roundtrip="True" /></FIELD>)"},
    {"waste_fact.xml", 58, false, "<PARAMS />", "LIMITN",
     R"(<FIELD attrname="LIMITN" fieldtype="r8"><PARAM Name="ORIGIN"   Value="WASTE_FACT.LIMITN" Roundtrip="True" /></FIELD>)"},
    {"waste_pay.xml", 20, false, "<PARAMS />", "YEAR_",
     R"(<FIELD attrname="YEAR_" fieldtype="i2"><PARAM Name="ORIGIN" Value="WASTE_PAY.YEAR_" Roundtrip="True" /></FIELD>)"},
    {"waste_payment.xml", 48, false, "<PARAMS />", "KEC3",
     R"(<FIELD attrname="KEC3" fieldtype="fixed" DECIMALS="2" WIDTH="4"></FIELD>)"},
};

// Renders one field of one packet as the catalog writes it. Get() throws TcError for an unknown
// file, as the last test shows. A missing field yields "<missing>", which no expected element
// equals, so the failure shows text instead of dereferencing a null pointer.
QString Element(const char* file, const char* field)
{
    const TcPacketDef& packet = TcPacketCatalog::Get(QString::fromLatin1(file));
    const TcPacketFieldDef* def = packet.Field(QString::fromLatin1(field));
    // The form comes from the packet, so fields of different packets render as self-closing, empty
    // or blank-filled elements, as the table shows.
    return def ? def->Text(packet.plainForm) : QStringLiteral("<missing>");
}

} // namespace

TEST(TcPacketCatalogTest, PacketsInWritingOrderWithTheirDeclarationsAndFields)
{
    const auto& all = TcPacketCatalog::All();
    // ASSERT stops the test on a size mismatch, so the loop never indexes past either array.
    ASSERT_EQ(all.size(), std::size(kPackets));
    for (size_t i = 0; i < all.size(); ++i) {
        const PacketCase& c = kPackets[i];
        // Labels every failure in this iteration with the packet's file name.
        SCOPED_TRACE(c.file);
        EXPECT_STREQ(all[i].fileName, c.file);
        EXPECT_EQ(int(all[i].fields.size()), c.fieldCount);
        EXPECT_EQ(all[i].secondDeclaration, c.secondDeclaration);
        EXPECT_STREQ(all[i].params, c.params);
        // One field per packet is enough to catch a wrong form: spisok.xml's KODP must be
        // self-closing, while b0308r.xml's KODP holds three blanks.
        EXPECT_EQ(Element(c.file, c.field), QString::fromLatin1(c.element));
    }
}

TEST(TcPacketCatalogTest, FieldsOfAPacketInOrder)
{
    QStringList names;
    // fields keeps declaration order. Joining the names checks order as well as membership, and
    // the 11 names match bkf.xml's count of 11 in kPackets.
    for (const TcPacketFieldDef& field : TcPacketCatalog::Get(QStringLiteral("bkf.xml")).fields)
        names << QLatin1String(field.name);
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("IDP,YEAR_,KODP,REG,KEC,KEC1,KEC2,KEC3,KECP,KECP2,KECP3"));
}

// Only ID and IDNORM of b0308r.xml are empty elements without blanks.
TEST(TcPacketCatalogTest, ThreeBlanksInsideTheElementsOfB0308r)
{
    for (const TcPacketFieldDef& field : TcPacketCatalog::Get(QStringLiteral("b0308r.xml")).fields) {
        // The Empty form is requested explicitly rather than the packet's plainForm. Even so, ID
        // and IDNORM must end in "\"></FIELD>", and every other field must end in "\">
        // </FIELD>".
        const QString text = field.Text(TcPacketFieldForm::Empty);
        const bool plain = QLatin1String(field.name) == QLatin1String("ID")
                           || QLatin1String(field.name) == QLatin1String("IDNORM");
        // The two suffixes exclude each other, so checking both makes each field match exactly one
        // of them.
        EXPECT_EQ(text.endsWith(QStringLiteral("\">   </FIELD>")), !plain) << field.name;
        EXPECT_EQ(text.endsWith(QStringLiteral("\"></FIELD>")), plain) << field.name;
    }
    // Through the packet's own form, IDNORM still renders without blanks and keeps its required
    // attribute.
    EXPECT_EQ(Element("b0308r.xml", "IDNORM"),
              QStringLiteral(
                  R"(<FIELD attrname="IDNORM" fieldtype="fixed" DECIMALS="0" WIDTH="18" required="true"></FIELD>)"));
}

TEST(TcPacketCatalogTest, OnlyLimitnOfWasteFactHasTheWideGap)
{
    // Sums the booleans returned by contains(), one per field of every packet.
    int wide = 0;
    for (const auto& packet : TcPacketCatalog::All()) {
        for (const TcPacketFieldDef& field : packet.fields)
            wide += field.Text(packet.plainForm).contains(QStringLiteral("\"ORIGIN\"   Value="));
    }
    // Exactly one field in the whole catalog may carry the wider gap; a second one, or none,
    // fails.
    EXPECT_EQ(wide, 1);
}

// Within one packet, some fields carry an ORIGIN param and others are plain empty elements. An
// ORIGIN may also name another field: PBEGIN_SL points at WASTE_FACT.PBEGIN, and two fields share
// WASTE_FACT.TOTALLCOST_LGZ.
TEST(TcPacketCatalogTest, MixedFormsAndOriginsNamingOtherFields)
{
    const struct
    {
        const char* file;
        const char* field;
        const char* element;
    } cases[] = {
        {"Plata_Water_Data.xml", "KIND",
         R"(<FIELD attrname="KIND" fieldtype="fixed" DECIMALS="2" WIDTH="9"><PARAM Name="ORIGIN" Value="PLATA_WATER_DATA.KIND" Roundtrip="True" /></FIELD>)"},
        {"Plata_Water_Data.xml", "VSS", R"(<FIELD attrname="VSS" fieldtype="fixed" DECIMALS="12" WIDTH="15"></FIELD>)"},
        {"waste_payment.xml", "IDP", R"(<FIELD attrname="IDP" fieldtype="string" WIDTH="3" required="true"></FIELD>)"},
        {"waste_payment.xml", "ID",
         R"(<FIELD attrname="ID" fieldtype="fixed" DECIMALS="0" WIDTH="18"><PARAM Name="ORIGIN" Value="WASTE_PAYMENT.ID" Roundtrip="True" /></FIELD>)"},
        {"waste_payment.xml", "KEI_RAS",
         R"(<FIELD attrname="KEI_RAS" fieldtype="i2"><PARAM Name="ORIGIN" Value="WASTE_PAYMENT.KEI_RAS" Roundtrip="True" /></FIELD>)"},
        {"waste_fact.xml", "PBEGIN_SL",
         R"(<FIELD attrname="PBEGIN_SL" fieldtype="r8"><PARAM Name="ORIGIN" Value="WASTE_FACT.PBEGIN" Roundtrip="True" /></FIELD>)"},
        {"waste_fact.xml", "TOTALLCOST_LIM",
         R"(<FIELD attrname="TOTALLCOST_LIM" fieldtype="fixed" DECIMALS="2" WIDTH="18"><PARAM Name="ORIGIN" Value="WASTE_FACT.TOTALLCOST_LGZ" Roundtrip="True" /></FIELD>)"},
        {"waste_fact.xml", "TOTALLCOST_SVLIM",
         R"(<FIELD attrname="TOTALLCOST_SVLIM" fieldtype="fixed" DECIMALS="2" WIDTH="18"><PARAM Name="ORIGIN" Value="WASTE_FACT.TOTALLCOST_LGZ" Roundtrip="True" /></FIELD>)"},
        {"b0002.xml", "DATEENDPDV", R"(<FIELD attrname="DATEENDPDV" fieldtype="date"></FIELD>)"},
        {"b0308rzv.xml", "IDNORM",
         R"(<FIELD attrname="IDNORM" fieldtype="fixed" DECIMALS="0" WIDTH="17" required="true"></FIELD>)"},
    };
    // The message names both file and field, since several cases share a packet.
    for (const auto& c : cases)
        EXPECT_EQ(Element(c.file, c.field), QString::fromLatin1(c.element)) << c.file << " " << c.field;
}

TEST(TcPacketCatalogTest, MetadataBlockAroundTheFields)
{
    // MetadataLines() yields the header, then the opening DATAPACKET, METADATA and FIELDS tags,
    // then one line per field in order. After those come the closing FIELDS tag, the packet's
    // params line and the closing METADATA tag; DATAPACKET is not closed among these lines.
    const QStringList lines = TcPacketCatalog::Get(QStringLiteral("spisokkr.xml")).MetadataLines();
    EXPECT_EQ(lines, (QStringList{
                         R"(<?xml version="1.0" encoding="windows-1251" standalone="yes" ?>)",
                         R"(<DATAPACKET Version="2.0">)",
                         "<METADATA>",
                         "<FIELDS>",
                         R"(<FIELD attrname="KODP" fieldtype="string" WIDTH="20" />)",
                         R"(<FIELD attrname="NGDU" fieldtype="string" WIDTH="18" />)",
                         "</FIELDS>",
                         "<PARAMS />",
                         "</METADATA>",
                     }));
    // Get() throws TcError for a file name that no catalog entry has.
    EXPECT_THROW(TcPacketCatalog::Get(QStringLiteral("Water_obj_Char.xml")), TcError);
}
