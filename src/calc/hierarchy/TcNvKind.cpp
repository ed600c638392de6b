/*
 * Maps an NV kind number to its words through one table indexed by num − 1. Name, Title and
 * SiteWord check the range before reading it. RemoveQuestion and DuplicateSiteMessage are built
 * from Name and SiteWord.
 */
#include "calc/hierarchy/TcNvKind.h"

namespace {
struct KindWords
{
    const char* name;
    const char* siteWord;
};

// Entry i belongs to kind i + 1, so the order must follow the constants Air to Waste.
constexpr KindWords kWords[] = {
    {"Атмосфера", "промплощадку"},
    {"Транспорт", ""},
    {"Вода", "выпуск"},
    {"Отходы", "объект НВ"},
};
}

QString TcNvKind::Name(int num)
{
    return IsKind(num) ? QString::fromUtf8(kWords[num - 1].name) : QString();
}

QString TcNvKind::Title(int num)
{
    return IsKind(num) ? QString::number(num) + QStringLiteral(". ") + Name(num) : QString();
}

QString TcNvKind::SiteWord(int num)
{
    return IsKind(num) ? QString::fromUtf8(kWords[num - 1].siteWord) : QString();
}

QString TcNvKind::RemoveQuestion(int num)
{
    return QStringLiteral("Удалить раздел \"") + Name(num) + QStringLiteral("\" ?");
}

QString TcNvKind::DuplicateSiteMessage(int num)
{
    return QStringLiteral("В текущем квартале уже имеется экземпляр ") + SiteWord(num) + QLatin1Char('.');
}
