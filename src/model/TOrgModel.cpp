/*
 * Maps one [org] row to a model and back. Get reads every column into the public fields; Values
 * turns the fields into column and literal pairs, which Save and SaveChanges hand to InsertSql or
 * UpdateSql. The organisation type is stored as text and the industry type as a reordered integer,
 * so four static table functions translate both ways and fall back to defaults on unknown codes.
 * Save on a new model inserts the row, takes its key from GetLastId, and then binds the default
 * coefficient set. The agency names are read once from the reference database and cached in the
 * model.
 */
#include "model/TOrgModel.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDatabase.h"
#include "storage/TcStorage.h"

#include <QStringList>

#include <array>

namespace {
// The default organisation type is position 1 of OrgTypeTexts, that is "org".
constexpr int kDefaultOrgType = 1;
// The default industry type 3 is stored in [type_prod] as 1, through kIndustryTypeValues.
constexpr int kDefaultIndustryType = 3;

// The list is a function-local static, so it is built on the first call and shared afterwards; a
// text's position plus one is its type number.
const QStringList& OrgTypeTexts()
{
    static const QStringList texts = {QStringLiteral("org"), QStringLiteral("opo"), QStringLiteral("foreign")};
    return texts;
}

constexpr std::array<int, 3> kIndustryTypeValues = {2, 3, 1};

TModelField Field(const char* name, const char* type)
{
    return TModelField(QString::fromLatin1(name), QString::fromLatin1(type));
}
}

TOrgModel::TOrgModel() : TSolidModel(QStringLiteral("org"), QStringLiteral("id_org"))
{
}

QString TOrgModel::OrgTypeText(int orgType)
{
    // A type outside 1 to the list size falls back to the default; for example, 4 or 0 gives index
    // 1 and so "org".
    const int index = orgType >= 1 && orgType <= OrgTypeTexts().size() ? orgType : kDefaultOrgType;
    return OrgTypeTexts().at(index - 1);
}

int TOrgModel::OrgTypeFromText(const QString& text)
{
    const qsizetype index = OrgTypeTexts().indexOf(text);
    // indexOf needs an exact, case-sensitive match, so "OPO" or an empty text gives the default 1,
    // while "opo" at position 1 gives 2.
    return index < 0 ? kDefaultOrgType : static_cast<int>(index) + 1;
}

int TOrgModel::IndustryTypeValue(int industryType)
{
    const int index = industryType >= 1 && industryType <= 3 ? industryType : kDefaultIndustryType;
    // Out-of-range types go through the default; for example, IndustryType 0 gives index 3 and the
    // stored value 1.
    return kIndustryTypeValues[index - 1];
}

int TOrgModel::IndustryTypeFromValue(int value)
{
    // This is a linear search of the three stored values; for example, value 3 sits at position 1
    // and gives type 2, and an unknown value such as 7 gives 3.
    for (std::size_t i = 0; i < kIndustryTypeValues.size(); ++i)
        if (kIndustryTypeValues[i] == value)
            return static_cast<int>(i) + 1;
    return kDefaultIndustryType;
}

std::unique_ptr<TOrgModel> TOrgModel::Get(int id)
{
    // The id is a number, so it is appended without quoting.
    const std::unique_ptr<TcQuery> query = TcStorage::Query(QStringLiteral("SELECT * FROM [org] WHERE [id_org] = ")
                                                            + QString::number(id));
    auto model = std::make_unique<TOrgModel>();
    // This marks the model as read, so Save takes the update path.
    model->m_isNew = false;
    model->Id = query->GetInteger(QStringLiteral("id_org"));
    model->Title = query->GetString(QStringLiteral("name"));
    model->Inn = query->GetString(QStringLiteral("inn"));
    model->Kpp = query->GetString(QStringLiteral("kpp"));
    model->IdAgency = query->GetInteger(QStringLiteral("id_agency"));
    model->Oktmo = query->GetString(QStringLiteral("oktmo"));
    model->AddressIndex = query->GetString(QStringLiteral("address_index"));
    model->AddressRegion = query->GetString(QStringLiteral("address_region"));
    model->AddressStreet = query->GetString(QStringLiteral("address_street"));
    model->Phone = query->GetString(QStringLiteral("telephone"));
    model->DirectorName = query->GetString(QStringLiteral("director"));
    model->BookerName = query->GetString(QStringLiteral("gl_buh"));
    // An unknown text in the row becomes type 1 and is written back as "org" on the next Save.
    model->OrgType = OrgTypeFromText(query->GetString(QStringLiteral("type")));
    model->IndustryType = IndustryTypeFromValue(query->GetInteger(QStringLiteral("type_prod")));
    model->IsSmallBusiness = query->GetBoolean(QStringLiteral("small_business"));
    model->Expanded = query->GetBoolean(QStringLiteral("expanded"));
    model->Uuid = query->GetString(QStringLiteral("uuid"));
    return model;
}

// The codes (ИНН, КПП, OKTMO) are digits from masked fields; they are quoted
// with the same escaping as free text, which leaves digits unchanged.
TModelValues TOrgModel::Values() const
{
    using L = TcSqlLiteral;
    // SaveChanges compares two of these lists by position, so the entries must keep one fixed
    // order.
    return {
        {Field("name", "TEXT"), L::Text(Title)},
        {Field("inn", "TEXT"), L::Text(Inn)},
        {Field("kpp", "TEXT"), L::Text(Kpp)},
        {Field("id_agency", "LONG"), L::Integer(IdAgency)},
        {Field("oktmo", "TEXT"), L::Text(Oktmo)},
        {Field("address_index", "TEXT"), L::Text(AddressIndex)},
        {Field("address_region", "TEXT"), L::Text(AddressRegion)},
        {Field("address_street", "TEXT"), L::Text(AddressStreet)},
        {Field("telephone", "TEXT"), L::Text(Phone)},
        {Field("director", "TEXT"), L::Text(DirectorName)},
        {Field("gl_buh", "TEXT"), L::Text(BookerName)},
        {Field("type", "TEXT"), L::Text(OrgTypeText(OrgType))},
        {Field("type_prod", "LONG"), L::Integer(IndustryTypeValue(IndustryType))},
        {Field("expanded", "YESNO"), L::Boolean(Expanded)},
        {Field("small_business", "YESNO"), L::Boolean(IsSmallBusiness)},
        {Field("uuid", "TEXT(32)"), L::Text(Uuid)},
    };
}

// A new organisation gets the default coefficient set; an update writes the
// set back when it has been read (otherwise the row holds it unchanged).
void TOrgModel::Save()
{
    // An existing row is updated as a whole. The coefficient set is written only if Factors loaded
    // it earlier.
    if (!m_isNew) {
        TcStorage::Exec(UpdateSql(Values()));
        SaveFactors();
        return;
    }
    // The uuid is made before Values is called, so the insert already carries it.
    Uuid = TcStorage::GenerateUuid();
    TcStorage::Exec(InsertSql(Values()));
    // Id must hold the new key before BindDefaultFactors, which binds the set to the row by Id.
    Id = GetLastId();
    BindDefaultFactors();
    // The flag is cleared last, so a second Save updates the row that was just inserted.
    m_isNew = false;
}

void TOrgModel::SaveChanges(const TOrgModel& before)
{
    const TModelValues now = Values();
    const TModelValues then = before.Values();
    TModelValues changed;
    // The comparison goes by literal text; for example, if only Phone differs, the update sets
    // [telephone] alone.
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (now[i].second != then[i].second)
            changed.append(now[i]);
    }
    // With no differing column, no update is sent, but the coefficient set is still saved.
    if (!changed.isEmpty())
        TcStorage::Exec(UpdateSql(changed));
    SaveFactors();
}

void TOrgModel::LoadAgency()
{
    // The cache counts only when both names are non-empty. An agency whose reference row lacks
    // either name is queried again on each call.
    if (!m_agencyName.isEmpty() && !m_agencyShortName.isEmpty())
        return;
    // The names come from the reference database through Spr(), not from the main storage.
    TcQuery query(TcStorage::Spr().Query(QStringLiteral("SELECT [full_name], [short_name] FROM [rpn] WHERE [id] = ")
                                         + QString::number(IdAgency)));
    m_agencyName = query.GetString(QStringLiteral("full_name"));
    m_agencyShortName = query.GetString(QStringLiteral("short_name"));
}

QString TOrgModel::GetAgencyName()
{
    LoadAgency();
    return m_agencyName;
}

QString TOrgModel::GetAgencyShortName()
{
    LoadAgency();
    return m_agencyShortName;
}
