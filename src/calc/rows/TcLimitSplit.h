#pragma once

// An actual amount split into the part within the permitted amount (ПДВ,
// ПДС), the part within the temporarily agreed amount beyond it (ВСВ, ВСС)
// and the part above the limit. The parts add up to the actual amount.
class TcLimitSplit
{
public:
    long double Within = 0.0L;
    long double Temporary = 0.0L;
    long double Above = 0.0L;

    static TcLimitSplit Of(long double actual, long double permitted, long double temporary);
};
