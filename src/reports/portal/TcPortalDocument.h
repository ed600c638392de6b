#pragma once

#include <QString>

#include <functional>

class TcPortalWriter;
class TcQuery;
class TOrgModel;
class TQuarterModel;
class TYearModel;

// The federal-portal report of one quarter as XML: the root DATA_PACKET_NI
// with its attributes, ORG_INFO with the organisation, its permit documents
// and its sites, and the payment calculation (TcPortalPayment). Reads the
// data database as it is; the caller has run the section recount before.
// The models belong to the caller and must outlive the document.
class TcPortalDocument
{
public:
    // rowWritten, when given, is called after each substance row written.
    TcPortalDocument(TcPortalWriter& writer, TQuarterModel& quarter, TYearModel& year, TOrgModel& org,
                     std::function<void()> rowWritten = {});

    // Writes the whole document; ExpDate is the given local creation time
    // in the form yyyy-mm-ddThh:mm:ssZ.
    void Write(const QString& expDate);

    // Reference look-ups; an id without a row reads as 0 or the empty text.
    static int RpnCode(int idAgency);
    static QString RpnName(int idAgency);
    static int PortalCode(const QString& table, int idSubstance);

private:
    void WriteRoot(const QString& expDate);
    void WriteOrgInfo();
    void WritePermitDocuments();
    void WriteEmissionDoc(const TcQuery& binding);
    void WriteWaterDoc(const TcQuery& binding);
    void WriteWasteDoc(const TcQuery& binding);
    void WriteWastePollutant(const TcQuery& limit);
    void WriteDocHeader(const TcQuery& binding, const QString& idElement);
    void WriteValidity(const TcQuery& binding);

    struct ObjectNames;
    void WriteSiteObjects(int kind, const ObjectNames& names);

    bool IsCorrection() const;

    TcPortalWriter& m_writer;
    TQuarterModel& m_quarter;
    TYearModel& m_year;
    TOrgModel& m_org;
    std::function<void()> m_rowWritten;
};
