/*
 * Builds the recalculation options for one site and passes the user's choices to
 * TcPermitOps::Apply. The constructor first creates the controls, then asks TcPermitReads how many
 * permits are bound to the site. With more than one, it hides the radio group, forces the
 * in-permit option and fixes the height. Apply reads the boxes, makes the write and closes with
 * accept.
 */
#include "manage/permits/TFrmApplyCert.h"

#include "ops/permits/TcPermitOps.h"
#include "ops/permits/TcPermitReads.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmApplyCert::TFrmApplyCert(QWidget* owner, int promId) : QDialog(owner), m_promId(promId)
{
    setObjectName(QStringLiteral("TFrmApplyCert"));
    setWindowTitle(QStringLiteral("Параметры пересчета"));
    CreateControls();
    // This must run after CreateControls, because it touches m_grpDump and m_rbInPermit.
    if (TcPermitReads::MappingCount(promId) > 1) {
        m_grpDump->hide();
        m_rbInPermit->setChecked(true);
        setFixedHeight(TwoPermitsHeight);
    }
    setMinimumWidth(360);
}

void TFrmApplyCert::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    m_chkFillLimits = new QCheckBox(QStringLiteral("Заполнять &установленные нормативы"), this);
    m_chkFillLimits->setObjectName(QStringLiteral("chkFillLimits"));
    m_chkFillLimits->setChecked(true);
    layout->addWidget(m_chkFillLimits);

    m_chkFillDump = new QCheckBox(QStringLiteral("Заполнять &факт"), this);
    m_chkFillDump->setObjectName(QStringLiteral("chkFillDump"));
    m_chkFillDump->setChecked(true);
    layout->addWidget(m_chkFillDump);

    m_grpDump = new QGroupBox(this);
    m_grpDump->setObjectName(QStringLiteral("grpDump"));
    m_grpDump->setAccessibleName(QStringLiteral("Заполнять факт"));
    auto* choice = new QVBoxLayout(m_grpDump);
    m_rbInPermit = new QRadioButton(QStringLiteral("В пределах &разрешения (лимита)"), m_grpDump);
    m_rbInPermit->setObjectName(QStringLiteral("rbInPermit"));
    m_rbInPermit->setChecked(true);
    m_rbInQuarter = new QRadioButton(QStringLiteral("В пределах &квартального значения"), m_grpDump);
    m_rbInQuarter->setObjectName(QStringLiteral("rbInQuarter"));
    choice->addWidget(m_rbInPermit);
    choice->addWidget(m_rbInQuarter);
    layout->addWidget(m_grpDump);
    layout->addStretch(1);

    auto* buttons = new TcDialogButtons(this, QStringLiteral("Применить"), QStringLiteral("btnApply"),
                                        [this] { Apply(); });
    layout->addWidget(buttons);
    // Unchecking the actual-amounts box only disables the radio group, and the checked radio keeps
    // its state. That is why Apply also checks fillDump.
    connect(m_chkFillDump, &QCheckBox::toggled, m_grpDump, &QGroupBox::setEnabled);
}

void TFrmApplyCert::Apply()
{
    const bool fillDump = m_chkFillDump->isChecked();
    // The third flag is true only when actuals are filled, the group is shown (at most one permit
    // bound) and the quarter option is chosen. For example, with two permits bound the group is
    // hidden and the flag is false whatever the radios hold.
    TcPermitOps::Apply(m_promId, m_chkFillLimits->isChecked(), fillDump,
                       fillDump && m_grpDump->isVisibleTo(this) && m_rbInQuarter->isChecked());
    accept();
}
