/*
 * Collects the particulars of a new organisation, checks them and creates the organisation. The
 * constructor builds the fields and fills the agency list, then attaches TcAgencyProposal to the
 * list and the OKTMO field. Pressing the create button runs CheckFields, which stops at the first
 * failing rule with a warning. Only when every rule passes does Create store the organisation and
 * record its id in createdId, and then the dialog accepts.
 */
#include "views/org/TFrmCreateOrg.h"

#include "base/log/TErMessage.h"
#include "catalog/TcOktmoField.h"
#include "model/TcOrgCodes.h"
#include "ops/org/TcOrgOps.h"
#include "ops/org/TcOrgReads.h"
#include "views/org/TcAgencyProposal.h"
#include "views/org/TcOrgFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using P = TcOrgFormParts;
}

TFrmCreateOrg::TFrmCreateOrg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmCreateOrg"));
    setWindowTitle(QStringLiteral("Создание новой организации"));
    CreateWidgets();
    FillAgencies();
    // Attached after FillAgencies, once the list holds its entries and its starting choice.
    new TcAgencyProposal(cmbAgency, oktmoField);
}

void TFrmCreateOrg::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateFields());
    layout->addWidget(CreateButtons());
}

QWidget* TFrmCreateOrg::CreateFields()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    edtTitle = P::Field("edtTitle", P::TitleLength, panel);
    // At least as wide as fifty 'x' characters in the current font.
    edtTitle->setMinimumWidth(edtTitle->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    form->addRow(QStringLiteral("Наименование организации: *"), edtTitle);
    edtInn = P::DigitField("edtInn", P::InnLength, panel);
    form->addRow(QStringLiteral("ИНН: *"), edtInn);
    edtKpp = P::DigitField("edtKpp", P::KppLength, panel);
    form->addRow(QStringLiteral("КПП: *"), edtKpp);
    cmbAgency = new QComboBox(panel);
    cmbAgency->setObjectName(QStringLiteral("cmbAgency"));
    form->addRow(QStringLiteral("Управление: *"), cmbAgency);

    oktmoField = new TcOktmoField(panel);
    form->addRow(QStringLiteral("ОКТМО:"), oktmoField);

    edtIndex = P::DigitField("edtIndex", P::IndexLength, panel);
    form->addRow(QStringLiteral("Индекс:"), edtIndex);
    edtRegion = P::Field("edtRegion", P::AddressLength, panel);
    form->addRow(QStringLiteral("Район / насел. пункт"), edtRegion);
    edtStreet = P::Field("edtStreet", P::AddressLength, panel);
    form->addRow(QStringLiteral("Улица, № дома, корп. (стр.)"), edtStreet);
    // Each row's label becomes the buddy of its field. The loop runs before the flag row is added:
    // that row has no label item, and itemAt would return null for it.
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
            label->setBuddy(form->itemAt(row, QFormLayout::FieldRole)->widget());

    auto* flag = new QWidget(panel);
    auto* flagLayout = new QHBoxLayout(flag);
    flagLayout->setContentsMargins(0, 0, 0, 0);
    chkSmallBusiness = P::AddSmallBusinessRow(flagLayout, flag);
    form->addRow(flag);
    return panel;
}

QWidget* TFrmCreateOrg::CreateButtons()
{
    auto* box = new QDialogButtonBox(this);
    btnCreate = box->addButton(QStringLiteral("Создать"), QDialogButtonBox::AcceptRole);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnCreate->setToolTip(QStringLiteral("Создать статический объект"));
    btnCreate->setDefault(true);
    btnCancel = box->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Not an auto default, so Enter keeps triggering the create button.
    btnCancel->setAutoDefault(false);
    // The create button is wired to btnCreateClick rather than to the box's accepted signal, so
    // the dialog closes only after the checks and the save have run.
    connect(btnCreate, &QPushButton::clicked, this, &TFrmCreateOrg::btnCreateClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmCreateOrg::reject);
    return box;
}

void TFrmCreateOrg::FillAgencies()
{
    // Sorted by full name; each entry shows the short name, keeps the id as its data and shows the
    // full name as its tooltip.
    for (const TcOrgReads::Agency& agency : TcOrgReads::Agencies(TcOrgReads::AgencyOrder::FullName)) {
        cmbAgency->addItem(agency.shortName, agency.id);
        cmbAgency->setItemData(cmbAgency->count() - 1, agency.fullName, Qt::ToolTipRole);
    }
    const int index = cmbAgency->findData(TcAgencyProposal::Undefined);
    // Starts on the undefined agency, or on the first entry if no entry has that id.
    cmbAgency->setCurrentIndex(index >= 0 ? index : 0);
}

bool TFrmCreateOrg::CheckFields()
{
    // The title is trimmed, so a title made only of spaces counts as empty; the index is taken
    // exactly as typed.
    const QString title = edtTitle->text().trimmed();
    const QString index = edtIndex->text();
    QString failure;
    // Only the first failing rule sets the message. The rules run in this order: title, INN, KPP,
    // then the optional index, which must have exactly IndexLength characters when given, and last
    // the duplicate name.
    if (title.isEmpty())
        failure = QStringLiteral("Укажите наименование организации");
    else if (!TcOrgCodes::CheckInn(edtInn->text().trimmed()))
        failure = P::InnError(edtInn->text().trimmed());
    else if (!TcOrgCodes::CheckKpp(edtKpp->text().trimmed()))
        failure = P::KppError();
    else if (!index.isEmpty() && index.size() != P::IndexLength)
        failure = QStringLiteral("Индекс введен неверно");
    else if (TcOrgReads::NameExists(title))
        failure = QStringLiteral("Организация с именем \"") + title + QStringLiteral("\" уже существует.");
    if (failure.isEmpty())
        return true;
    TErMessage::Warning(failure, this);
    return false;
}

void TFrmCreateOrg::btnCreateClick()
{
    if (!CheckFields())
        return;
    Create();
    accept();
}

void TFrmCreateOrg::Create()
{
    TcOrgOps::Particulars org;
    // A new organisation always starts as type 1, an organisation rather than a division or a
    // foreign person, and as industry 3, the "other kinds" choice.
    org.orgType = 1;
    org.industryType = 3;
    org.smallBusiness = chkSmallBusiness->isChecked();
    org.title = edtTitle->text().trimmed();
    org.oktmo = oktmoField->Code();
    // The agency id comes from the current entry's data, which may still be the undefined agency.
    org.agencyId = cmbAgency->currentData().toInt();
    org.addressIndex = edtIndex->text();
    org.addressRegion = edtRegion->text();
    org.addressStreet = edtStreet->text();
    org.inn = edtInn->text().trimmed();
    org.kpp = edtKpp->text().trimmed();
    // createdId stays -1 when the dialog closes without creating an organisation.
    createdId = TcOrgOps::Create(org);
}
