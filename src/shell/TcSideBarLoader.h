#pragma once

#include "shell/TcSideBarNode.h"

#include <memory>

// Builds the navigation tree's nodes from what TcTreeReads reads: a rebuild
// reads each level with one statement for the whole organisation, so the
// number of statements does not grow with the number of records.
class TcSideBarLoader
{
public:
    // The root node "Данные по организации" with every level below it.
    static std::unique_ptr<TcSideBarNode> LoadOrg(int orgId);
    // The OKTMO sections of the quarter node, with everything below them.
    static void LoadSections(TcSideBarNode& quarter);

    // A node of the record, its text and kind read from the database.
    static std::unique_ptr<TcSideBarNode> ReadNode(int level, int key);

private:
    static void LoadLevels(TcSideBarNode& top, int firstLevel, int lastLevel);
};
