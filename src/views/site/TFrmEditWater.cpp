/*
 * Sets up the site-editing form for a water outlet. The constructor hands TFrmEditSite the form's
 * object name and all the captions, hints and validation messages it shows, each one worded for
 * water outlets and passed in one fixed list.
 */
#include "views/site/TFrmEditWater.h"

TFrmEditWater::TFrmEditWater(QWidget* owner, int promId)
    : TFrmEditSite(owner, promId,
                   {QStringLiteral("TFrmEditWater"), QStringLiteral("Редактирование расчета по выпуску"),
                    QStringLiteral("3. Вода"), QStringLiteral("Наименование выпуска:"),
                    QStringLiteral("Расчет не связан с выпуском"), QStringLiteral("Наименование выпуска в расчете за "),
                    QStringLiteral("Для внесения изменений в выпуск перейдите в менеджер структуры организации."),
                    QStringLiteral("Скопировать из выпуска"), QStringLiteral("Необходимо указать имя выпуска"),
                    QStringLiteral("Выпуск с таким именем уже существует. Необходимо указать другое имя")})
{
}
