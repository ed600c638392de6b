#pragma once

#include <QString>

// The stored totals of one OKTMO section ([object]) computed from its rows:
// the payment of each report line, rounded to kopecks (halves away from
// zero), the sum before reliefs and the totals of the four budget codes.
// A null sum (no rows) counts as 0.
class TcOktmoTotals
{
public:
    double pdv = 0;
    double vsv = 0;
    double slv = 0;
    double transport = 0;
    double pds = 0;
    double vss = 0;
    double sls = 0;
    double lim = 0;
    double overlim = 0;
    double sum = 0;   // 030: all lines above, added in extended precision
    double air = 0;   // budget code 1: 031 + 032 + 033
    double water = 0; // budget code 3: 035 + 036 + 037
    double waste = 0; // budget code 4: 038 + 039

    // Sums the rows of the section [id_object] = id.
    static TcOktmoTotals Read(int id);
    // Writes the totals onto the section (not [total], see OkatoPrivelege).
    void Write(int id) const;

private:
    void Complete();
};
