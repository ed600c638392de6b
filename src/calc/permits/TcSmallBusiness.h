#pragma once

// Small and medium businesses have their waste limits set to the placed
// masses automatically, so their waste sites keep no permit bindings.
class TcSmallBusiness
{
public:
    // Deletes the permit bindings of every waste site of the organisation, in
    // all periods; bindings of air and water sites stay.
    static void DropWasteMappings(int orgId);
};
