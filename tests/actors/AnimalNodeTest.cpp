/*
 * Checks nodes that link to one another for moving about, measured on the floor plane. Nodes are
 * created and wired first, and the next Step runs their start-up, which cleans the links, finds a
 * pen on the same object and enters the node in a class-wide list. The cases then query
 * neighbours, distances and containment, including bad input and destroyed nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "actors/AnimalNode.h"
#include "actors/Pen.h"
#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;
using game::AnimalNode;
using game::PlanarVector;

class AnimalNodeTest : public EngineFixture {
protected:
    void TearDown() override {
        // The lists of nodes and pens are static, so entries left here would upset the instance
        // counts of the next test.
        AnimalNode::ResetInstances();
        game::Pen::ResetInstances();
        EngineFixture::TearDown();
    }

    static AnimalNode* Node(const Vector3& at, float radius = 2.0f) {
        engine::GameObject* object = engine::GameObject::Create("Node");
        object->get_transform()->set_position(at);
        auto* node = object->AddComponent<AnimalNode>();
        node->radius = radius;
        return node;
    }
};

TEST_F(AnimalNodeTest, StartUpListsTheNodeFindsItsPenAndDropsSelfAndEmptyLinks) {
    AnimalNode* gone = Node({9, 0, 9});
    Step();
    // A link to a node that has been destroyed, as opposed to one that was never set. The Ref is
    // taken while the node still exists.
    const engine::Ref<AnimalNode> goneRef(gone);
    engine::Object::Destroy(gone->get_gameObject());
    Step();
    AnimalNode* node = Node({0, 0, 0});
    AnimalNode* a = Node({3, 5, 4});
    AnimalNode* b = Node({0, 0, 1});
    // Of five links, the node itself, the null one and the destroyed one are dropped. The
    // remaining two keep their order, so a has index 0 and b index 1.
    node->neighbours = {node, a, nullptr, goneRef, b};
    // Added after the links but before the Step, so the pen is in place when start-up looks for
    // it.
    auto* pen = node->get_gameObject()->AddComponent<game::CircularPen>();
    pen->radius = 5.0f;
    Step();

    ASSERT_EQ(node->get_NeighbourCount(), 2);
    EXPECT_EQ(node->GetNeighbour(0), a);
    EXPECT_EQ(node->GetNeighbour(1), b);
    EXPECT_TRUE(node->HasNeighbour(a));
    EXPECT_FALSE(node->HasNeighbour(node));
    EXPECT_FALSE(a->HasNeighbour(node));  // links are one-way
    EXPECT_EQ(node->get_Pen(), pen);
    EXPECT_EQ(AnimalNode::get_Instances().size(), 3u);
    // Height does not count: (3, 4) on the floor is 5 away.
    EXPECT_FLOAT_EQ(node->GetNeighbourDistance(nullptr, 0), 5.0f);
    EXPECT_FLOAT_EQ(node->GetDistance(nullptr, a), 5.0f);
    EXPECT_TRUE(AnimalNode::IsSame(a, a));
    EXPECT_FALSE(AnimalNode::IsSame(a, b));
}

TEST_F(AnimalNodeTest, ContainmentFollowsTheOwnPenOrTheStrictRadius) {
    struct Case {
        bool withPen;
        PlanarVector point;
        bool inside;
    };
    const Case cases[] = {
        {false, {1.9f, 0.0f}, true},  {false, {2.0f, 0.0f}, false},  // exactly the radius is outside
        {false, {0.0f, -1.0f}, true}, {true, {4.0f, 0.0f}, true},    // the pen's radius 5 decides
        {true, {0.0f, 5.5f}, false},
    };
    for (const Case& c : cases) {
        // The node stands at height 3 with radius 2. With a pen, (4, 0) is inside although it lies
        // beyond the node's own radius.
        AnimalNode* node = Node({0, 3, 0});
        if (c.withPen) node->get_gameObject()->AddComponent<game::CircularPen>()->radius = 5.0f;
        Step();
        EXPECT_EQ(node->Contains(c.point), c.inside) << c.withPen << " " << c.point.x << "," << c.point.y;
        engine::Object::Destroy(node->get_gameObject());
        Step();
    }
}

TEST_F(AnimalNodeTest, AnEmptyLinkIsInfinitelyFarAndBadIndicesOrObjectsThrow) {
    AnimalNode* node = Node({0, 0, 0});
    AnimalNode* other = Node({0, 0, 6});
    Step();
    // The clean-up of links has already run, so this null stays at index 0 and the distance query
    // must cope with it. Infinity keeps such a link from ever being the nearest.
    node->neighbours = {nullptr, other};  // emptied after start-up
    EXPECT_EQ(node->GetNeighbourDistance(nullptr, 0), std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(node->GetNeighbourDistance(nullptr, 1), 6.0f);
    EXPECT_THROW((void)node->GetNeighbour(2), engine::IndexOutOfRangeException);
    EXPECT_THROW((void)node->GetNeighbour(-1), engine::IndexOutOfRangeException);
    EXPECT_THROW((void)node->GetNeighbourDistance(nullptr, 2), engine::IndexOutOfRangeException);
    // GetDistance accepts an object of another type at compile time and rejects it at run time. A
    // null argument throws too, unlike an empty link, which is merely infinitely far.
    EXPECT_THROW((void)node->GetDistance(nullptr, node->get_gameObject()), engine::InvalidCastException);
    EXPECT_THROW((void)node->GetDistance(nullptr, nullptr), engine::NullReferenceException);
}

TEST_F(AnimalNodeTest, ADestroyedNodeLeavesTheList) {
    AnimalNode* node = Node({0, 0, 0});
    AnimalNode* other = Node({1, 0, 0});
    Step();
    ASSERT_EQ(AnimalNode::get_Instances().size(), 2u);
    engine::Object::Destroy(node->get_gameObject());
    // Destroy takes effect with the Step, so the list is read after it.
    Step();
    ASSERT_EQ(AnimalNode::get_Instances().size(), 1u);
    EXPECT_EQ(AnimalNode::get_Instances()[0].get(), other);
}

}  // namespace
