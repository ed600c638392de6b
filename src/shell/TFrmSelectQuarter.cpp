/*
 * Fills a year combo with the organisation's years, newest first, and refills the quarter combo,
 * latest first, whenever the year changes. Both combos keep the record id as item data, and the
 * result is read through SelectedQuarterId.
 */
#include "shell/TFrmSelectQuarter.h"

#include "ops/org/TcOrganisationReads.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

TFrmSelectQuarter::TFrmSelectQuarter(QWidget* owner, int orgId) : QDialog(owner), m_orgId(orgId)
{
    setObjectName(QStringLiteral("TFrmSelectQuarter"));
    setWindowTitle(QStringLiteral("Выбор квартала"));
    comboYear = new QComboBox(this);
    comboYear->setObjectName(QStringLiteral("comboYear"));
    comboQuarter = new QComboBox(this);
    comboQuarter->setObjectName(QStringLiteral("comboQuarter"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Год:"), comboYear);
    form->addRow(QStringLiteral("&Квартал:"), comboQuarter);
    form->addRow(buttons);
    // Connected before FillYears, so adding the first year already makes it current and fills its
    // quarters through this signal.
    connect(comboYear, &QComboBox::currentIndexChanged, this, &TFrmSelectQuarter::FillQuarters);
    FillYears();
}

void TFrmSelectQuarter::FillYears()
{
    for (const auto& year : TcOrganisationReads::Years(m_orgId, TcOrganisationReads::Order::Descending))
        comboYear->addItem(year.text, year.id);
    // Called again so that an organisation with no years still ends with an empty quarter combo;
    // FillQuarters clears first, so the second fill does not double the list.
    FillQuarters();
}

void TFrmSelectQuarter::FillQuarters()
{
    comboQuarter->clear();
    if (comboYear->currentIndex() < 0)
        return;
    const int yearId = comboYear->currentData().toInt();
    for (const auto& quarter : TcOrganisationReads::Quarters(yearId, TcOrganisationReads::Order::Descending))
        comboQuarter->addItem(quarter.text, quarter.id);
}

int TFrmSelectQuarter::SelectedQuarterId() const
{
    return comboQuarter->currentIndex() < 0 ? 0 : comboQuarter->currentData().toInt();
}
