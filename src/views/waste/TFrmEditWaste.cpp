#include "views/waste/TFrmEditWaste.h"

#include "base/TcNumFormatter.h"
#include "base/TcSqlLiteral.h"
#include "base/log/TErMessage.h"
#include "calc/recount/TcRecount.h"
#include "storage/TcDbHelper.h"
#include "storage/TcUpdateSet.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kTextLength = 255;
constexpr double kLowFactor = 0.3;

QLineEdit* ReadOnly(QWidget* parent, const char* name, const QString& accessible)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setAccessibleName(accessible);
    return field;
}

QLineEdit* Editable(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(kTextLength);
    return field;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& text)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}
}

double TFrmEditWaste::ExpectedFactor(bool specPolygon, bool promZona)
{
    return specPolygon && promZona ? kLowFactor : 1.0;
}

TFrmEditWaste::TFrmEditWaste(QWidget* owner, int promId) : QDialog(owner), m_promId(promId)
{
    setObjectName(QStringLiteral("TFrmEditWaste"));
    setWindowTitle(QStringLiteral("Редактирование расчета по объекту НВ"));
    CreateWidgets();
    Load();
    // The long characteristics are shown whole (adjustSize would stop at two thirds of the screen).
    resize(sizeHint());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFrmEditWaste::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtEnvironment = ReadOnly(this, "edtEnvironment", QStringLiteral("Среда"));
    edtEnvironment->setText(QStringLiteral("4. Отходы"));
    form->addRow(QStringLiteral("Среда:"), edtEnvironment);
    edtOktmo = ReadOnly(this, "edtOktmo", QStringLiteral("ОКТМО"));
    edtOktmo->setMaximumWidth(120);
    edtRegion = ReadOnly(this, "edtRegion", QStringLiteral("Территория ОКТМО"));
    auto* oktmo = new QHBoxLayout;
    oktmo->addWidget(edtOktmo);
    oktmo->addWidget(edtRegion, 1);
    form->addRow(QStringLiteral("ОКТМО:"), oktmo);
    edtFixedName = ReadOnly(this, "edtFixedName", QStringLiteral("Наименование объекта негативного воздействия"));
    form->addRow(QStringLiteral("Наименование объекта негативного воздействия:"), edtFixedName);
    edtName = Editable(this, "edtName");
    lblName = new QLabel(this);
    lblName->setBuddy(edtName);
    form->addRow(lblName, edtName);
    edtAddress = Editable(this, "edtAddress");
    form->addRow(QStringLiteral("&Адрес фактического местонахождения:"), edtAddress);
    edtRegNum = Editable(this, "edtRegNum");
    form->addRow(QStringLiteral("&Регистрационный номер (в случае присвоения):"), edtRegNum);
    for (QLineEdit* field : {edtName, edtAddress, edtRegNum})
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            field->setAccessibleName(label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    layout->addLayout(form);

    auto* group = new QGroupBox(QStringLiteral("Характеристика объекта размещения отходов"), this);
    group->setObjectName(QStringLiteral("grpCharacteristic"));
    auto* groupLayout = new QVBoxLayout(group);
    const QString polygon = QStringLiteral("специализированным полигоном (промышленной площадкой), оборудованным в "
                                           "соответствии с установленными требованиями");
    rbPolygon = Radio(group, "rbPolygon", QStringLiteral("Является ") + polygon);
    rbNoPolygon = Radio(group, "rbNoPolygon", QStringLiteral("Не является ") + polygon);
    rbInZone = Radio(group, "rbInZone",
                     QStringLiteral("Находится в пределах промышленной зоны источника негативного воздействия"));
    rbOutZone = Radio(group, "rbOutZone",
                      QStringLiteral("Находится за пределами промышленной зоны источника негативного воздействия"));
    auto* polygons = new QButtonGroup(group);
    polygons->addButton(rbPolygon);
    polygons->addButton(rbNoPolygon);
    auto* zones = new QButtonGroup(group);
    zones->addButton(rbInZone);
    zones->addButton(rbOutZone);
    for (QRadioButton* radio : {rbPolygon, rbNoPolygon, rbInZone, rbOutZone}) {
        groupLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &TFrmEditWaste::OnRadio);
    }
    layout->addWidget(group);

    auto* factorRow = new QFormLayout;
    cmbFactorPlace = new QComboBox(this);
    cmbFactorPlace->setObjectName(QStringLiteral("cmbFactorPlace"));
    cmbFactorPlace->addItem(QStringLiteral("1"), 1.0);
    cmbFactorPlace->addItem(QStringLiteral("0") + TcNumFormatter::GetCurrent() + QStringLiteral("3"), kLowFactor);
    cmbFactorPlace->setAccessibleName(
        QStringLiteral("Коэффициент места расположения объекта размещения отходов (столбец 24)"));
    connect(cmbFactorPlace, &QComboBox::activated, this, &TFrmEditWaste::OnFactorChosen);
    factorRow->addRow(QStringLiteral("&Коэффициент места расположения объекта размещения отходов (столбец 24)"),
                      cmbFactorPlace);
    layout->addLayout(factorRow);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);

    auto* buttons = new QDialogButtonBox(this);
    btnCopy = new QPushButton(QStringLiteral("Скопировать из объекта НВ"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setToolTip(QStringLiteral("Подставить наименование, адрес и параметры"));
    btnCopy->setAutoDefault(false);
    connect(btnCopy, &QPushButton::clicked, this, &TFrmEditWaste::btnCopyClick);
    QPushButton* save = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, &TFrmEditWaste::btnSaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(btnCopy);
    row->addStretch(1);
    row->addWidget(buttons);
    layout->addLayout(row);
    setMinimumWidth(640);
}

void TFrmEditWaste::Load()
{
    const auto row = TcDbHelper::Query(
        "select [prom].[name], [prom].[address], [prom].[prom_zona], [prom].[spec_polygon], [prom].[regnv], "
        "[prom].[factor_place], [prom].[id_prom_s], [prom].[id_type], [object].[oktmo], [object].[oktmo_region], "
        "[quarter].[quarter], [year].[year] from (([prom] inner join [object] on [object].[id_object] = "
        "[prom].[id_object]) inner join [year] on [year].[id_year] = [prom].[id_year]) inner join [quarter] on "
        "[quarter].[id_quarter] = [prom].[id_quarter] where [id] = "
        + QString::number(m_promId));
    if (row->Eof())
        return;
    const auto text = [&row](const char* field) { return row->FieldByName(QString::fromLatin1(field)).toString(); };
    const QString period = text("quarter") + QLatin1Char(' ') + text("year") + QStringLiteral(" г.");
    lblName->setText(QStringLiteral("&Наименование объекта НВ в расчете за ") + period + QLatin1Char(':'));
    edtName->setAccessibleName(QStringLiteral("Наименование объекта НВ в расчете за ") + period);
    lblInfo->setText(QStringLiteral("Изменение наименования или адреса затронет только расчет за ") + period
                     + QStringLiteral(" Для внесения изменений в объект НВ перейдите в менеджер структуры "
                                      "организации."));
    edtOktmo->setText(text("oktmo"));
    edtRegion->setText(text("oktmo_region"));
    edtName->setText(text("name"));
    edtAddress->setText(text("address"));
    edtRegNum->setText(text("regnv"));
    const bool polygon = row->FieldByName(QStringLiteral("spec_polygon")).toBool();
    const bool zone = row->FieldByName(QStringLiteral("prom_zona")).toBool();
    (polygon ? rbPolygon : rbNoPolygon)->setChecked(true);
    (zone ? rbInZone : rbOutZone)->setChecked(true);
    SelectFactor(row->FieldByName(QStringLiteral("factor_place")).toDouble());
    m_typeId = row->FieldByName(QStringLiteral("id_type")).toInt();
    const QVariant fixed = row->FieldByName(QStringLiteral("id_prom_s"));
    m_fixedId = fixed.isNull() ? -1 : fixed.toInt();
    if (m_fixedId < 0) {
        QFont italic = edtFixedName->font();
        italic.setItalic(true);
        edtFixedName->setFont(italic);
        edtFixedName->setText(QStringLiteral("Расчет не связан с объектом НВ"));
        edtFixedName->setEnabled(false);
        btnCopy->setEnabled(false);
    } else {
        edtFixedName->setText(TcDbHelper::ScalarString(
            QStringLiteral("name"), "select [name] from [prom_s] where [id] = " + QString::number(m_fixedId)));
    }
}

void TFrmEditWaste::SelectFactor(double factor)
{
    cmbFactorPlace->setCurrentIndex(std::abs(factor - kLowFactor) < 1e-9 ? 1 : 0);
}

double TFrmEditWaste::ChosenFactor() const
{
    return cmbFactorPlace->currentData().toDouble();
}

double TFrmEditWaste::Expected() const
{
    return ExpectedFactor(rbPolygon->isChecked(), rbInZone->isChecked());
}

void TFrmEditWaste::OnRadio()
{
    SelectFactor(Expected());
}

void TFrmEditWaste::OnFactorChosen()
{
    if (std::abs(ChosenFactor() - Expected()) < 1e-9)
        return;
    if (TErMessage::YesNo(QStringLiteral("Коэффициент места расположения объекта размещения отходов (столбец 24) не "
                                         "соответствует характеристике объекта размещения отхода. \n\r\n\rВы "
                                         "уверены, что следует установить выбранное значение коэффициента?"),
                          this)
        != TErMessage::mrYes)
        SelectFactor(Expected());
}

void TFrmEditWaste::btnCopyClick()
{
    if (m_fixedId < 0)
        return;
    const auto fixed = TcDbHelper::Query(
        "select [name], [address], [regnv], [prom_zona], [spec_polygon], [place_factor] from "
        "[prom_s] where [id] = "
        + QString::number(m_fixedId));
    if (fixed->Eof())
        return;
    edtName->setText(fixed->FieldByName(QStringLiteral("name")).toString());
    edtAddress->setText(fixed->FieldByName(QStringLiteral("address")).toString());
    edtRegNum->setText(fixed->FieldByName(QStringLiteral("regnv")).toString());
    (fixed->FieldByName(QStringLiteral("spec_polygon")).toBool() ? rbPolygon : rbNoPolygon)->setChecked(true);
    (fixed->FieldByName(QStringLiteral("prom_zona")).toBool() ? rbInZone : rbOutZone)->setChecked(true);
    SelectFactor(fixed->FieldByName(QStringLiteral("place_factor")).toDouble());
}

bool TFrmEditWaste::Check()
{
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо указать имя объекта НВ"), this);
        return false;
    }
    if (TcDbHelper::Count(QStringLiteral("prom"), "where [name] = " + TcSqlLiteral::Text(name) + " and [id] <> "
                                                      + QString::number(m_promId)
                                                      + " and [id_type] = " + QString::number(m_typeId))
        > 0) {
        TErMessage::Warning(QStringLiteral("Объект НВ с таким именем уже существует. Необходимо указать другое имя"),
                            this);
        return false;
    }
    return true;
}

void TFrmEditWaste::Store()
{
    const double factor = ChosenFactor();
    TcUpdateSet set;
    set.Add(QStringLiteral("name"), edtName->text());
    set.Add(QStringLiteral("address"), edtAddress->text());
    set.Add(QStringLiteral("prom_zona"), rbInZone->isChecked());
    set.Add(QStringLiteral("spec_polygon"), rbPolygon->isChecked());
    set.Add(QStringLiteral("regnv"), edtRegNum->text());
    set.Add(QStringLiteral("factor_place"), factor);
    const QString id = QString::number(m_promId);
    TcDbHelper::Exec("update [prom] set " + set.GetSetString() + " where [id] = " + id);
    TcDbHelper::Exec("update [garbage] set [factor_place] = " + TcNumFormatter::ToDotString(factor)
                     + " where [id_prom] = " + id);
    TcRecount::Waste(m_promId, QStringLiteral("id_prom"));
}

void TFrmEditWaste::btnSaveClick()
{
    if (!Check())
        return;
    if (TErMessage::YesNo(QStringLiteral("Применить изменения?"), this) == TErMessage::mrYes)
        Store();
    accept();
}
