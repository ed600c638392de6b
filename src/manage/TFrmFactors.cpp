/*
 * Edits the coefficient set of one hierarchy node through lists and read-only fields.
 * CreateControls builds the widgets and wires each list to its dependent display: region to the
 * air and ground factors, subject to its rivers, river to the water factor. Init must run before
 * the dialog is used: it stores the node and its set, keeps working copies of cf, rbKEnabled and
 * sDop, disables the controls that do not fit the NV kind and fills the lists. Confirm asks the
 * user, reads the controls through ReadChoice, stores the set through TcFactorsOps::Apply and only
 * then writes it into the caller's set.
 */
#include "manage/TFrmFactors.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "base/TcNumberFormat.h"
#include "base/log/TErMessage.h"
#include "calc/factors/TcFactors.h"
#include "manage/TFrmWaterCoef.h"
#include "ops/factors/TcFactorsOps.h"
#include "ops/factors/TcFactorsReads.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// NV kind numbers as DisableByKind compares them.
constexpr int kAir = 1;
constexpr int kTransport = 2;
constexpr int kWater = 3;
constexpr int kWaste = 4;
// Maximum length of the read-only number fields.
constexpr int kNumberLength = 30;
// Minimum width of each list, in characters.
constexpr int kListChars = 40;

QString Number(double value)
{
    // Formats with the current locale, so the decimal separator matches what ReadChoice accepts
    // when parsing.
    return TcFieldValue::FormatDouble(value, QLocale());
}

QLineEdit* ReadOnlyField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setMaxLength(kNumberLength);
    return field;
}

QComboBox* List(const char* name)
{
    auto* list = new QComboBox;
    list->setObjectName(QLatin1String(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(kListChars);
    return list;
}

// Fills the list with the items, selecting the item of the id (the last one
// if several), else the first.
void Fill(QComboBox* list, const QList<TcFactorsReads::TItem>& items, int selectedId)
{
    // Signals stay blocked while the list is rebuilt, so no dependent slot runs on the way; each
    // caller updates the dependent display itself afterwards.
    const QSignalBlocker quiet(list);
    list->clear();
    int selected = 0;
    for (const TcFactorsReads::TItem& item : items) {
        // The index is taken before the add, so it is the new item's position: ids 5, 7, 9 with
        // selectedId 7 give index 1; no match leaves 0, and an empty list gets -1.
        if (item.id == selectedId)
            selected = list->count();
        list->addItem(item.text, item.id);
    }
    list->setCurrentIndex(list->count() > 0 ? selected : -1);
}
}

// Only builds the controls; Init must follow, since Confirm reads through m_factors.
TFrmFactors::TFrmFactors(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmFactors"));
    setWindowTitle(QStringLiteral("Коэффициенты"));
    CreateControls();
}

TFrmFactors::TFrmFactors(QWidget* owner, int id, int level, TcFactors* factors, int typeNv) : TFrmFactors(owner)
{
    Init(id, level, factors, typeNv);
}

void TFrmFactors::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CreateEcologyGroup());
    layout->addLayout(CreateAdditional());
    layout->addWidget(new TcDialogButtons(this, QStringLiteral("ОК"), QStringLiteral("btnOk"), [this] { Confirm(); }));
}

QWidget* TFrmFactors::CreateEcologyGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Коэффициенты экологической значимости"));
    group->setObjectName(QStringLiteral("grpEcology"));
    auto* form = new QFormLayout(group);
    m_txtAtmosphereCoef = ReadOnlyField("txtAtmosphereCoef");
    m_txtGroundCoef = ReadOnlyField("txtGroundCoef");
    m_cmbEcolRegions = List("cmbEcolRegions");
    m_cmbWaterSubjects = List("cmbWaterSubjects");
    m_cmbWaterRivers = List("cmbWaterRivers");
    m_txtWaterCoef = ReadOnlyField("txtWaterCoef");
    form->addRow(QStringLiteral("Атмосферный воздух"), m_txtAtmosphereCoef);
    form->addRow(QStringLiteral("Почва"), m_txtGroundCoef);
    form->addRow(QStringLiteral("Район"), m_cmbEcolRegions);
    form->addRow(QStringLiteral("Субъект"), m_cmbWaterSubjects);
    form->addRow(QStringLiteral("Река"), m_cmbWaterRivers);
    form->addRow(QStringLiteral("Водный объект"), m_txtWaterCoef);
    // These run only on user changes, since Fill blocks signals while filling.
    connect(m_cmbEcolRegions, &QComboBox::currentIndexChanged, this, &TFrmFactors::ShowRegionFactors);
    connect(m_cmbWaterSubjects, &QComboBox::currentIndexChanged, this, &TFrmFactors::FillRivers);
    connect(m_cmbWaterRivers, &QComboBox::currentIndexChanged, this, &TFrmFactors::ShowWaterFactor);
    return group;
}

QLayout* TFrmFactors::CreateAdditional()
{
    m_cmbCoef2 = new QComboBox;
    m_cmbCoef2->setObjectName(QStringLiteral("cmbCoef2"));
    // The index, 0 or 1, is what ReadChoice stores as Coef2Index; the same holds for cmbCoef12.
    m_cmbCoef2->addItems({QStringLiteral("1"), QStringLiteral("2")});
    m_cmbCoef12 = new QComboBox;
    m_cmbCoef12->setObjectName(QStringLiteral("cmbCoef12"));
    m_cmbCoef12->addItems({QStringLiteral("1"), QStringLiteral("1,2")});
    m_txtRbK = ReadOnlyField("TxtRbK");
    // The field is read-only; the filter lets a double click open the K dialog.
    m_txtRbK->installEventFilter(this);
    m_btnChangeWaterCoef = new QToolButton;
    m_btnChangeWaterCoef->setObjectName(QStringLiteral("btnChangeWaterCoef"));
    m_btnChangeWaterCoef->setText(QStringLiteral("..."));
    m_btnChangeWaterCoef->setToolTip(QStringLiteral("Коэффициент к нормативу платы для взвешенных веществ"));
    m_btnChangeWaterCoef->setAccessibleName(QStringLiteral("Коэффициент к нормативу платы для взвешенных веществ"));
    m_btnChangeWaterCoef->setFocusPolicy(Qt::StrongFocus);
    connect(m_btnChangeWaterCoef, &QToolButton::clicked, this, &TFrmFactors::ChangeWaterCoef);

    auto* grid = new QGridLayout;
    const auto label = [grid](int row, const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text);
        // The buddy sends a label's focus to its control and ties the two together for
        // accessibility.
        caption->setBuddy(buddy);
        grid->addWidget(caption, row, 0);
    };
    label(0, QStringLiteral("Дополнительный коэффициент 2\n(для особо охраняемых природных территорий)"), m_cmbCoef2);
    grid->addWidget(m_cmbCoef2, 0, 1);
    label(1,
          QStringLiteral("Дополнительный коэффициент 1,2\n(при выбросе загрязняющих веществ в атмосферный воздух "
                         "городов)"),
          m_cmbCoef12);
    grid->addWidget(m_cmbCoef12, 1, 1);
    label(2, QStringLiteral("Коэффициент для взвешенных веществ к нормативу платы\nза сброс в водный объект"),
          m_txtRbK);
    auto* rbK = new QHBoxLayout;
    rbK->addWidget(m_txtRbK, 1);
    rbK->addWidget(m_btnChangeWaterCoef);
    grid->addLayout(rbK, 2, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

void TFrmFactors::Init(int id, int level, TcFactors* factors, int typeNv)
{
    m_id = id;
    m_level = level;
    m_factors = factors;
    // Working copies: the K dialog changes them and ReadChoice writes them back, so the caller's
    // set is untouched until OK.
    m_cf = factors->cf;
    m_rbKEnabled = factors->rbKEnabled;
    m_sDop = factors->sDop;
    // Controls are disabled before filling, yet the disabled lists and fields are still filled and
    // shown.
    DisableByKind(typeNv);
    FillRegions();
    FillSubjects();
    // Any index other than 1 shows the first item.
    m_cmbCoef2->setCurrentIndex(factors->Coef2Index == 1 ? 1 : 0);
    m_cmbCoef12->setCurrentIndex(factors->Coef12Index == 1 ? 1 : 0);
    m_txtRbK->setText(Number(factors->rbK));
}

void TFrmFactors::DisableByKind(int typeNv)
{
    QList<QWidget*> disabled;
    // A kind outside 1..4, such as -1 above levels 4 and 5, disables nothing; cmbCoef2 is never
    // disabled.
    if (typeNv == kAir || typeNv == kTransport)
        disabled = {m_txtGroundCoef,  m_txtWaterCoef, m_cmbWaterSubjects,
                    m_cmbWaterRivers, m_txtRbK,       m_btnChangeWaterCoef};
    else if (typeNv == kWater)
        disabled = {m_txtAtmosphereCoef, m_txtGroundCoef, m_cmbEcolRegions, m_cmbCoef12};
    else if (typeNv == kWaste)
        disabled = {m_txtAtmosphereCoef, m_txtWaterCoef, m_cmbWaterSubjects,  m_cmbWaterRivers,
                    m_cmbCoef12,         m_txtRbK,       m_btnChangeWaterCoef};
    // Each call sets all nine controls, so a control disabled for one kind is enabled again for
    // another.
    for (QWidget* control : {static_cast<QWidget*>(m_txtAtmosphereCoef), static_cast<QWidget*>(m_txtGroundCoef),
                             static_cast<QWidget*>(m_cmbEcolRegions), static_cast<QWidget*>(m_cmbWaterSubjects),
                             static_cast<QWidget*>(m_cmbWaterRivers), static_cast<QWidget*>(m_txtWaterCoef),
                             static_cast<QWidget*>(m_cmbCoef12), static_cast<QWidget*>(m_txtRbK),
                             static_cast<QWidget*>(m_btnChangeWaterCoef)})
        control->setEnabled(!disabled.contains(control));
}

void TFrmFactors::FillRegions()
{
    Fill(m_cmbEcolRegions, TcFactorsReads::Regions(), m_factors->AtmosphereFactorId);
    ShowRegionFactors();
}

void TFrmFactors::FillSubjects()
{
    Fill(m_cmbWaterSubjects, TcFactorsReads::Subjects(), m_factors->WaterSubjectId);
    FillRivers();
}

void TFrmFactors::ShowRegionFactors()
{
    // Factors are looked up by the region's shown text, not its id; an empty list gives an empty
    // text.
    const TcFactorsReads::TRegionFactors factors = TcFactorsReads::RegionFactors(m_cmbEcolRegions->currentText());
    m_txtAtmosphereCoef->setText(factors.air);
    m_txtGroundCoef->setText(factors.ground);
}

void TFrmFactors::FillRivers()
{
    // With no subject the data is invalid and converts to 0.
    const int subject = m_cmbWaterSubjects->currentData().toInt();
    // Without a set yet, -1 selects no river by id, so the first river is chosen.
    Fill(m_cmbWaterRivers, TcFactorsReads::Rivers(subject), m_factors ? m_factors->WaterFactorId : -1);
    ShowWaterFactor();
}

void TFrmFactors::ShowWaterFactor()
{
    // A subject with no rivers leaves the water factor empty.
    if (m_cmbWaterRivers->currentIndex() < 0) {
        m_txtWaterCoef->clear();
        return;
    }
    m_txtWaterCoef->setText(Number(TcFactorsReads::WaterCoef(m_cmbWaterRivers->currentData().toInt())));
}

bool TFrmFactors::ReadChoice(TcFactors& factors) const
{
    const QString point = QLocale().decimalPoint();
    // A decimal separator longer than one character falls back to '.'.
    const TcNumberFormat format(point.size() == 1 ? point.at(0) : QLatin1Char('.'));
    // A text that does not parse stops reading with an error, and Confirm keeps the dialog open.
    if (!format.TryToDouble(m_txtRbK->text(), factors.rbK)) {
        TErMessage::Error(QStringLiteral("Значение \"%1\" не является числом").arg(m_txtRbK->text()));
        return false;
    }
    // An empty region list keeps the id the set had.
    if (m_cmbEcolRegions->currentIndex() >= 0)
        factors.AtmosphereFactorId = m_cmbEcolRegions->currentData().toInt();
    // A subject without rivers keeps the river the set had.
    if (m_cmbWaterRivers->currentIndex() >= 0)
        factors.WaterFactorId = m_cmbWaterRivers->currentData().toInt();
    // Written even without a subject, when it becomes 0.
    factors.WaterSubjectId = m_cmbWaterSubjects->currentData().toInt();
    factors.Coef2Index = m_cmbCoef2->currentIndex();
    factors.Coef12Index = m_cmbCoef12->currentIndex();
    factors.cf = m_cf;
    factors.rbKEnabled = m_rbKEnabled;
    factors.sDop = m_sDop;
    return true;
}

// The caller's set changes only once the new one is stored and the rows are
// recounted; a failure leaves both as they were and the dialog open.
void TFrmFactors::Confirm()
{
    // Cancelling the question closes the whole dialog, not just the question.
    if (TErMessage::OkCancel(QStringLiteral("Изменение коэффициентов приведет к установке новых коэффициентов для "
                                            "текущей промплощадки. Значения по всем веществам будут пересчитаны. "
                                            "Принять изменение коэффициентов?"),
                             this, TErRisk::Destructive)
        != TErMessage::mrOk) {
        reject();
        return;
    }
    TcFactors changed = *m_factors;
    // Values that do not parse leave the dialog open with nothing stored.
    if (!ReadChoice(changed))
        return;
    try {
        // A TcError from storing is shown and the dialog stays open; the caller's set is written
        // only after this succeeds.
        TcFactorsOps::Apply(changed, m_id, m_level);
    } catch (const TcError& e) {
        TErMessage::Error(e.Message(), this);
        return;
    }
    *m_factors = changed;
    accept();
}

void TFrmFactors::ChangeWaterCoef()
{
    // The K dialog starts from the working copies, not the caller's set, so repeated opens show
    // the last choice.
    TFrmWaterCoef dialog(this);
    dialog.Init(m_rbKEnabled, m_sDop, m_cf);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_txtRbK->setText(dialog.KText());
    m_cf = dialog.Cf();
    m_rbKEnabled = dialog.RbKEnabled();
    m_sDop = dialog.SDop();
}

bool TFrmFactors::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the field is enabled; returning true consumes the double click.
    if (watched == m_txtRbK && event->type() == QEvent::MouseButtonDblClick && m_txtRbK->isEnabled()) {
        ChangeWaterCoef();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmFactors::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the whole frame, title bar included, on the screen's available area once it is
    // shown.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
