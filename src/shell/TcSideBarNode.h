#pragma once

#include <QString>

#include <memory>
#include <vector>

// One node of the navigation tree: the record's key and text, its level
// (0 organisation ... 5 site), the kind byte (255 above NV sections, the NV
// kind 1..4 for NV sections and their sites) and, for sites, whether the
// site is bound to no fixed site. Expanded is the stored state read with the
// record; the view keeps the live one.
struct TcSideBarNode
{
    static constexpr int NoKind = 255;

    int level = 0;
    int key = -1;
    QString text;
    int kind = NoKind;
    bool unbound = false;
    bool expanded = false;

    TcSideBarNode* parent = nullptr;
    int row = 0; // position among the parent's children
    std::vector<std::unique_ptr<TcSideBarNode>> children;

    // The text shown: OKTMO sections carry the "ОКТМО: " prefix.
    QString DisplayText() const;

    TcSideBarNode* Append(std::unique_ptr<TcSideBarNode> child);
    // Children in sibling order (see Less), rows renumbered.
    void SortChildren();
    void Renumber();

    // Sibling order: sites by key, years newest first, every other level by
    // its shown text, locale-aware and case-insensitive.
    static bool Less(const TcSideBarNode& a, const TcSideBarNode& b);
};
