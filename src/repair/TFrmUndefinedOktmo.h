#pragma once

#include "repair/TFrmRepairWizard.h"
#include "upgrade/repair/TUndefinedOkato.h"

#include <QVector>

// The OKATO codes of sections and fixed sites left without an OKTMO code by
// the conversion: the user picks the OKTMO code of each, "Сохранить" writes
// them (TcOktmoRepair) and accepts.
class TFrmUndefinedOktmo : public TFrmRepairWizard
{
    Q_OBJECT

public:
    explicit TFrmUndefinedOktmo(QWidget* owner);

    const QVector<TUndefinedOkato>& Items() const { return m_items; }

    static QString Text();
    static QString CloseQuestion();

protected:
    void Choose(int row) override;

private:
    void btnSaveClick();

    QVector<TUndefinedOkato> m_items;
};
