#pragma once

// The organisation manager's actions on the data database, each in one
// transaction.
class TcOrganisationOps
{
public:
    // Removes the organisation with everything under it.
    static void Remove(int orgId);
};
