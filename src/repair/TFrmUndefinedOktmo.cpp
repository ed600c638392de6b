/*
 * The repair window for OKATO codes that have no OKTMO. The rows from TcOktmoRepair::List show
 * okato, oktmo and location, and the oktmo column is the chosen one. Choose opens TFrmSelectOKTMO
 * and, if it is accepted, stores both the selected code and its region in the item before showing
 * the code in the row. Save writes only when TcOktmoRepair::Complete holds; Cancel rejects, which
 * brings up the base class's close question.
 */
#include "repair/TFrmUndefinedOktmo.h"

#include "base/log/TErMessage.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "upgrade/repair/TcOktmoRepair.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmUndefinedOktmo::TFrmUndefinedOktmo(QWidget* owner)
    : TFrmRepairWizard(owner, QStringLiteral("TFrmUndefinedOktmo"), Text(), CloseQuestion()),
      m_items(TcOktmoRepair::List())
{
    // No integer fields are given, so all three columns are text.
    InitTable({GridColumn::Of("okato", QStringLiteral("Код ОКАТО"), 120),
               GridColumn::Of("oktmo", QStringLiteral("Код ОКТМО"), 140),
               GridColumn::Of("location", QStringLiteral("Местоположение"), 440)},
              {}, QStringLiteral("oktmo"));
    for (const TUndefinedOkato& item : m_items)
        AppendRow({item.okato, item.oktmo, item.location});

    auto* save = new QPushButton(QStringLiteral("&Сохранить"));
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    ButtonRow()->addStretch(1);
    ButtonRow()->addWidget(save);
    ButtonRow()->addWidget(cancel);
    connect(save, &QPushButton::clicked, this, &TFrmUndefinedOktmo::btnSaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmUndefinedOktmo::Text()
{
    return QStringLiteral("Не удалось найти соответствие ОКТМО для перечисленных ниже кодов ОКАТО.\r\nПожалуйста, "
                          "укажите их вручную с помощью кнопки в поле желтого цвета. ");
}

QString TFrmUndefinedOktmo::CloseQuestion()
{
    return QStringLiteral("Для продолжения работы с программой необходимо установить неразрешенные соответствия "
                          "между ОКАТО и ОКТМО.\n\rЗавершить работу программы?");
}

void TFrmUndefinedOktmo::Choose(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    TFrmSelectOKTMO picker(this);
    // A cancelled picker leaves the item unchanged.
    if (picker.exec() != QDialog::Accepted)
        return;
    m_items[row].oktmo = picker.SelectedOktmo();
    // The region is kept only in the item; the table shows just the code.
    m_items[row].oktmoRegion = picker.SelectedOktmoRegion();
    SetChosen(row, m_items[row].oktmo);
}

void TFrmUndefinedOktmo::btnSaveClick()
{
    if (!TcOktmoRepair::Complete(m_items)) {
        // Here an incomplete list gets an information message rather than a warning, and the
        // dialog stays open.
        TErMessage::Info(TcOktmoRepair::IncompleteMessage(), this);
        return;
    }
    // Writes the items, then accepts, which closes without the close question.
    TcOktmoRepair::Save(m_items);
    accept();
}
