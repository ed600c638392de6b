#pragma once

#include "catalog/TFrmNormsReference.h"

// The reference of payment norms for emissions to air from stationary
// sources (DirAtmosphere), with a note line under the list that shows the
// current substance's other wording (or its name when it has none).
class TFrmAtmosphereData : public TFrmNormsReference
{
    Q_OBJECT

public:
    // Opened to change a row's substance, the list stands on it.
    explicit TFrmAtmosphereData(QWidget* owner, int substanceId = -1);

    // The chosen substance's code as an integer; 0 until the dialog is accepted.
    int SelectedCode() const { return m_selectedCode; }

protected:
    QString TakeChoice(DataSet& row) override;
    QString NoteText(DataSet& row) const override;

private:
    int m_selectedCode = 0;
};
