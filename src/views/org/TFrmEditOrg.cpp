/*
 * Shows every particular of one organisation for editing and saves them. The constructor builds
 * the widgets, then LoadData reads the organisation into loaded. LoadData fills the fields, checks
 * the type and industry, enables the matching people's fields and fills the agency list. Each
 * organisation-type radio owns a set of people's fields, collected in three lists that rbTypeClick
 * enables or disables together. On save CheckFields must pass; then TakeFields gathers the
 * particulars, using only the checked type's people, and Save hands them to TcOrgOps::Save
 * together with the loaded model.
 */
#include "views/org/TFrmEditOrg.h"

#include "base/log/TErMessage.h"
#include "catalog/TcOktmoField.h"
#include "model/TOrgModel.h"
#include "model/TcOrgCodes.h"
#include "ops/org/TcOrgReads.h"
#include "views/org/TcAgencyProposal.h"
#include "views/org/TcOrgFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using P = TcOrgFormParts;

QLabel* Hint(QWidget* parent)
{
    auto* hint = new QLabel(QStringLiteral("(фамилия, имя, отчество)"), parent);
    // Disabled, so the hint beside a person's field is drawn greyed.
    hint->setEnabled(false);
    return hint;
}
}

TFrmEditOrg::TFrmEditOrg(QWidget* owner, int orgId) : QDialog(owner), orgId(orgId)
{
    setObjectName(QStringLiteral("TFrmEditOrg"));
    setWindowTitle(QStringLiteral("Данные по организации"));
    CreateWidgets();
    LoadData();
}

TFrmEditOrg::~TFrmEditOrg() = default;

// Delegates to TcOrgCodes; being static, it needs no dialog instance.
bool TFrmEditOrg::CheckInn(const QString& inn)
{
    return TcOrgCodes::CheckInn(inn);
}

bool TFrmEditOrg::CheckKpp(const QString& kpp)
{
    return TcOrgCodes::CheckKpp(kpp);
}

QString TFrmEditOrg::SmallBusinessInfo()
{
    // The paragraphs are separated by one blank line with CRLF line endings.
    return QStringList{
        QStringLiteral("Автоматическая установка лимитов для субъектов малого и среднего предпринимательства"),
        QStringLiteral("Значения установленного лимита (столбец 6) по всем отходам будут автоматически приравниваться "
                       "массам размещения соответствующих отходов в отчетном периоде (столбец 15)."),
        QStringLiteral("При установке этого параметра от всех объектов НВ будут отключены лимиты (если таковые "
                       "имеются)."),
        QStringLiteral("Существующие значения установленных лимитов (столбец 6) изменены не будут. Для пересчета "
                       "значения столбца 6 по какому-либо отходу необходимо пересчитать строку с этим отходом. Для "
                       "пересчета установленных лимитов по всему объекту необходимо в разделе «Объект НВ» нажать "
                       "кнопку «Действия» и выбрать пункт «Пересчитать уст. лимиты [6] по факту»"),
    }
        .join(QStringLiteral("\r\n\r\n"));
}

void TFrmEditOrg::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateMainFields());
    layout->addWidget(CreateTypeGroup());
    layout->addWidget(CreateFlags());
    layout->addWidget(CreateButtons());
}

QWidget* TFrmEditOrg::CreateMainFields()
{
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    cmbAgency = new QComboBox(panel);
    cmbAgency->setObjectName(QStringLiteral("cmbAgency"));
    // With a minimum of 40 characters, the combo box keeps that width instead of growing to the
    // longest agency name.
    cmbAgency->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbAgency->setMinimumContentsLength(40);
    form->addRow(QStringLiteral("Наименование территориального органа Росприроднадзора"), cmbAgency);
    edtTitle = P::Field("edtTitle", P::TitleLength, panel);
    form->addRow(QStringLiteral("Наименование:"), edtTitle);
    edtInn = P::DigitField("edtInn", P::InnLength, panel);
    form->addRow(QStringLiteral("ИНН:"), edtInn);
    edtKpp = P::DigitField("edtKpp", P::KppLength, panel);
    form->addRow(QStringLiteral("КПП:"), edtKpp);
    edtIndex = P::DigitField("edtIndex", P::IndexLength, panel);
    form->addRow(QStringLiteral("Индекс:"), edtIndex);
    edtRegion = P::Field("edtRegion", P::AddressLength, panel);
    form->addRow(QStringLiteral("Район / насел. пункт:"), edtRegion);
    edtStreet = P::Field("edtStreet", P::AddressLength, panel);
    form->addRow(QStringLiteral("Улица, № дома, корп. (стр.):"), edtStreet);

    oktmoField = new TcOktmoField(panel);
    // The minimum width of fifty 'x' characters goes to the OKTMO text box itself, not to the
    // whole composite field.
    oktmoField->Edit()->setMinimumWidth(oktmoField->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
    form->addRow(QStringLiteral("ОКТМО:"), oktmoField);

    edtPhone = P::Field("edtPhone", P::PhoneLength, panel);
    form->addRow(QStringLiteral("Телефон:"), edtPhone);
    // Every row added above has a label item, so the loop that makes each label the buddy of its
    // field never meets an empty label role.
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
            label->setBuddy(form->itemAt(row, QFormLayout::FieldRole)->widget());
    return panel;
}

QWidget* TFrmEditOrg::CreateTypeGroup()
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("grpType"));
    group->setAccessibleName(QStringLiteral("Тип организации"));
    auto* grid = new QGridLayout(group);
    // Column 1 holds the name fields and takes all spare width; column 2 holds the hints.
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Both helpers capture row by reference and advance it, so the rows follow the order of the
    // calls below. person puts caption, field and hint in columns 0 to 2 and appends the caption
    // and field to the given list for rbTypeClick.
    const auto person = [&](const QString& caption, const char* name, QList<QWidget*>& widgets) {
        auto* label = new QLabel(caption, group);
        auto* field = P::Field(name, P::PersonLength, group);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(Hint(group), row++, 2);
        widgets << label << field;
        return field;
    };
    const auto choice = [&](const QString& caption, const char* name) {
        auto* radio = new QRadioButton(caption, group);
        radio->setObjectName(QLatin1String(name));
        // Each type radio spans all three columns; as children of the same group box, the type
        // radios exclude each other.
        grid->addWidget(radio, row++, 0, 1, 3);
        // Connected to clicked rather than toggled: LoadData calls rbTypeClick itself after
        // checking a radio from code.
        connect(radio, &QRadioButton::clicked, this, &TFrmEditOrg::rbTypeClick);
        return radio;
    };
    rbOrg = choice(QStringLiteral("Организация"), "rbOrg");
    edtOrgDirector = person(QStringLiteral("Руководитель организации:"), "edtOrgDirector", orgWidgets);
    edtOrgBooker = person(QStringLiteral("Главный бухгалтер:"), "edtOrgBooker", orgWidgets);
    rbOpo = choice(QStringLiteral("Обособленное подразделение организации"), "rbOpo");
    // The division's rows reuse the organisation's captions; only their object names and their
    // list differ.
    edtOpoDirector = person(QStringLiteral("Руководитель организации:"), "edtOpoDirector", opoWidgets);
    edtOpoBooker = person(QStringLiteral("Главный бухгалтер:"), "edtOpoBooker", opoWidgets);
    rbForeign = choice(QStringLiteral("Иностранное физическое лицо"), "rbForeign");
    // The foreign person's row has neither a hint nor a booker.
    auto* foreignLabel = new QLabel(QStringLiteral("ФИО иностранного физического лица:"), group);
    edtForeignName = P::Field("edtForeignName", P::PersonLength, group);
    foreignLabel->setBuddy(edtForeignName);
    grid->addWidget(foreignLabel, row, 0);
    grid->addWidget(edtForeignName, row++, 1);
    foreignWidgets << foreignLabel << edtForeignName;
    return group;
}

QWidget* TFrmEditOrg::CreateFlags()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    chkSmallBusiness = P::AddSmallBusinessRow(layout, panel);

    auto* industry = new QGroupBox(panel);
    industry->setObjectName(QStringLiteral("grpIndustry"));
    industry->setAccessibleName(QStringLiteral("Вид отходов"));
    auto* industryLayout = new QHBoxLayout(industry);
    // The industry radios are children of their own group box, so they exclude each other
    // independently of the type radios.
    rbProcessing = new QRadioButton(QStringLiteral("Отходы перерабатывающей промышленности"), industry);
    rbProcessing->setObjectName(QStringLiteral("rbProcessing"));
    rbExtractive = new QRadioButton(QStringLiteral("Отходы добывающей промышленности"), industry);
    rbExtractive->setObjectName(QStringLiteral("rbExtractive"));
    rbOther = new QRadioButton(QStringLiteral("Прочие виды"), industry);
    rbOther->setObjectName(QStringLiteral("rbOther"));
    for (QRadioButton* radio : {rbProcessing, rbExtractive, rbOther})
        industryLayout->addWidget(radio);
    industryLayout->addStretch(1);
    layout->addWidget(industry);
    return panel;
}

QWidget* TFrmEditOrg::CreateButtons()
{
    auto* box = new QDialogButtonBox(this);
    btnSave = box->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnCancel = box->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Not an auto default, so Enter keeps going to the save button.
    btnCancel->setAutoDefault(false);
    // Save is checked first: the button must not close the dialog by itself.
    connect(btnSave, &QPushButton::clicked, this, &TFrmEditOrg::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmEditOrg::reject);
    return box;
}

void TFrmEditOrg::LoadData()
{
    // The model read here stays in loaded for TakeFields and Save.
    loaded = TOrgModel::Get(orgId);
    const TOrgModel* org = loaded.get();
    edtTitle->setText(org->Title);
    edtInn->setText(org->Inn);
    edtKpp->setText(org->Kpp);
    edtIndex->setText(org->AddressIndex);
    edtRegion->setText(org->AddressRegion);
    edtStreet->setText(org->AddressStreet);
    edtPhone->setText(org->Phone);
    oktmoField->SetCode(org->Oktmo);
    chkSmallBusiness->setChecked(org->IsSmallBusiness);
    rbProcessing->setChecked(org->IndustryType == 1);
    rbExtractive->setChecked(org->IndustryType == 2);
    // Any industry code other than 1 or 2 is shown as "other", which is also the default that
    // SelectedIndustry returns.
    rbOther->setChecked(org->IndustryType != 1 && org->IndustryType != 2);
    // Types 2 and 3 fill their own fields, and any other code is shown as an organisation. A
    // foreign person's name is kept in DirectorName.
    switch (org->OrgType) {
    case 2:
        rbOpo->setChecked(true);
        edtOpoDirector->setText(org->DirectorName);
        edtOpoBooker->setText(org->BookerName);
        break;
    case 3:
        rbForeign->setChecked(true);
        edtForeignName->setText(org->DirectorName);
        break;
    default:
        rbOrg->setChecked(true);
        edtOrgDirector->setText(org->DirectorName);
        edtOrgBooker->setText(org->BookerName);
        break;
    }
    // Checking a radio from code emits no clicked signal, so the fields are enabled here
    // explicitly.
    rbTypeClick();
    // The agency list is filled last, after the OKTMO code is set, so the proposal is attached
    // only once the stored agency is selected.
    FillAgencies(org->IdAgency);
}

void TFrmEditOrg::FillAgencies(int agencyId)
{
    // Sorted by short name; each entry keeps the agency id as its data.
    for (const TcOrgReads::Agency& agency : TcOrgReads::Agencies(TcOrgReads::AgencyOrder::ShortName))
        cmbAgency->addItem(agency.shortName, agency.id);
    // No agency (or one the reference lacks) shows none, and stays so
    // unless the user picks one.
    cmbAgency->setCurrentIndex(cmbAgency->findData(agencyId));
    new TcAgencyProposal(cmbAgency, oktmoField);
}

void TFrmEditOrg::rbTypeClick()
{
    // Each list is enabled exactly when its own radio is checked. The disabled fields keep their
    // texts, and TakeFields ignores them.
    for (QWidget* widget : orgWidgets)
        widget->setEnabled(rbOrg->isChecked());
    for (QWidget* widget : opoWidgets)
        widget->setEnabled(rbOpo->isChecked());
    for (QWidget* widget : foreignWidgets)
        widget->setEnabled(rbForeign->isChecked());
}

bool TFrmEditOrg::CheckFields(const QString& title, const QString& inn, const QString& kpp)
{
    // Each rule warns and returns false at the first failure: title, then INN, then KPP.
    if (title.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Введите наименование организации"), this);
        return false;
    }
    if (!CheckInn(inn)) {
        TErMessage::Warning(P::InnError(inn), this);
        return false;
    }
    // A twelve-character INN skips the KPP check entirely. An empty KPP passes, a typed one passes
    // only on a Yes answer, and any other answer returns false and keeps the dialog open.
    if (inn.size() == 12) {
        // A natural person has no KPP: the one typed is dropped on saving.
        return kpp.isEmpty()
               || TErMessage::YesNo(QStringLiteral("Для введенного ИНН недопустим ввод КПП. Данные из поля КПП будут "
                                                   "обнулены при сохранении. Продолжить?"),
                                    this, TErRisk::Destructive)
                      == TErMessage::mrYes;
    }
    // Reached only for an INN of another length.
    if (!CheckKpp(kpp)) {
        TErMessage::Warning(P::KppError(), this);
        return false;
    }
    return true;
}

void TFrmEditOrg::btnSaveClick()
{
    // The texts are trimmed here, as CheckFields expects of its caller.
    if (!CheckFields(edtTitle->text().trimmed(), edtInn->text().trimmed(), edtKpp->text().trimmed()))
        return;
    Save();
    // The dialog accepts only after Save has returned.
    accept();
}

int TFrmEditOrg::SelectedType() const
{
    // Falls back to 1, an organisation, when neither of the other radios is checked, matching
    // LoadData's default.
    if (rbOpo->isChecked())
        return 2;
    if (rbForeign->isChecked())
        return 3;
    return 1;
}

int TFrmEditOrg::SelectedIndustry() const
{
    // Falls back to 3, "other", when neither of these radios is checked.
    if (rbExtractive->isChecked())
        return 2;
    if (rbProcessing->isChecked())
        return 1;
    return 3;
}

void TFrmEditOrg::Save()
{
    // loaded is set by LoadData in the constructor, so it is present whenever the save button can
    // be pressed.
    TcOrgOps::Save(*loaded, TakeFields());
}

TcOrgOps::Particulars TFrmEditOrg::TakeFields() const
{
    TcOrgOps::Particulars org;
    org.title = edtTitle->text().trimmed();
    org.inn = edtInn->text().trimmed();
    // Same twelve-character rule as CheckFields: the KPP is emptied for such an INN.
    org.kpp = org.inn.size() == 12 ? QString() : edtKpp->text().trimmed();
    org.orgType = SelectedType();
    // Only the checked type's fields are read, so texts left in the other types' disabled fields
    // are not saved. A foreign person has no booker, so the booker name is cleared.
    switch (org.orgType) {
    case 2:
        org.directorName = edtOpoDirector->text().trimmed();
        org.bookerName = edtOpoBooker->text().trimmed();
        break;
    case 3:
        org.directorName = edtForeignName->text().trimmed();
        org.bookerName.clear();
        break;
    default:
        org.directorName = edtOrgDirector->text().trimmed();
        org.bookerName = edtOrgBooker->text().trimmed();
        break;
    }
    org.industryType = SelectedIndustry();
    org.smallBusiness = chkSmallBusiness->isChecked();
    org.oktmo = oktmoField->Code();
    // An empty choice keeps the stored agency (none).
    org.agencyId = cmbAgency->currentIndex() < 0 ? loaded->IdAgency : cmbAgency->currentData().toInt();
    org.addressIndex = edtIndex->text().trimmed();
    // Every text is trimmed before it is handed to the save.
    org.addressRegion = edtRegion->text().trimmed();
    org.addressStreet = edtStreet->text().trimmed();
    org.phone = edtPhone->text().trimmed();
    return org;
}
