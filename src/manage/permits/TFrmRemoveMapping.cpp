/*
 * Asks whether to clear the site's permitted and actual amounts, both checked by default, before
 * unbinding a permit. On OK it passes the two choices with the permit and site ids to
 * TcPermitOps::RemoveMapping and then calls accept. Closing any other way writes nothing, and the
 * caller reads that from the dialog result.
 */
#include "manage/permits/TFrmRemoveMapping.h"

#include "ops/permits/TcPermitOps.h"
#include "platform/widgets/TcDialogButtons.h"

#include <QCheckBox>
#include <QVBoxLayout>

TFrmRemoveMapping::TFrmRemoveMapping(QWidget* owner, int certId, int promId)
    : QDialog(owner), m_certId(certId), m_promId(promId)
{
    setObjectName(QStringLiteral("TFrmRemoveMapping"));
    setWindowTitle(QStringLiteral("Отключение разрешения (лимита)"));
    auto* layout = new QVBoxLayout(this);
    m_chkClearLimits = new QCheckBox(QStringLiteral("Очистить &установленные нормативы"), this);
    m_chkClearLimits->setObjectName(QStringLiteral("chkClearLimits"));
    m_chkClearLimits->setChecked(true);
    m_chkClearFacts = new QCheckBox(QStringLiteral("Очистить &факт"), this);
    m_chkClearFacts->setObjectName(QStringLiteral("chkClearFacts"));
    m_chkClearFacts->setChecked(true);
    layout->addWidget(m_chkClearLimits);
    layout->addWidget(m_chkClearFacts);
    layout->addStretch(1);
    layout->addWidget(new TcDialogButtons(this, QStringLiteral("ОК"), QStringLiteral("btnOk"), [this] { Remove(); }));
    setMinimumWidth(360);
}

void TFrmRemoveMapping::Remove()
{
    // The binding is removed only here, so reaching accept means the write was made.
    TcPermitOps::RemoveMapping(m_certId, m_promId, m_chkClearLimits->isChecked(), m_chkClearFacts->isChecked());
    accept();
}
