/*
 * Builds the waste-object panel. It has a registration-number edit, two independent yes/no radio
 * pairs (specialised landfill, and inside the industrial zone), and a place-factor combo whose
 * item data are 1.0 and 0.3. Switching a radio on calls CharacteristicChanged, which selects the
 * factor TcFixedProm::MatchingPlaceFactor gives for the two answers. Picking a factor by hand
 * calls FactorChosen, which asks for confirmation when the factor does not match and reverts to
 * the matching factor unless the answer is Yes. SetValues loads stored values and the getters read
 * the current state back.
 */
#include "manage/TFraFixedWastePanel.h"

#include "base/TcNumFormatter.h"
#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcFixedProm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kRegNvLength = 255;
}

TFraFixedWastePanel::TFraFixedWastePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlWaste"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_edtRegNv = new QLineEdit(this);
    m_edtRegNv->setObjectName(QStringLiteral("edtRegNv"));
    m_edtRegNv->setMaxLength(kRegNvLength);
    auto* lblRegNv = new QLabel(QStringLiteral("Регистрационный номер (в случае присвоения):"), this);
    lblRegNv->setBuddy(m_edtRegNv);
    layout->addWidget(lblRegNv);
    layout->addWidget(m_edtRegNv);

    const QString polygon = QStringLiteral(
        "специализированным полигоном (промышленной площадкой), оборудованным в соответствии с установленными "
        "требованиями");
    m_rbSpecPolygon = Choice("rbSpecPolygon", QStringLiteral("Является ") + polygon);
    m_rbNotSpecPolygon = Choice("rbNotSpecPolygon", QStringLiteral("Не является ") + polygon);
    const QString zone = QStringLiteral(" промышленной зоны источника негативного воздействия");
    m_rbPromZona = Choice("rbPromZona", QStringLiteral("Находится в пределах") + zone);
    m_rbNotPromZona = Choice("rbNotPromZona", QStringLiteral("Находится за пределами") + zone);
    // Radio buttons with the same parent are auto-exclusive by default; the two groups make each
    // pair exclusive on its own, so both questions can be answered.
    auto* polygonGroup = new QButtonGroup(this);
    polygonGroup->addButton(m_rbSpecPolygon);
    polygonGroup->addButton(m_rbNotSpecPolygon);
    auto* zoneGroup = new QButtonGroup(this);
    zoneGroup->addButton(m_rbPromZona);
    zoneGroup->addButton(m_rbNotPromZona);
    for (QRadioButton* choice : {m_rbSpecPolygon, m_rbNotSpecPolygon}) {
        layout->addWidget(choice);
        // toggled fires for the button switched off as well; reacting only to the one switched on
        // recomputes the factor once per click.
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                CharacteristicChanged();
        });
    }
    layout->addSpacing(4);
    for (QRadioButton* choice : {m_rbPromZona, m_rbNotPromZona}) {
        layout->addWidget(choice);
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                CharacteristicChanged();
        });
    }

    m_cmbPlaceFactor = new QComboBox(this);
    m_cmbPlaceFactor->setObjectName(QStringLiteral("cmbPlaceFactor"));
    m_cmbPlaceFactor->setMaximumWidth(120);
    m_cmbPlaceFactor->addItem(QStringLiteral("1"), 1.0);
    // The visible text for 0.3 uses the current decimal separator from TcNumFormatter, while the
    // item data stays 0.3 for PlaceFactor.
    m_cmbPlaceFactor->addItem(QStringLiteral("0") + TcNumFormatter::GetCurrent() + QStringLiteral("3"), 0.3);
    auto* lblFactor = new QLabel(
        QStringLiteral("Коэффициент места расположения объекта размещения отходов (столбец 24)"), this);
    lblFactor->setBuddy(m_cmbPlaceFactor);
    layout->addWidget(lblFactor);
    layout->addWidget(m_cmbPlaceFactor);
    layout->addStretch(1);
    // activated fires only on a user's choice, not on setCurrentIndex, so SelectFactor calls from
    // code never raise the question.
    connect(m_cmbPlaceFactor, &QComboBox::activated, this, [this] { FactorChosen(); });

    // The connections already exist, so these initial checks fire toggled and start the factor at
    // the match for "not specialised, outside the zone".
    m_rbNotSpecPolygon->setChecked(true);
    m_rbNotPromZona->setChecked(true);
}

QString TFraFixedWastePanel::MismatchQuestion()
{
    return QStringLiteral("Коэффициент места расположения объекта размещения отходов (столбец 24) не соответствует "
                          "характеристике объекта размещения отхода. \n\r\n\rВы уверены, что следует установить "
                          "выбранное значение коэффициента?");
}

QRadioButton* TFraFixedWastePanel::Choice(const char* name, const QString& text)
{
    auto* choice = new QRadioButton(text, this);
    choice->setObjectName(QLatin1String(name));
    return choice;
}

QString TFraFixedWastePanel::RegNv() const
{
    return m_edtRegNv->text();
}

bool TFraFixedWastePanel::SpecPolygon() const
{
    return m_rbSpecPolygon->isChecked();
}

bool TFraFixedWastePanel::PromZona() const
{
    return m_rbPromZona->isChecked();
}

double TFraFixedWastePanel::PlaceFactor() const
{
    return m_cmbPlaceFactor->currentData().toDouble();
}

void TFraFixedWastePanel::SetValues(const QString& regNv, bool specPolygon, bool promZona, double placeFactor)
{
    m_edtRegNv->setText(regNv);
    (specPolygon ? m_rbSpecPolygon : m_rbNotSpecPolygon)->setChecked(true);
    (promZona ? m_rbPromZona : m_rbNotPromZona)->setChecked(true);
    // SelectFactor runs last, so the stored factor wins over the matching one the radio toggles
    // just selected.
    SelectFactor(placeFactor);
}

double TFraFixedWastePanel::Matching() const
{
    return TcFixedProm::MatchingPlaceFactor(SpecPolygon(), PromZona());
}

void TFraFixedWastePanel::SelectFactor(double factor)
{
    // The comparison uses a 1e-9 tolerance on the doubles. A factor that is not in the list falls
    // back to item 0, so 0.5 selects "1".
    for (int item = 0; item < m_cmbPlaceFactor->count(); ++item) {
        if (std::abs(m_cmbPlaceFactor->itemData(item).toDouble() - factor) < 1e-9) {
            m_cmbPlaceFactor->setCurrentIndex(item);
            return;
        }
    }
    m_cmbPlaceFactor->setCurrentIndex(0);
}

void TFraFixedWastePanel::CharacteristicChanged()
{
    SelectFactor(Matching());
}

void TFraFixedWastePanel::FactorChosen()
{
    const double matching = Matching();
    // A matching choice ends quietly; otherwise any answer but Yes puts the matching factor back.
    if (std::abs(PlaceFactor() - matching) < 1e-9)
        return;
    if (TErMessage::YesNo(MismatchQuestion(), this) != TErMessage::mrYes)
        SelectFactor(matching);
}
