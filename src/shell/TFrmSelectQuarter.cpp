#include "shell/TFrmSelectQuarter.h"

#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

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
    connect(comboYear, &QComboBox::currentIndexChanged, this, &TFrmSelectQuarter::FillQuarters);
    FillYears();
}

void TFrmSelectQuarter::FillYears()
{
    const auto years = TcStorage::Query(QStringLiteral("select [id_year], [year] from [year] where [id_org] = ")
                                        + QString::number(m_orgId) + QStringLiteral(" order by [year] desc"));
    while (years->Next())
        comboYear->addItem(years->GetString(QStringLiteral("year")), years->GetInteger(QStringLiteral("id_year")));
    FillQuarters();
}

void TFrmSelectQuarter::FillQuarters()
{
    comboQuarter->clear();
    if (comboYear->currentIndex() < 0)
        return;
    const auto quarters = TcStorage::Query(
        QStringLiteral("select [id_quarter], [quarter] from [quarter] where [id_year] = ")
        + QString::number(comboYear->currentData().toInt()) + QStringLiteral(" order by [quarter] desc"));
    while (quarters->Next())
        comboQuarter->addItem(quarters->GetString(QStringLiteral("quarter")),
                              quarters->GetInteger(QStringLiteral("id_quarter")));
}

int TFrmSelectQuarter::SelectedQuarterId() const
{
    return comboQuarter->currentIndex() < 0 ? 0 : comboQuarter->currentData().toInt();
}
