/*
 * Checks one quarter's data before an export by calling TcRecountInput over every row whose
 * [id_quarter] matches. First each table's input and output columns must be usable, then the
 * listed amount columns must not be negative. The first failing check throws, so the checks after
 * it do not run.
 */
#include "calc/recount/TcQuarterInput.h"

#include "calc/recount/TcRecountInput.h"

namespace {
using In = TcRecountInput;
const QString kQuarter = QStringLiteral("id_quarter");
}

void TcQuarterInput::Require(int quarterId)
{
    In::Require(QStringLiteral("atmosphere"), In::AirInput() + In::AirOutput(), kQuarter, quarterId);
    In::Require(QStringLiteral("transport"), In::TransportInput() + In::TransportOutput(), kQuarter, quarterId);
    In::Require(QStringLiteral("water"), In::WaterInput() + In::WaterOutput(), kQuarter, quarterId);
    In::Require(QStringLiteral("garbage"), In::WasteInput() + In::WasteOutput(), kQuarter, quarterId);
    // The section table is filtered on [id_quarter] like the row tables, but it is given
    // [id_object] as an extra argument where the row tables take the default.
    In::Require(QStringLiteral("object"), In::Reliefs() + In::SectionOutput(), kQuarter, quarterId,
                QStringLiteral("id_object"));
    // Each non-negativity check below is given [id] as its key column.
    const QString key = QStringLiteral("id");
    In::RequireNotNegative(QStringLiteral("atmosphere"), {"fact_emmision", "ust_pdv", "ust_vsv"}, kQuarter, quarterId,
                           key);
    In::RequireNotNegative(QStringLiteral("transport"), {"fuel_fact"}, kQuarter, quarterId, key);
    In::RequireNotNegative(QStringLiteral("water"), {"fact_dump", "ust_pds", "ust_vss"}, kQuarter, quarterId, key);
    In::RequireNotNegative(QStringLiteral("garbage"),
                           {"lim", "fact_lim", "fact_overlim", "traff_formed", "traff_import", "traff_used",
                            "traff_del", "traff_export", "traff_export1"},
                           kQuarter, quarterId, key);
}
