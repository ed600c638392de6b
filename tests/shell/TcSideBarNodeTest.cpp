/*
 * Tests SortChildren on sidebar nodes. Each level has its own order: level 1 texts sort
 * descending, levels 2 to 4 sort ascending by text ignoring case, and level 5 sorts by key
 * whatever the text. SortedTexts builds a parent one level above the items, appends them, sorts
 * them, and checks that each child's row and parent pointer match its new position.
 */
#include "shell/TcSideBarNode.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

std::unique_ptr<TcSideBarNode> Node(int level, int key, const QString& text)
{
    auto node = std::make_unique<TcSideBarNode>();
    node->level = level;
    node->key = key;
    node->text = text;
    return node;
}

QStringList SortedTexts(int level, const std::vector<std::pair<int, QString>>& items)
{
    TcSideBarNode parent;
    // The parent sits one level above the items it holds.
    parent.level = level - 1;
    for (const auto& [key, text] : items)
        parent.Append(Node(level, key, text));
    parent.SortChildren();
    QStringList texts;
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        // After sorting, each child's row must equal its index, so SortChildren has to renumber
        // the children, not only reorder them.
        EXPECT_EQ(parent.children[i]->row, static_cast<int>(i));
        EXPECT_EQ(parent.children[i]->parent, &parent);
        // DisplayText is compared rather than the raw text, which is why level 3 items come back
        // with the "ОКТМО: " prefix.
        texts << parent.children[i]->DisplayText();
    }
    return texts;
}

TEST(SideBarNodeOrder, EachLevelKeepsItsOrder)
{
    struct Case
    {
        int level;
        std::vector<std::pair<int, QString>> items;
        QStringList sorted;
    };
    const Case cases[] = {
        {1, {{1, "2015"}, {2, "2017"}, {3, "2016"}}, {"2017", "2016", "2015"}},
        {2, {{1, "3 кв"}, {2, "1 кв"}, {3, "2 кв"}}, {"1 кв", "2 кв", "3 кв"}},
        {3, {{1, "71702000"}, {2, "71700000"}}, {"ОКТМО: 71700000", "ОКТМО: 71702000"}},
        {4, {{1, "4. Отходы"}, {2, "1. Атмосфера"}}, {"1. Атмосфера", "4. Отходы"}},
        // Sites by key, whatever their names.
        {5, {{3, "Б"}, {1, "В"}, {2, "А"}}, {"В", "А", "Б"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortedTexts(c.level, c.items), c.sorted) << c.level;
}

TEST(SideBarNodeOrder, TextsCompareWithoutCase)
{
    // Capital and small letters compare as equal, so "Альфа" sorts beside "альфа 2" and "Гамма"
    // comes after "бета".
    EXPECT_EQ(SortedTexts(4, {{1, "бета"}, {2, "Альфа"}, {3, "альфа 2"}, {4, "Гамма"}}),
              (QStringList{"Альфа", "альфа 2", "бета", "Гамма"}));
}

} // namespace
