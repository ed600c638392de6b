/*
 * Keeps the three permit kinds in one static table built on first use, and looks a kind up by its
 * NV number, raising TcError for any number but those in the table.
 */
#include "ops/permits/TcCertKind.h"

#include "base/TcError.h"

#include <array>

namespace {
const std::array<TcCertKind, 3>& Kinds()
{
    // Fields in declaration order: type, page, table, first, firstTitle, second, secondTitle; the
    // waste row leaves second and its title empty, which is exactly what IsWaste tests.
    static const std::array<TcCertKind, 3> kinds{{
        {1, QStringLiteral("Раздел 1 (Атмосфера)"), QStringLiteral("atmosphere_cert"), QStringLiteral("pdv"),
         QStringLiteral("ПДВ"), QStringLiteral("vsv"), QStringLiteral("ВСВ")},
        {3, QStringLiteral("Раздел 3 (Вода)"), QStringLiteral("water_cert"), QStringLiteral("pds"),
         QStringLiteral("ПДС"), QStringLiteral("vss"), QStringLiteral("ВСС")},
        {4, QStringLiteral("Раздел 4 (Отходы)"), QStringLiteral("waste_cert"), QStringLiteral("limit"),
         QStringLiteral("Лимит, т."), QString(), QString()},
    }};
    return kinds;
}
}

const QList<int>& TcCertKind::Types()
{
    static const QList<int> types{1, 3, 4};
    return types;
}

const TcCertKind& TcCertKind::Of(int type)
{
    for (const TcCertKind& kind : Kinds())
        if (kind.type == type)
            return kind;
    // Reached only when no row's type matched.
    throw TcError(QStringLiteral("Неизвестный вид разрешения: %1").arg(type));
}
