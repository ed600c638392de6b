#pragma once

// The values of one quarter that the reports print, checked before an
// export writes any of them with the recount's own checks (TcRecountInput):
// every row's input and results, and the sections' reliefs and totals, are
// numbers the payment can be computed from and carried to the kopeck; the
// masses, discharges, waste amounts and fuel amounts a report states are not
// negative. A failed check raises TcError naming the table, the row and the
// column.
class TcQuarterInput
{
public:
    static void Require(int quarterId);
};
