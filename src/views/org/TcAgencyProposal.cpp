#include "views/org/TcAgencyProposal.h"

#include "catalog/TcOktmoField.h"
#include "ops/org/TcOrgReads.h"

#include <QComboBox>

namespace {

struct Region
{
    const char* prefix; // of the OKTMO codes of the region
    const char* body;   // the body's name after "... природопользования по "
};

// The Nenets okrug's codes lie inside those of the Arkhangelsk region.
constexpr Region kRegions[] = {
    {"45", "г. Москве и Калужской области"},
    {"29", "г. Москве и Калужской области"},
    {"25", "Иркутской области"},
    {"46", "Московской и Смоленской областям"},
    {"66", "Московской и Смоленской областям"},
    {"22", "Нижегородской области и Республике Мордовия"},
    {"89", "Нижегородской области и Республике Мордовия"},
    {"87", "Республике Коми и Ненецкому автономному округу"},
    {"118", "Республике Коми и Ненецкому автономному округу"},
    {"36", "Самарской и Ульяновской областям"},
    {"73", "Самарской и Ульяновской областям"},
    {"63", "Саратовской и Пензенской областям"},
    {"56", "Саратовской и Пензенской областям"},
    {"98", "Республике Саха (Якутия)"},
};

const char* const kBodyPrefix = "Федеральной службы по надзору в сфере природопользования по ";

} // namespace

TcAgencyProposal::TcAgencyProposal(QComboBox* agencies, TcOktmoField* oktmo)
    : QObject(agencies), m_agencies(agencies), m_initialIndex(agencies->currentIndex()),
      m_chosen(agencies->currentData().isValid() && agencies->currentData().toInt() != Undefined)
{
    connect(agencies, &QComboBox::activated, this, [this] { m_chosen = true; });
    connect(oktmo, &TcOktmoField::CodeChanged, this, &TcAgencyProposal::Propose);
    Propose(oktmo->Code());
}

void TcAgencyProposal::Propose(const QString& oktmo)
{
    if (m_chosen)
        return;
    // A region without a known body brings back what was shown at first:
    // nothing is written that neither the user nor the reference decided.
    const int body = ForOktmo(oktmo);
    m_agencies->setCurrentIndex(body != 0 ? m_agencies->findData(body) : m_initialIndex);
}

int TcAgencyProposal::ForOktmo(const QString& oktmo)
{
    for (const Region& region : kRegions) {
        if (!oktmo.startsWith(QLatin1String(region.prefix)))
            continue;
        // "Межрегиональное управление …" or, for a single region, "Управление …".
        return TcOrgReads::AgencyEndingWith(QString::fromUtf8(kBodyPrefix) + QString::fromUtf8(region.body));
    }
    return 0;
}

QStringList TcAgencyProposal::KnownRegions()
{
    QStringList prefixes;
    for (const Region& region : kRegions)
        prefixes << QString::fromLatin1(region.prefix);
    return prefixes;
}
