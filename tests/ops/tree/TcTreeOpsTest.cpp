#include "ops/tree/TcTreeOps.h"

#include "base/TcError.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "ops/tree/TreeFixture.h"
#include "support/EngineFault.h"

#include <gtest/gtest.h>

namespace {

class TcTreeOpsTest : public TreeFixture
{
protected:
    // The stored state of every record of the node's branch, level by level
    // (organisation .. site), as 0 or -1.
    static QList<int> States(const Node& node)
    {
        const int keys[] = {node.org, node.year, node.quarter, node.object, node.type, node.prom};
        QList<int> states;
        for (int level = TcNodeLevel::Organisation; level <= TcNodeLevel::Site; ++level)
            states << Expanded(TcNodeLevel::Table(level), TcNodeLevel::OwnKey(level), keys[level]);
        return states;
    }
};

const QList<int> kCollapsed{0, 0, 0, 0, 0, 0};
const QList<int> kExpanded{-1, -1, -1, -1, -1, -1};

} // namespace

// Expanding a node stores the state of its own record only; collapsing it
// stores it back.
TEST_F(TcTreeOpsTest, SetExpandedChangesTheOneRecord)
{
    const Standard& d = data;
    const struct
    {
        int level;
        int key;
        const Node* sibling;
    } cases[] = {
        {TcNodeLevel::Organisation, d.org.org, &other}, {TcNodeLevel::Year, d.y2016.year, &d.q2015},
        {TcNodeLevel::Quarter, d.q1.quarter, &d.q2},    {TcNodeLevel::OktmoSection, d.s1.object, &d.s2},
        {TcNodeLevel::NvSection, d.water.type, &d.air}, {TcNodeLevel::Site, d.siteA.prom, &d.siteB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QString table = TcNodeLevel::Table(c.level);
        const QString key = TcNodeLevel::OwnKey(c.level);
        TcTreeOps::SetExpanded(c.level, c.key, true);
        EXPECT_EQ(Expanded(table, key, c.key), -1);
        EXPECT_EQ(States(*c.sibling).value(c.level), 0);
        TcTreeOps::SetExpanded(c.level, c.key, false);
        EXPECT_EQ(Expanded(table, key, c.key), 0);
    }
    EXPECT_EQ(States(d.siteB), kCollapsed);
}

// "Развернуть" and "Свернуть" store every record of the organisation in the
// six tables and none of the other organisation.
TEST_F(TcTreeOpsTest, SetAllExpandedCoversTheOrganisation)
{
    TcTreeOps::SetAllExpanded(data.org.org, true);
    for (const Node* node : {&data.siteA, &data.siteB, &data.airSite})
        EXPECT_EQ(States(*node), kExpanded);
    EXPECT_EQ(Expanded("quarter", "id_quarter", data.q2015.quarter), -1);
    EXPECT_EQ(Expanded("object", "id_object", data.s2.object), -1);
    EXPECT_EQ(States(other), kCollapsed);

    TcTreeOps::SetAllExpanded(data.org.org, false);
    EXPECT_EQ(States(data.airSite), kCollapsed);
}

// A statement that fails half-way leaves every record as it was.
TEST_F(TcTreeOpsTest, SetAllExpandedIsAllOrNothing)
{
    EngineFault::Refuse(QStringLiteral("prom"), QStringLiteral("UPDATE"), QStringLiteral("1"));
    EXPECT_THROW(TcTreeOps::SetAllExpanded(data.org.org, true), TcError);
    EXPECT_EQ(States(data.siteA), kCollapsed);
    EXPECT_EQ(Expanded("quarter", "id_quarter", data.q2015.quarter), 0);
}
