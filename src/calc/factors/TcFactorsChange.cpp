/*
 * Applies an edited coefficient set: it derives the coefficients, saves the set on the node,
 * copies it onto the paired air or transport section, and recounts, with the last three steps in
 * one TcDataTransaction::Run.
 */
#include "calc/factors/TcFactorsChange.h"

#include "calc/factors/TcCoefHelper.h"
#include "calc/factors/TcFactors.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/recount/TcRecount.h"
#include "storage/TcDataTransaction.h"

void TcFactorsChange::Apply(TcFactors& factors, int id, int level)
{
    // Runs before saving because Save writes the derived numbers as the fields hold them and does
    // not recompute them itself.
    factors.Init();
    TcDataTransaction::Run([&] {
        factors.Save(id, level);
        if (level == TcNodeLevel::NvSection) {
            // The partner is looked up by id, so at NvSection level id must be the section's
            // [id_type].
            if (const auto partner = TcCoefHelper::GetPairedNvSection(id))
                factors.Save(*partner, TcNodeLevel::NvSection);
        }
        TcRecount::Recount(id, level);
    });
}
