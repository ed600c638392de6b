/*
 * Edits one waste object's data for the quarter of its calculation. The constructor builds the
 * widgets, then fills them from the calculation that TcWasteReads returns for the id. The two
 * pairs of radio buttons and the location-coefficient combo are kept in step: picking a
 * characteristic resets the combo to the expected factor, and picking a combo value that disagrees
 * asks the user to confirm. Saving checks the name first, then asks whether to apply, and writes
 * the fields through TcWasteOps.
 */
#include "views/waste/TFrmEditWaste.h"

#include "base/log/TErMessage.h"
#include "calc/rows/TcWastePlaceFactor.h"
#include "ops/waste/TcWasteOps.h"
#include "ops/waste/TcWasteReads.h"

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
// Editable fields (name, address, registration number) accept at most this many characters.
constexpr int kTextLength = 255;

// Builds a read-only line edit with an accessible name, so screen readers can name the field even
// though it cannot be edited.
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

// Delegates to TcWastePlaceFactor, so the dialog and the row calculation use the same rule for the
// expected coefficient.
double TFrmEditWaste::ExpectedFactor(bool specPolygon, bool promZona)
{
    return TcWastePlaceFactor::Expected(specPolygon, promZona);
}

TFrmEditWaste::TFrmEditWaste(QWidget* owner, int promId) : QDialog(owner), m_promId(promId)
{
    setObjectName(QStringLiteral("TFrmEditWaste"));
    setWindowTitle(QStringLiteral("Редактирование расчета по объекту НВ"));
    CreateWidgets();
    Load();
    // The long characteristics are shown whole (adjustSize would stop at two thirds of the screen).
    resize(sizeHint());
    // Centres the dialog on the available area of its screen; the move is skipped when no screen
    // is known.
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
    // Takes the accessible names from the form labels, dropping the mnemonic '&' and the colon.
    // The label for edtName has no text yet at this point, so Load sets that field's name again
    // once the period is known.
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
    // Two button groups make each pair exclusive on its own. Without them, all four radios share a
    // parent and would exclude one another, so only one of the four could be checked.
    auto* polygons = new QButtonGroup(group);
    polygons->addButton(rbPolygon);
    polygons->addButton(rbNoPolygon);
    auto* zones = new QButtonGroup(group);
    zones->addButton(rbInZone);
    zones->addButton(rbOutZone);
    for (QRadioButton* radio : {rbPolygon, rbNoPolygon, rbInZone, rbOutZone}) {
        groupLayout->addWidget(radio);
        // Any click on a characteristic goes through OnRadio, which replaces a hand-picked
        // coefficient with the expected one.
        connect(radio, &QRadioButton::clicked, this, &TFrmEditWaste::OnRadio);
    }
    layout->addWidget(group);

    auto* factorRow = new QFormLayout;
    cmbFactorPlace = new QComboBox(this);
    cmbFactorPlace->setObjectName(QStringLiteral("cmbFactorPlace"));
    // Each item stores its coefficient as item data, and ChosenFactor reads that data back. Index
    // 0 is 1 and index 1 is the low value; SelectFactor relies on this order.
    cmbFactorPlace->addItem(QStringLiteral("1"), 1.0);
    cmbFactorPlace->addItem(TcWastePlaceFactor::LowText(), TcWastePlaceFactor::kLow);
    cmbFactorPlace->setAccessibleName(
        QStringLiteral("Коэффициент места расположения объекта размещения отходов (столбец 24)"));
    // QComboBox::activated fires only on a user's choice. The setCurrentIndex calls in
    // SelectFactor therefore do not start the confirmation in OnFactorChosen.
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
    // Keeps Enter from triggering the copy, so Enter reaches the default Save button.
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
    // If no calculation is found, the method returns early and the editable fields and radios stay
    // blank and unchecked.
    const std::optional<TcWasteReads::TCalculation> calculation = TcWasteReads::Calculation(m_promId);
    if (!calculation)
        return;
    // The period is the quarter text, a space, the year and a year suffix. It goes into the name
    // label, into the field's accessible name and into the note about what the change affects.
    const QString period = calculation->quarter + QLatin1Char(' ') + calculation->year + QStringLiteral(" г.");
    lblName->setText(QStringLiteral("&Наименование объекта НВ в расчете за ") + period + QLatin1Char(':'));
    edtName->setAccessibleName(QStringLiteral("Наименование объекта НВ в расчете за ") + period);
    lblInfo->setText(QStringLiteral("Изменение наименования или адреса затронет только расчет за ") + period
                     + QStringLiteral(" Для внесения изменений в объект НВ перейдите в менеджер структуры "
                                      "организации."));
    edtOktmo->setText(calculation->oktmo);
    edtRegion->setText(calculation->oktmoRegion);
    ShowObject(calculation->object);
    m_typeId = calculation->typeId;
    m_fixedId = calculation->fixedId;
    // A negative fixed id means the calculation has no linked fixed object. The field shows that
    // in italics, and the copy button is disabled because there is nothing to copy from.
    if (m_fixedId < 0) {
        QFont italic = edtFixedName->font();
        italic.setItalic(true);
        edtFixedName->setFont(italic);
        edtFixedName->setText(QStringLiteral("Расчет не связан с объектом НВ"));
        edtFixedName->setEnabled(false);
        btnCopy->setEnabled(false);
    } else {
        edtFixedName->setText(TcWasteReads::FixedName(m_fixedId));
    }
}

// Shared by Load and btnCopyClick, so copying from the fixed object fills exactly the same fields
// as loading the calculation does.
void TFrmEditWaste::ShowObject(const TcWasteObject& object)
{
    edtName->setText(object.name);
    edtAddress->setText(object.address);
    edtRegNum->setText(object.regnv);
    (object.specPolygon ? rbPolygon : rbNoPolygon)->setChecked(true);
    (object.promZona ? rbInZone : rbOutZone)->setChecked(true);
    SelectFactor(object.factorPlace);
}

void TFrmEditWaste::SelectFactor(double factor)
{
    // Any factor that TcWastePlaceFactor does not count as low selects the "1" item.
    cmbFactorPlace->setCurrentIndex(TcWastePlaceFactor::IsLow(factor) ? 1 : 0);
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
    // The 1e-9 tolerance compares doubles. If the chosen value already matches the
    // characteristics, no question is asked.
    if (std::abs(ChosenFactor() - Expected()) < 1e-9)
        return;
    // For example, if the radios give the low expected value and the user picks "1", the question
    // appears. Any answer other than Yes puts the combo back to the expected value.
    if (TErMessage::YesNo(QStringLiteral("Коэффициент места расположения объекта размещения отходов (столбец 24) не "
                                         "соответствует характеристике объекта размещения отхода. \n\r\n\rВы "
                                         "уверены, что следует установить выбранное значение коэффициента?"),
                          this)
        != TErMessage::mrYes)
        SelectFactor(Expected());
}

void TFrmEditWaste::btnCopyClick()
{
    // Repeats the guard behind the disabled button, so a call with no fixed object does nothing.
    if (m_fixedId < 0)
        return;
    if (const std::optional<TcWasteObject> fixed = TcWasteReads::Fixed(m_fixedId))
        ShowObject(*fixed);
}

bool TFrmEditWaste::Check()
{
    // The name is trimmed only for these checks, so a name made of spaces alone counts as empty.
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        TErMessage::Warning(QStringLiteral("Необходимо указать имя объекта НВ"), this);
        return false;
    }
    // The lookup gets the object's own id and type along with the name.
    if (TcWasteReads::NameTaken(m_promId, m_typeId, name)) {
        TErMessage::Warning(QStringLiteral("Объект НВ с таким именем уже существует. Необходимо указать другое имя"),
                            this);
        return false;
    }
    return true;
}

void TFrmEditWaste::Store()
{
    // Builds a fresh object from the current state of the widgets; the coefficient comes from the
    // combo's item data, not from the radios.
    TcWasteObject object;
    object.name = edtName->text();
    object.address = edtAddress->text();
    object.regnv = edtRegNum->text();
    object.promZona = rbInZone->isChecked();
    object.specPolygon = rbPolygon->isChecked();
    object.factorPlace = ChosenFactor();
    TcWasteOps::Save(m_promId, object);
}

void TFrmEditWaste::btnSaveClick()
{
    if (!Check())
        return;
    if (TErMessage::YesNo(QStringLiteral("Применить изменения?"), this) == TErMessage::mrYes)
        Store();
    accept();
}
