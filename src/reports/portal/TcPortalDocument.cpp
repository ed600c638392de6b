/*
 * Writes the federal-portal XML of one quarter through a TcPortalWriter in one forward pass. Write
 * opens the root DATA_PACKET_NI and sets its attributes, then fills ORG_INFO: the organisation's
 * fields, one document element per permit binding, the site objects of each kind, and last the
 * CALC_PAYMENT part, which TcPortalPayment writes with the same writer and callback. Each part
 * reads the data database with its own query. Agency names and codes and substance codes come from
 * the reference database through the static look-ups. Elements must be opened and closed in
 * exactly this nesting, since nothing written can be revisited.
 */
#include "reports/portal/TcPortalDocument.h"

#include "base/TcFieldValue.h"
#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "model/TYearModel.h"
#include "reports/TcReportFormat.h"
#include "reports/portal/TcPortalPayment.h"
#include "reports/portal/TcPortalWriter.h"
#include "storage/TcDatabase.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
// Values of [type_nv].[num] that pick the sites of one kind in WriteSiteObjects.
constexpr int kAir = 1;
constexpr int kWater = 3;
constexpr int kWaste = 4;

// Values of [certificate].[type]; a binding of any other type writes no document.
constexpr int kEmissionPermit = 1;
constexpr int kWaterPermit = 3;
constexpr int kWastePermit = 4;

constexpr int kFixedAmount = 12; // permitted amounts of air and water
constexpr int kFixedLimit = 6;   // waste limits

QString Id(int id)
{
    return QString::number(id);
}

// Compares the display text of the organisation type, so the literal must match that text exactly,
// as "foreign" or "opo" do.
bool OrgTypeIs(const TOrgModel& org, const char* type)
{
    return TOrgModel::OrgTypeText(org.OrgType) == QLatin1String(type);
}

QString WithoutBlanksAndTabs(QString code)
{
    // Only blanks and tabs are removed: a code such as "4 71 101 01 52 1" becomes "47110101521",
    // whose last character is then taken as the hazard class.
    code.remove(QLatin1Char(' '));
    code.remove(QLatin1Char('\t'));
    return code;
}

// The permitted amounts of one permit for one kind of substance table.
struct PollutantLayout
{
    const char* table;     // [atmosphere_cert] or [water_cert]
    const char* reference; // DirAtmosphere or DirWater
    const char* element;
    const char* code;
    // Each pair is {column of the cert table, element written}; both columns are selected by name
    // and written in this order.
    const char* amounts[2][2]; // column, element
};

const PollutantLayout kEmissionPollutant{
    "atmosphere_cert", "DirAtmosphere", "EMISS_POLLUTANT", "KDZV", {{"pdv", "PDV"}, {"vsv", "VSV"}}};
const PollutantLayout kWaterPollutant{
    "water_cert", "DirWater", "WATER_POLLUTANT", "KZW", {{"pds", "MPDS"}, {"vss", "MVSS"}}};

// Writes one element per row of the cert table with the given id_cert. The substance code is
// looked up in the reference table for every row, and a substance without a row there is written
// as 0.
void WritePollutants(TcPortalWriter& writer, int certId, const PollutantLayout& layout)
{
    const QString table = QString::fromLatin1(layout.table);
    const std::unique_ptr<TcQuery> rows = TcStorage::Query(
        QStringLiteral("select [id_substance], [name], [%1], [%2] from [%3] where [id_cert] = ")
            .arg(QLatin1String(layout.amounts[0][0]), QLatin1String(layout.amounts[1][0]), table)
        + Id(certId));
    while (rows->Next()) {
        writer.Start(QString::fromLatin1(layout.element));
        writer.Integer(QString::fromLatin1(layout.code),
                       TcPortalDocument::PortalCode(QString::fromLatin1(layout.reference),
                                                    rows->GetInteger(QStringLiteral("id_substance"))));
        writer.Text(QStringLiteral("KZW_REFNAME"), rows->GetString(QStringLiteral("name")));
        // For the emission layout this writes PDV from [pdv], then VSV from [vsv], each with 12
        // decimals.
        for (const auto& amount : layout.amounts)
            writer.Fixed(QString::fromLatin1(amount[1]), rows->GetDouble(QString::fromLatin1(amount[0])), kFixedAmount);
        writer.End();
    }
}
}

// Element names of one kind of site object.
struct TcPortalDocument::ObjectNames
{
    const char* element;
    const char* id;
    const char* name;
    const char* address;
    // Of the static name sets in WriteOrgInfo, only the waste set turns this on.
    bool wasteFlags; // IND_ZONE, IND_SPEC and ID_EO follow
};

TcPortalDocument::TcPortalDocument(TcPortalWriter& writer, TQuarterModel& quarter, TYearModel& year, TOrgModel& org,
                                   std::function<void()> rowWritten)
    : m_writer(writer), m_quarter(quarter), m_year(year), m_org(org), m_rowWritten(std::move(rowWritten))
{
}

// WriteRoot leaves DATA_PACKET_NI open for its attributes and for ORG_INFO; the End after
// WriteOrgInfo closes it, and Finish must come last.
void TcPortalDocument::Write(const QString& expDate)
{
    WriteRoot(expDate);
    WriteOrgInfo();
    m_writer.End();
    m_writer.Finish();
}

// Each call runs its own query on the reference database, and the stored code is narrowed to int.
int TcPortalDocument::RpnCode(int idAgency)
{
    return static_cast<int>(TcFieldValue::AsInteger(TcStorage::Spr().Scalar(
        QStringLiteral("rpn_code"), QStringLiteral("select [rpn_code] from [rpn] where [id] = ") + Id(idAgency))));
}

QString TcPortalDocument::RpnName(int idAgency)
{
    return TcFieldValue::AsString(TcStorage::Spr().Scalar(
        QStringLiteral("full_name"), QStringLiteral("select [full_name] from [rpn] where [id] = ") + Id(idAgency)));
}

int TcPortalDocument::PortalCode(const QString& table, int idSubstance)
{
    return static_cast<int>(TcFieldValue::AsInteger(TcStorage::Spr().Scalar(
        QStringLiteral("code_adicom"),
        QStringLiteral("select [code_adicom] from [") + table + QStringLiteral("] where [id] = ") + Id(idSubstance))));
}

bool TcPortalDocument::IsCorrection() const
{
    return m_quarter.IsCorrection;
}

void TcPortalDocument::WriteRoot(const QString& expDate)
{
    // Attributes can only follow the start tag directly, so all of them are set here, before
    // WriteOrgInfo adds any child.
    m_writer.Start(QStringLiteral("DATA_PACKET_NI"));
    m_writer.Attribute(QStringLiteral("Version"), QStringLiteral("1.4"));
    m_writer.Attribute(QStringLiteral("Program"), QStringLiteral("Tundravis393"));
    m_writer.Attribute(QStringLiteral("ExpDate"), expDate);
    m_writer.Attribute(QStringLiteral("DocType"), QStringLiteral("0"));
    // An agency with no code writes RPN_TO="0", the case that Warning in TcAdicomXMLExport reports
    // to the user.
    m_writer.Attribute(QStringLiteral("RPN_TO"), TcReportFormat::Integer(RpnCode(m_org.IdAgency)));
    m_writer.Attribute(QStringLiteral("YEAR"), TcReportFormat::Integer(m_year.Year));
    m_writer.Attribute(QStringLiteral("RPT_PERIOD"), TcReportFormat::Integer(m_quarter.Quarter));
    // A primary report gets CALC_TYPE 1 and no NUMB_COR_RPT; correction n gets CALC_TYPE 2 and
    // NUMB_COR_RPT n.
    m_writer.Attribute(QStringLiteral("CALC_TYPE"), IsCorrection() ? QStringLiteral("2") : QStringLiteral("1"));
    if (IsCorrection())
        m_writer.Attribute(QStringLiteral("NUMB_COR_RPT"), TcReportFormat::Integer(m_quarter.CorrectionIndex));
}

void TcPortalDocument::WriteOrgInfo()
{
    // A foreign organisation writes FINDIVID as true and leaves out CHIEF and ACNTG.
    const bool foreign = OrgTypeIs(m_org, "foreign");
    m_writer.Start(QStringLiteral("ORG_INFO"));
    m_writer.Text(QStringLiteral("ID_ORG"), m_org.Uuid);
    m_writer.Text(QStringLiteral("FNAME"), m_org.Title);
    m_writer.Text(QStringLiteral("SNAME"), m_org.Title);
    m_writer.Boolean(QStringLiteral("FINDIVID"), foreign);
    m_writer.Text(QStringLiteral("INN"), m_org.Inn);
    m_writer.Text(QStringLiteral("KPP"), m_org.Kpp);
    // The element named OKATO receives the organisation's OKTMO; the site objects below do the
    // same with their section's OKTMO.
    m_writer.Text(QStringLiteral("ADDJ_OKATO"), m_org.Oktmo);
    m_writer.Text(QStringLiteral("ADDJ_INDEX"), m_org.AddressIndex);
    m_writer.Text(QStringLiteral("ADDR_JUR"), m_org.AddressRegion);
    m_writer.Text(QStringLiteral("ADDJ_STREET"), m_org.AddressStreet);
    m_writer.Text(QStringLiteral("PHONE"), m_org.Phone);
    if (!foreign) {
        m_writer.Text(QStringLiteral("CHIEF"), m_org.DirectorName);
        m_writer.Text(QStringLiteral("ACNTG"), m_org.BookerName);
    }
    // SEP_DIV is true only for the type whose text is "opo".
    m_writer.Boolean(QStringLiteral("SEP_DIV"), OrgTypeIs(m_org, "opo"));
    // Inside ORG_INFO the order is fixed: permit documents, then site objects, then the payment
    // calculation.
    WritePermitDocuments();
    static const ObjectNames emission{"EMISS_OBJECT", "ID_EO", "NAME_EO", "ADDR_EO", false};
    static const ObjectNames water{"WATER_OBJECT", "ID_WO", "NAME_WO", "ADDR_WO", false};
    static const ObjectNames waste{"WASTE_OBJECT", "ID_WSO", "NAME_WSO", "ADDR_WSO", true};
    // Waste sites are written twice: here as EMISS_OBJECT with the emission names, and below as
    // WASTE_OBJECT. The WASTE_OBJECT's ID_EO repeats the same uuid, the id that WASTE_DOC uses for
    // its site.
    WriteSiteObjects(kAir, emission);
    WriteSiteObjects(kWaste, emission);
    WriteSiteObjects(kWater, water);
    WriteSiteObjects(kWaste, waste);
    // rowWritten is only passed on here; this class never calls it, so progress counts only the
    // payment rows.
    TcPortalPayment(m_writer, m_quarter, m_year, m_org, m_rowWritten).Write();
    m_writer.End();
}

// One document per binding of a permit to a site of the quarter.
void TcPortalDocument::WritePermitDocuments()
{
    // The inner joins drop a binding whose certificate, site or site section is missing, and the
    // quarter is taken from the site. A certificate bound to two sites yields two rows, and so two
    // documents.
    const std::unique_ptr<TcQuery> bindings = TcStorage::Query(
        QStringLiteral("select [cert_mappings].[uuid] as [binding_uuid], [certificate].[id] as [cert_id], "
                       "[certificate].[type] as [cert_type], [certificate].[number], [certificate].[date], "
                       "[certificate].[date_begin], [certificate].[date_end], [prom].[uuid] as [site_uuid] "
                       "from (([cert_mappings] inner join [certificate] on [certificate].[id] = "
                       "[cert_mappings].[id_cert]) inner join [prom] on [prom].[id] = [cert_mappings].[id_prom]) "
                       "inner join [object] on [object].[id_object] = [prom].[id_object] "
                       "where [prom].[id_quarter] = ")
        + Id(m_quarter.Id));
    while (bindings->Next()) {
        switch (bindings->GetInteger(QStringLiteral("cert_type"))) {
        case kEmissionPermit:
            WriteEmissionDoc(*bindings);
            break;
        case kWaterPermit:
            WriteWaterDoc(*bindings);
            break;
        case kWastePermit:
            WriteWasteDoc(*bindings);
            break;
        default:
            break;
        }
    }
}

// The document id is the binding's uuid, not the certificate's, which keeps apart the two
// documents of a certificate bound to two sites; DATE_DOC keeps only the date part.
void TcPortalDocument::WriteDocHeader(const TcQuery& binding, const QString& idElement)
{
    m_writer.Text(idElement, binding.GetString(QStringLiteral("binding_uuid")));
    m_writer.Text(QStringLiteral("NUM_DOC"), binding.GetString(QStringLiteral("number")));
    m_writer.Text(QStringLiteral("DATE_DOC"), TcReportFormat::Date(binding.GetDateTime(QStringLiteral("date")).date()));
}

// Both dates lose their time of day before formatting.
void TcPortalDocument::WriteValidity(const TcQuery& binding)
{
    m_writer.Text(QStringLiteral("DATE_BEGIN"),
                  TcReportFormat::Date(binding.GetDateTime(QStringLiteral("date_begin")).date()));
    m_writer.Text(QStringLiteral("DATE_END"),
                  TcReportFormat::Date(binding.GetDateTime(QStringLiteral("date_end")).date()));
}

// EMISSION_DOC holds the header, the validity dates and OBJ_EMISS_DOC, which in turn holds the
// site id and the pollutants; the two End calls close them inner first.
void TcPortalDocument::WriteEmissionDoc(const TcQuery& binding)
{
    m_writer.Start(QStringLiteral("EMISSION_DOC"));
    WriteDocHeader(binding, QStringLiteral("ID_ED"));
    WriteValidity(binding);
    m_writer.Start(QStringLiteral("OBJ_EMISS_DOC"));
    m_writer.Text(QStringLiteral("ID_EO"), binding.GetString(QStringLiteral("site_uuid")));
    WritePollutants(m_writer, binding.GetInteger(QStringLiteral("cert_id")), kEmissionPollutant);
    m_writer.End();
    m_writer.End();
}

// The validity dates of a water permit sit under its object, not under the document.
void TcPortalDocument::WriteWaterDoc(const TcQuery& binding)
{
    m_writer.Start(QStringLiteral("WATER_DOC"));
    WriteDocHeader(binding, QStringLiteral("ID_WD"));
    m_writer.Start(QStringLiteral("OBJ_WATER_DOC"));
    m_writer.Text(QStringLiteral("ID_WO"), binding.GetString(QStringLiteral("site_uuid")));
    WriteValidity(binding);
    WritePollutants(m_writer, binding.GetInteger(QStringLiteral("cert_id")), kWaterPollutant);
    m_writer.End();
    m_writer.End();
}

// Built like the emission document, but the limits come from [waste_cert] and each is written as
// one WASTE_POLLUTANT by WriteWastePollutant.
void TcPortalDocument::WriteWasteDoc(const TcQuery& binding)
{
    m_writer.Start(QStringLiteral("WASTE_DOC"));
    WriteDocHeader(binding, QStringLiteral("ID_WSD"));
    WriteValidity(binding);
    m_writer.Start(QStringLiteral("OBJ_WASTE_DOC"));
    m_writer.Text(QStringLiteral("ID_EO"), binding.GetString(QStringLiteral("site_uuid")));
    const std::unique_ptr<TcQuery> limits = TcStorage::Query(
        QStringLiteral("select [fkko], [name], [limit], [id_custom_fkko], [is_custom] from [waste_cert] "
                       "where [id_cert] = ")
        + Id(binding.GetInteger(QStringLiteral("cert_id"))));
    while (limits->Next())
        WriteWastePollutant(*limits);
    m_writer.End();
    m_writer.End();
}

void TcPortalDocument::WriteWastePollutant(const TcQuery& limit)
{
    const QString code = WithoutBlanksAndTabs(limit.GetString(QStringLiteral("fkko")));
    // A custom waste carries its own hazard class; a classifier code ends in it.
    const QString hazardClass = limit.GetBoolean(QStringLiteral("is_custom"))
                                    ? TcFieldValue::AsString(TcStorage::Scalar(
                                        QStringLiteral("class_danger"),
                                        QStringLiteral("select [class_danger] from [custom_fkko] where [id] = ")
                                            + Id(limit.GetInteger(QStringLiteral("id_custom_fkko")))))
                                    : code.right(1);
    // ID_WASTE is the code with blanks and tabs removed, the same text the hazard class was cut
    // from.
    m_writer.Start(QStringLiteral("WASTE_POLLUTANT"));
    m_writer.Text(QStringLiteral("ID_WASTE"), code);
    m_writer.Text(QStringLiteral("NONE_FKKO"), limit.GetString(QStringLiteral("name")));
    m_writer.Text(QStringLiteral("WTYPE"), hazardClass);
    m_writer.Fixed(QStringLiteral("WSNORMY"), limit.GetDouble(QStringLiteral("limit")), kFixedLimit);
    m_writer.End();
}

// Sites are matched to the quarter through [type_nv].[id_quarter] and to the kind through
// [type_nv].[num]; the inner join skips a site without a row in [object].
void TcPortalDocument::WriteSiteObjects(int kind, const ObjectNames& names)
{
    const std::unique_ptr<TcQuery> sites = TcStorage::Query(
        QStringLiteral("select [prom].[uuid], [prom].[name], [prom].[address], [prom].[cb1], [prom].[cb2], "
                       "[prom].[prom_zona], [prom].[spec_polygon], [object].[oktmo] "
                       "from ([prom] inner join [type_nv] on [type_nv].[id_type] = [prom].[id_type]) "
                       "inner join [object] on [object].[id_object] = [prom].[id_object] "
                       "where [type_nv].[num] = ")
        + Id(kind) + QStringLiteral(" and [type_nv].[id_quarter] = ") + Id(m_quarter.Id));
    while (sites->Next()) {
        const QString uuid = sites->GetString(QStringLiteral("uuid"));
        m_writer.Start(QString::fromLatin1(names.element));
        m_writer.Text(QString::fromLatin1(names.id), uuid);
        m_writer.Text(QString::fromLatin1(names.name), sites->GetString(QStringLiteral("name")));
        // OKATO here is the OKTMO of the site's section, read from [object], not one of the site
        // itself.
        m_writer.Text(QStringLiteral("OKATO"), sites->GetString(QStringLiteral("oktmo")));
        m_writer.Text(QString::fromLatin1(names.address), sites->GetString(QStringLiteral("address")));
        // URBAN_AIR is true only when cb2 is exactly 1. AREA_INFO is written as 1 only when cb1 is
        // exactly 1, so 0, 2 or any other value gives 0.
        m_writer.Boolean(QStringLiteral("URBAN_AIR"), sites->GetInteger(QStringLiteral("cb2")) == 1);
        m_writer.Integer(QStringLiteral("AREA_INFO"), sites->GetInteger(QStringLiteral("cb1")) == 1 ? 1 : 0);
        if (names.wasteFlags) {
            m_writer.Boolean(QStringLiteral("IND_ZONE"), sites->GetBoolean(QStringLiteral("prom_zona")));
            m_writer.Boolean(QStringLiteral("IND_SPEC"), sites->GetBoolean(QStringLiteral("spec_polygon")));
            // ID_EO repeats this site's uuid, the same id its EMISS_OBJECT carries.
            m_writer.Text(QStringLiteral("ID_EO"), uuid);
        }
        m_writer.End();
    }
}
