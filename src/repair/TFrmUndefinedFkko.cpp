/*
 * The repair window for old waste codes that have no new one. The items from TcFkkoRepair::List
 * become the table rows, with three integer count columns and the new code as the chosen column.
 * Choose asks TcFkkoRepair how a code is resolved: through the candidate dialog, the catalogue
 * picker or an error. An accepted code is written both into m_items and into the table. Save
 * checks completeness before it writes and accepts; Exit rejects, which the base class turns into
 * the close question.
 */
#include "repair/TFrmUndefinedFkko.h"

#include "base/log/TErMessage.h"
#include "catalog/TFrmWasteData.h"
#include "repair/TFrmUndefinedFkkoOccurence.h"
#include "upgrade/repair/TcFkkoRepair.h"

#include <QHBoxLayout>
#include <QPushButton>

TFrmUndefinedFkko::TFrmUndefinedFkko(QWidget* owner)
    : TFrmRepairWizard(owner, QStringLiteral("TFrmUndefinedFkko"), Text(), CloseQuestion()),
      m_items(TcFkkoRepair::List())
{
    // The column order here must match the value order in AppendRow below: title, three counts,
    // new code.
    InitTable({GridColumn::Of("fkko2003", QStringLiteral("ФККО-2003"), 330),
               GridColumn::Of("promCount", QStringLiteral("Расчеты"), 70),
               GridColumn::Of("limitsCount", QStringLiteral("Лимиты"), 70),
               GridColumn::Of("customCount", QStringLiteral("Отходы не вошедшие в ФККО"), 110),
               GridColumn::Of("fkko2014", QStringLiteral("ФККО-2014"), 130)},
              {QStringLiteral("promCount"), QStringLiteral("limitsCount"), QStringLiteral("customCount")},
              QStringLiteral("fkko2014"));
    // The first column shows item.title, not oldCode; oldCode stays only in m_items, where Choose
    // reads it.
    for (const TUndefinedFkko& item : m_items)
        AppendRow({item.title, item.promCount, item.limitsCount, item.customCount, item.newCode});

    // The & marks the mnemonic letter: Alt+Р for help and Alt+С for save.
    auto* help = new QPushButton(QStringLiteral("Сп&равка"));
    help->setObjectName(QStringLiteral("btnHelp"));
    auto* save = new QPushButton(QStringLiteral("&Сохранить"));
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    auto* exit = new QPushButton(QStringLiteral("Выход"));
    exit->setObjectName(QStringLiteral("btnExit"));
    ButtonRow()->addWidget(help);
    ButtonRow()->addStretch(1);
    ButtonRow()->addWidget(save);
    ButtonRow()->addWidget(exit);
    // Help only shows a message and does not close the dialog.
    connect(help, &QPushButton::clicked, this, [this] { TErMessage::Info(HelpText(), this); });
    connect(save, &QPushButton::clicked, this, &TFrmUndefinedFkko::btnSaveClick);
    // Exit goes through reject, so done asks CloseQuestion before closing.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmUndefinedFkko::Text()
{
    return QStringLiteral("В процессе обновления были обнаружены коды ФККО-2003, не имеющие соответствия коду "
                          "ФККО-2014. Пожалуйста, укажите соответствие вручную.");
}

QString TFrmUndefinedFkko::HelpText()
{
    return QStringLiteral(
        "В связи с приказом Росприроднадзора от 18.07.2014 № 445 (зарегистрировано в Минюсте России 01.08.2014 "
        "№ 33393), с 1 августа 2014 года введен в действие новый федеральный классификационный каталог отходов "
        "(ФККО-2014). \n\r\n\rВ программе Tundravis осуществлен переход на ФККО-2014. Мы постарались максимально "
        "облегчить процесс перехода – все отходы, однозначно соответствующие новым кодам, будут сконвертированы "
        "автоматически, а для отходов, не имеющих четкого соответствия, программа предложит установить такое "
        "соответствие вручную.\n\r\n\rНесмотря на максимально возможную автоматизацию процесса перехода к новому "
        "классификатору, мы настоятельно советуем внимательно проверить Ваши данные по завершению конвертации – "
        "перечень отходов за последние кварталы, классы опасности, лимиты и пр. \n\r\n\rВ новой версии не будет "
        "поддержки старого ФККО, однако Вы всегда сможете просмотреть или распечатать отчеты за предыдущие периоды "
        "в старой версии программы (Tundravis. Расчет НВОС. Версия 3-4) – она останется на вашем компьютере "
        "параллельно с новой. \n\r\n\rСпасибо, что пользуетесь нашим программным обеспечением.\n\rС уважением, "
        "служба технической поддержки Tundravis");
}

QString TFrmUndefinedFkko::CloseQuestion()
{
    return QStringLiteral("Для продолжения работы с программой необходимо установить неразрешенные соответствия "
                          "между ФККО-2003 и ФККО-2014.\n\rЗавершить работу программы?");
}

void TFrmUndefinedFkko::Choose(int row)
{
    // Row indices come from the grid; one outside the items, such as -1, is ignored.
    if (row < 0 || row >= m_items.size())
        return;
    const QString code = ChooseCode(m_items[row].oldCode);
    // An empty code means the user cancelled or the choice failed, and the row stays as it was.
    if (code.isEmpty())
        return;
    // m_items and the table are updated together, so Save checks the same code the user sees.
    m_items[row].newCode = code;
    SetChosen(row, code);
}

QString TFrmUndefinedFkko::ChooseCode(const QString& oldCode)
{
    // Catalogue and Unexpected return here; only Candidates falls through to the dialog below.
    switch (TcFkkoRepair::ChoiceFor(oldCode)) {
    case TcFkkoRepair::Choice::Catalogue:
        // Goes through m_pickFromCatalogue, which SetCataloguePicker may replace, rather than
        // calling PickFromCatalogue directly.
        return m_pickFromCatalogue(this);
    case TcFkkoRepair::Choice::Unexpected:
        TErMessage::Error(TcFkkoRepair::UnexpectedMessage(), this);
        return QString();
    case TcFkkoRepair::Choice::Candidates:
        break;
    }
    TFrmUndefinedFkkoOccurence occurence(this, TcFkkoRepair::Candidates(oldCode));
    // Cancelling the candidate dialog gives an empty code.
    return occurence.exec() == QDialog::Accepted ? occurence.SelectedCode() : QString();
}

QString TFrmUndefinedFkko::PickFromCatalogue(QWidget* owner)
{
    TFrmWasteData catalogue(owner, -1, true);
    // A waste marked as custom in the catalogue counts as no choice, just like a cancel.
    if (catalogue.exec() != QDialog::Accepted || catalogue.IsCustomFKKO())
        return QString();
    return catalogue.SelectedFkko();
}

void TFrmUndefinedFkko::btnSaveClick()
{
    // Nothing is written unless every item passes Complete; otherwise the dialog stays open.
    if (!TcFkkoRepair::Complete(m_items)) {
        TErMessage::Warning(TcFkkoRepair::IncompleteMessage(), this);
        return;
    }
    TcFkkoRepair::Save(m_items);
    // accept goes through done without the close question.
    accept();
}
