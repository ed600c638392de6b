#pragma once

#include "repair/TFrmRepairWizard.h"
#include "upgrade/repair/TUndefinedFkko.h"

#include <QVector>

#include <functional>

// The old waste codes left without a new one by the conversion to the new
// catalogue: the user picks the new code of each (one of the candidates, or
// from the whole catalogue when there is none), "Сохранить" writes them
// (TcFkkoRepair) and accepts.
class TFrmUndefinedFkko : public TFrmRepairWizard
{
    Q_OBJECT

public:
    explicit TFrmUndefinedFkko(QWidget* owner);

    // The choice from the whole catalogue: a code, or empty for none. By
    // default the catalogue dialog in its catalogue-only mode.
    using CataloguePicker = std::function<QString(QWidget* owner)>;
    void SetCataloguePicker(CataloguePicker picker) { m_pickFromCatalogue = std::move(picker); }

    const QVector<TUndefinedFkko>& Items() const { return m_items; }

    static QString Text();
    static QString HelpText();
    static QString CloseQuestion();

protected:
    void Choose(int row) override;

private:
    void btnSaveClick();
    QString ChooseCode(const QString& oldCode);
    static QString PickFromCatalogue(QWidget* owner);

    QVector<TUndefinedFkko> m_items;
    CataloguePicker m_pickFromCatalogue = PickFromCatalogue;
};
