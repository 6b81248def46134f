/*
 * Checks a navigation node's links, look limits, sector geometry and debug drawing. Links are
 * one-way entries in the node's own list, so tests that need both directions add both. Drawing is
 * verified by recording gizmo calls and counting them, which needs a reset and recording switched
 * on before a pass is counted.
 */
#include <gtest/gtest.h>

#include "actors/NavNode.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Gizmos.h"
#include "engine/Object.h"
#include "engine/Transform.h"

using engine::GameObject;
using engine::Vector3;
using game::NavNode;
using game::NavNodeLookLimits;
using testing_math::Near;

namespace {

class NavNodeTest : public EngineFixture {
protected:
    // Recording and showSectors are static state, so they are cleared here; a later drawing test
    // would otherwise count extra shapes.
    void TearDown() override {
        engine::Gizmos::Reset();
        NavNode::showSectors = false;
        EngineFixture::TearDown();
    }
    static NavNode* MakeNode(const char* name, const Vector3& position = Vector3::zero) {
        GameObject* object = GameObject::Create(name);
        object->get_transform()->set_position(position);
        return object->AddComponent<NavNode>();
    }
};

TEST_F(NavNodeTest, LinksAreKeptOnceAndInOrder) {
    NavNode* a = MakeNode("A");
    NavNode* b = MakeNode("B");
    NavNode* c = MakeNode("C");
    a->AddNeighbour(b);
    EXPECT_EQ(a->get_NeighbourCount(), 1);
    a->AddNeighbour(c);
    a->AddNeighbour(b);  // already linked
    ASSERT_EQ(a->get_NeighbourCount(), 2);
    EXPECT_EQ(a->GetNeighbour(0), b);
    EXPECT_EQ(a->GetNeighbour(1), c);
    EXPECT_EQ(a->GetNeighbour(-1), nullptr);
    EXPECT_EQ(a->GetNeighbour(2), nullptr);
    EXPECT_FALSE(b->HasNeighbour(a));  // one-way

    // The address of the storage shows whether the list was rebuilt: removing a node that is not
    // linked must leave the array untouched.
    const auto* before = a->neighbours.data();
    a->RemoveNeighbour(a);  // not linked: the very same array stays
    EXPECT_EQ(a->neighbours.data(), before);
    a->RemoveNeighbour(b);
    ASSERT_EQ(a->get_NeighbourCount(), 1);
    EXPECT_EQ(a->GetNeighbour(0), c);
    a->ClearNeighbours();
    EXPECT_EQ(a->get_NeighbourCount(), 0);
}

TEST_F(NavNodeTest, UnlinkingSkipsDestroyedNeighboursAndKeepsItsOwnLinks) {
    NavNode* a = MakeNode("A");
    NavNode* b = MakeNode("B");
    NavNode* gone = MakeNode("Gone");
    a->AddNeighbour(b);
    a->AddNeighbour(gone);
    b->AddNeighbour(a);
    gone->AddNeighbour(a);
    engine::Object::DestroyImmediate(gone->get_gameObject());
    EXPECT_TRUE(a->HasNeighbour(nullptr));  // a destroyed link equals null
    // Works on the other side only: A disappears from B's list while A keeps its own two entries,
    // the destroyed one included.
    a->UnlinkFromNeighbours();
    EXPECT_FALSE(b->HasNeighbour(a));
    EXPECT_EQ(a->get_NeighbourCount(), 2);
}

TEST_F(NavNodeTest, LookLimitsClampAndCloneWithoutTheMaximum) {
    NavNodeLookLimits limits;
    EXPECT_EQ(limits.get_left(), 70.0f);
    EXPECT_EQ(limits.get_up(), 30.0f);
    // Angles are held between 0 and maxAngle, 179 by default, so 200 becomes 179 and -5 becomes 0.
    // The ray length has a floor of 0.01 instead of zero.
    limits.set_left(200.0f);
    EXPECT_EQ(limits.get_left(), 179.0f);
    limits.set_right(-5.0f);
    EXPECT_EQ(limits.get_right(), 0.0f);
    limits.set_rayLength(0.0f);
    EXPECT_EQ(limits.get_rayLength(), 0.01f);
    // A lower maximum affects later set calls only: 120 becomes 90, while left keeps its earlier
    // 179. The clone copies the angles as they stand but starts with the default maximum.
    limits.maxAngle = 90.0f;
    limits.set_down(120.0f);
    EXPECT_EQ(limits.get_down(), 90.0f);
    const NavNodeLookLimits copy = limits.Clone();
    EXPECT_EQ(copy.maxAngle, 179.0f);
    EXPECT_EQ(copy.get_left(), 179.0f);
    EXPECT_EQ(copy.get_right(), 0.0f);
    EXPECT_EQ(copy.get_down(), 90.0f);
    EXPECT_EQ(copy.get_rayLength(), 0.01f);
}

TEST_F(NavNodeTest, SectorPointsTurnWithTheNodesHeading) {
    NavNode* node = MakeNode("Stand", Vector3(1, 2, 3));
    node->get_transform()->set_eulerAngles(Vector3(0, 90, 0));  // facing +x
    // Angles count from the node's heading. From (1, 2, 3) facing +x, ten units ahead is (11, 2,
    // 3); turning by -90 gives heading 0, which is +z, hence (1, 2, 13).
    EXPECT_TRUE(Near(node->GetSectorPoint(10.0f, 0.0f), Vector3(11, 2, 3), 1e-4f));
    EXPECT_TRUE(Near(node->GetSectorPoint(10.0f, -90.0f), Vector3(1, 2, 13), 1e-4f));
    node->SetSector(10, 20, 5, 15);
    EXPECT_EQ(node->sectorLeft, 10.0f);
    EXPECT_EQ(node->sectorFar, 15.0f);
}

TEST_F(NavNodeTest, GizmosDrawTheNodeItsLinksLimitsAndSector) {
    NavNode* a = MakeNode("A");
    NavNode* b = MakeNode("B", Vector3(5, 0, 0));
    NavNode* gone = MakeNode("Gone");
    a->AddNeighbour(b);
    a->AddNeighbour(gone);
    // Destroyed after linking, so A's list still holds a dead entry that the drawing has to pass
    // over.
    engine::Object::DestroyImmediate(gone->get_gameObject());
    engine::Gizmos::Reset();
    engine::Gizmos::SetRecording(true);
    a->OnDrawGizmos();
    auto calls = engine::Gizmos::GetRecorded();
    // A sphere, three axis lines and one link (the destroyed neighbour is skipped).
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].shape, engine::Gizmos::Shape::Sphere);
    EXPECT_EQ(calls[0].color.a, 0.5f);
    // The link is drawn last, and its end point is B's position.
    EXPECT_TRUE(Near(calls[4].b, Vector3(5, 0, 0)));
    engine::Gizmos::Reset();
    engine::Gizmos::SetRecording(true);
    a->OnDrawGizmosSelected();
    EXPECT_EQ(engine::Gizmos::GetRecorded().size(), 5u + 9u);  // and 4 x 2 limit lines and the forward line
    engine::Gizmos::Reset();
    engine::Gizmos::SetRecording(true);
    // Sectors add 22 shapes to the 14 drawn for a selected node, 36 in total.
    NavNode::showSectors = true;
    a->OnDrawGizmosSelected();
    EXPECT_EQ(engine::Gizmos::GetRecorded().size(), 5u + 9u + 2u + 20u);
}

}  // namespace
