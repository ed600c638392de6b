/*
 * Gives the shared site edit dialog the words of an air site. Loading, checking and storing all
 * stay in TFrmEditSite.
 */
#include "views/site/TFrmEditAtmosphere.h"

// The braced list fills TSiteWords in declaration order: the object name, the title, the
// environment, the fixed-site label, the unbound text, the name label, the information tail, the
// copy caption, and the two warnings.
TFrmEditAtmosphere::TFrmEditAtmosphere(QWidget* owner, int promId)
    : TFrmEditSite(
        owner, promId,
        {QStringLiteral("TFrmEditAtmosphere"), QStringLiteral("Редактирование расчета по промплощадке"),
         QStringLiteral("1. Атмосфера"), QStringLiteral("Наименование промплощадки:"),
         QStringLiteral("Расчет не связан с промплощадкой"), QStringLiteral("Наименование промплощадки в расчете за "),
         QStringLiteral("Для внесения изменений в промплощадку перейдите в менеджер структуры организации."),
         QStringLiteral("Скопировать из промплощадки"), QStringLiteral("Необходимо указать имя промплощадки"),
         QStringLiteral("Промплощадка с таким именем уже существует. Необходимо указать другое имя")})
{
}
