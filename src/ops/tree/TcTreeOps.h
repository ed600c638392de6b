#pragma once

// The navigation tree's changes of the data database: the expanded state of
// its nodes, kept in the [expanded] column of each record. Each call is one
// transaction; the storage layer's errors pass unchanged.
class TcTreeOps
{
public:
    // The record's node was expanded or collapsed (levels as TcNodeLevel).
    static void SetExpanded(int level, int key, bool expanded);
    // Every record of the organisation, in all six tables: all or nothing.
    static void SetAllExpanded(int orgId, bool expanded);
};
