/*
 * Keeps a node's children in sibling order, with each row field matching the child's position,
 * which the model relies on to rebuild indexes.
 */
#include "shell/TcSideBarNode.h"

#include <QCollator>

#include <algorithm>

namespace {
constexpr int kYear = 1;
constexpr int kOktmo = 3;
constexpr int kSite = 5;

const QCollator& Collator()
{
    // One case-insensitive collator for the default locale, built on first use and shared by every
    // comparison.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}
}

QString TcSideBarNode::DisplayText() const
{
    return level == kOktmo ? QStringLiteral("ОКТМО: ") + text : text;
}

TcSideBarNode* TcSideBarNode::Append(std::unique_ptr<TcSideBarNode> child)
{
    child->parent = this;
    // The row is the new last position; no reordering happens here.
    child->row = static_cast<int>(children.size());
    children.push_back(std::move(child));
    return children.back().get();
}

void TcSideBarNode::SortChildren()
{
    // The sort is stable, so siblings that compare equal keep their insertion order.
    std::stable_sort(
        children.begin(), children.end(),
        [](const std::unique_ptr<TcSideBarNode>& a, const std::unique_ptr<TcSideBarNode>& b) { return Less(*a, *b); });
    Renumber();
}

void TcSideBarNode::Renumber()
{
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->row = static_cast<int>(i);
}

bool TcSideBarNode::Less(const TcSideBarNode& a, const TcSideBarNode& b)
{
    if (a.level == kSite && b.level == kSite)
        return a.key < b.key;
    // A rebuild lists years newest first, and a year added later joins them
    // in the same order rather than sorting oldest first.
    if (a.level == kYear && b.level == kYear)
        return Collator().compare(b.DisplayText(), a.DisplayText()) < 0;
    return Collator().compare(a.DisplayText(), b.DisplayText()) < 0;
}
