/*
 * Dialog that either adds a year to an organisation or renumbers an existing year. Both
 * constructors set the mode and call Load. Load builds the widgets, reads the allowed year range
 * from TcCreatePeriod::InflationYears and pre-fills the edit with a proposed free year or with the
 * year being changed. On OK, btnOkClick treats an unchanged number as a cancel, validates the text
 * through CheckYear and then creates or renumbers through TcYearOps. After a creation,
 * SelectedYearId carries the new id out.
 */
#include "views/period/TFrmYear.h"

#include "base/log/TErMessage.h"
#include "calc/hierarchy/TcCreatePeriod.h"
#include "model/TYearModel.h"
#include "ops/period/TcYearOps.h"
#include "platform/widgets/TcNumericInput.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Exactly four digits: both the input cap on the edit and the length test in CheckYear use this
// value.
constexpr int kYearLength = 4;
}

TFrmYear::TFrmYear(QWidget* owner, int orgId, const QDate& today)
    : QDialog(owner), orgId(orgId), yearId(-1), createNew(true)
{
    setWindowTitle(QStringLiteral("Добавление года"));
    Load(today);
}

TFrmYear::TFrmYear(QWidget* owner, int yearId, int orgId)
    : QDialog(owner), orgId(orgId), yearId(yearId), createNew(false)
{
    setWindowTitle(QStringLiteral("Изменение года"));
    Load(QDate());
}

void TFrmYear::Load(const QDate& today)
{
    setObjectName(QStringLiteral("TFrmYear"));
    CreateWidgets();
    // firstYear and lastYear must be set before ProposedYear runs, because it filters candidates
    // by them.
    const TcCreatePeriod::YearRange range = TcCreatePeriod::InflationYears();
    firstYear = range.first;
    lastYear = range.last;
    previousYear = createNew ? ProposedYear(today) : TYearModel::Get(yearId)->Year;
    // A result of 0 from ProposedYear leaves the field empty.
    edtYear->setText(previousYear > 0 ? QString::number(previousYear) : QString());
    edtYear->selectAll();
}

int TFrmYear::ProposedYear(const QDate& today) const
{
    const int current = today.year();
    // A year is free when it lies inside the reference range and the organisation does not have it
    // yet.
    const auto free = [this](int year) {
        return year >= firstYear && year <= lastYear && !TcCreatePeriod::YearExists(orgId, year);
    };
    for (const int year : {current, current + 1})
        if (free(year))
            return year;
    // The fallback scans downward from the year before the current one, capped at lastYear. For
    // current year C with lastYear L below C−1, it starts at L and returns the first free year at
    // or above firstYear.
    for (int year = std::min(current - 1, lastYear); year >= firstYear; --year)
        if (free(year))
            return year;
    return 0;
}

void TFrmYear::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtYear = new QLineEdit(this);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    TcNumericInput::InstallDigits(edtYear, kYearLength);
    // Three times the width of four digits.
    edtYear->setMaximumWidth(edtYear->fontMetrics().horizontalAdvance(QStringLiteral("0000")) * 3);
    auto* label = new QLabel(QStringLiteral("Год"), this);
    label->setBuddy(edtYear);
    form->addRow(label, edtYear);
    layout->addLayout(form);

    auto* box = new QDialogButtonBox(this);
    btnOk = box->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = box->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TFrmYear::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmYear::reject);
    layout->addWidget(box);
    setMinimumWidth(300);
}

bool TFrmYear::CheckYear(const QString& text)
{
    // The length test comes first, so a short or long entry warns before any range test. With
    // digits-only input, a four-character text always converts.
    if (text.size() != kYearLength) {
        TErMessage::Warning(QStringLiteral("Год указан некорректно"), this);
        return false;
    }
    const int year = text.toInt();
    if (year < firstYear || year > lastYear) {
        TErMessage::Warning(QStringLiteral("Год должен быть указан в диапазоне с ") + QString::number(firstYear)
                                + QStringLiteral(" по ") + QString::number(lastYear),
                            this);
        return false;
    }
    // Also checked in change mode. An unchanged number never reaches this point, because
    // btnOkClick returns before calling CheckYear.
    if (TcCreatePeriod::YearExists(orgId, year)) {
        TErMessage::Info(QStringLiteral("Указанный год уже существует"), this);
        return false;
    }
    return true;
}

void TFrmYear::btnOkClick()
{
    const QString text = edtYear->text().trimmed();
    // An unchanged number writes nothing.
    if (!createNew && text == QString::number(previousYear)) {
        // Rejected, so the caller sees a Cancel result and nothing is written.
        reject();
        return;
    }
    if (!CheckYear(text))
        return;
    const int year = text.toInt();
    // Only creation records an id. After a renumber, SelectedYearId stays -1.
    if (createNew)
        selectedYearId = TcYearOps::Create(orgId, year);
    else
        TcYearOps::Renumber(yearId, orgId, year);
    accept();
}
