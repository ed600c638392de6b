/*
 * Converts litres of the named fuel through a density that the constructor reads once from
 * TcTransportConversion by the fuel's name. TcTransportConversion::IsGaseous, judged on that
 * density, picks the title and unit label, and decides whether the density row is shown. Each
 * change to the litres, and each density the user types that parses, runs Recalculate. Recalculate
 * keeps the converted figure in m_result, or nothing when the litres don't parse, and shows it.
 * "ОК" accepts only while m_result holds a value, copying it into m_resultTonnes.
 */
#include "catalog/TFrmTransportConversion.h"

#include "base/TcDisplayFormat.h"
#include "base/TcNumFormatter.h"
#include "base/log/TErMessage.h"
#include "calc/rows/TcTransportConversion.h"
#include "platform/widgets/TcDialogButtons.h"
#include "platform/widgets/TcNumericInput.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Room for any figure typed.
constexpr int kNumberLength = 30;

// Text goes through TcNumFormatter::Replace before the system formatter's TryToDouble. A failed
// parse gives nullopt rather than 0, so an empty or half-typed box blanks the result instead of
// showing a zero.
std::optional<double> Parse(const QString& text)
{
    double value = 0.0;
    if (!TcNumFormatter::GetSystem().TryToDouble(TcNumFormatter::Replace(text), value))
        return std::nullopt;
    return value;
}
}

TFrmTransportConversion::TFrmTransportConversion(QWidget* owner, const QString& fuelName)
    : QDialog(owner), density(TcTransportConversion::GetDensity(fuelName))
{
    setObjectName(QStringLiteral("TFrmTransportConversion"));
    CreateWidgets(fuelName);
    const bool gaseous = TcTransportConversion::IsGaseous(density);
    if (gaseous) {
        setWindowTitle(QStringLiteral("Пересчет литров в тысячи куб. метров"));
        lblResult->setText(QStringLiteral("тыс. куб. метров"));
        lblDensity->hide();
        edtDensity->hide();
    } else {
        setWindowTitle(QStringLiteral("Пересчет литров в тонны"));
        lblResult->setText(QStringLiteral("Тонн"));
    }
    // The reference density fills the box even when it is hidden, so the box and the density
    // member agree from the start.
    edtDensity->setText(TcNumFormatter::GetSystem().ToString(density));
    // Connected after the density is shown: only the user's changes count.
    connect(edtDensity, &QLineEdit::textChanged, this, &TFrmTransportConversion::edtDensityChange);
    edtLiters->setFocus();
    // The form is as high as its rows; the hidden density takes no room.
    adjustSize();
    setFixedHeight(sizeHint().height());
}

void TFrmTransportConversion::CreateWidgets(const QString& fuelName)
{
    auto* layout = new QVBoxLayout(this);
    lblSubstance = new QLabel(QStringLiteral("Вещество: ") + fuelName, this);
    lblSubstance->setObjectName(QStringLiteral("lblSubstance"));
    lblSubstance->setWordWrap(true);
    layout->addWidget(lblSubstance);

    auto* form = new QFormLayout();
    // Each numeric box shares the dialog as parent and the same kNumberLength limit.
    const auto field = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(kNumberLength);
        return edit;
    };
    edtDensity = field("edtDensity");
    TcNumericInput::InstallDecimal(edtDensity);
    lblDensity = new QLabel(QStringLiteral("&Плотность"), this);
    lblDensity->setBuddy(edtDensity);
    form->addRow(lblDensity, edtDensity);
    edtLiters = field("edtLiters");
    TcNumericInput::InstallDecimal(edtLiters);
    auto* lblLiters = new QLabel(QStringLiteral("&Литров"), this);
    lblLiters->setBuddy(edtLiters);
    form->addRow(lblLiters, edtLiters);
    edtResult = field("edtResult");
    edtResult->setReadOnly(true);
    lblResult = new QLabel(this);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setBuddy(edtResult);
    form->addRow(lblResult, edtResult);
    layout->addLayout(form);
    // The litres box is wired here; the density box is wired later, in the constructor, once its
    // first text is in place.
    connect(edtLiters, &QLineEdit::textChanged, this, &TFrmTransportConversion::edtLitersChange);

    auto* buttons = new TcDialogButtons(this, QStringLiteral("ОК"), QStringLiteral("btnOk"), [this] { btnOkClick(); });
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TFrmTransportConversion::edtLitersChange()
{
    Recalculate();
}

// A density of "0" typed on the way to another figure (as "0,8") is not taken.
void TFrmTransportConversion::edtDensityChange()
{
    const QString text = edtDensity->text();
    if (text == QStringLiteral("0"))
        return;
    // Text that doesn't parse keeps the previous density and leaves the shown result as it was.
    if (const auto value = Parse(text)) {
        density = *value;
        Recalculate();
    }
}

void TFrmTransportConversion::Recalculate()
{
    // Unparsable litres clear m_result and empty the box. Otherwise the litres and the current
    // density go through TcTransportConversion::Convert, and the figure is formatted by
    // TcDisplayFormat::Number with an empty second argument.
    const auto litres = Parse(edtLiters->text());
    m_result = litres ? std::optional<double>(TcTransportConversion::Convert(*litres, density)) : std::nullopt;
    edtResult->setText(m_result ? TcDisplayFormat::Number(*m_result, QString()) : QString());
}

void TFrmTransportConversion::btnOkClick()
{
    // Only the litres can empty m_result, because a bad density is never taken, so the warning
    // names the litres field.
    if (!m_result) {
        TErMessage::Warning(QStringLiteral("В поле \"Литров\" введено некорректное значение"), this);
        return;
    }
    // For a gaseous fuel the copied figure is in thousand cubic metres, despite the member's name.
    m_resultTonnes = *m_result;
    accept();
}
