/*
 * Checks path search and node queries over small graphs linked by hand, together with the records
 * and the open list that the search uses. Nodes are scene components: they are created and linked
 * first, then Build collects them, and the queries run on what it collected. Links have a
 * direction, so a path one way does not imply a path back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/NavGraph.h"
#include "actors/NavNode.h"
#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;
using game::NavGraph;
using game::NavNode;
using Path = std::optional<std::vector<NavNode*>>;

// Places the object before adding the node component, so the node has its final position from the
// start.
NavNode* Node(const std::string& name, const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->get_transform()->set_position(at);
    return object->AddComponent<NavNode>();
}

// Adds one direction only, straight into the list and without AddNeighbour; a two-way link takes
// two calls.
void Link(NavNode* from, NavNode* to) { from->neighbours.emplace_back(to); }

using NavGraphTest = EngineFixture;

// A square A(0,0) B(10,0) C(10,10) D(0,10) linked A<->B, B->C, A->D, D->C,
// and E far off with a link to A only.
TEST_F(NavGraphTest, SearchesAndQueriesOverOneSmallGraph) {
    NavNode* a = Node("A", Vector3(0, 0, 0));
    NavNode* b = Node("B", Vector3(10, 0, 0));
    NavNode* c = Node("C", Vector3(10, 0, 10));
    NavNode* d = Node("D", Vector3(0, 0, 10));
    NavNode* e = Node("E", Vector3(100, 0, 0));
    Link(a, b);
    Link(b, a);
    Link(b, c);
    Link(a, d);
    Link(d, c);
    Link(e, a);
    NavGraph graph;
    graph.Build();
    // Created after Build, so it is in the scene but not in the graph. That is what makes it
    // outside, not its position in the middle of the square.
    NavNode* outside = Node("Outside", Vector3(5, 0, 5));

    struct Case {
        const char* what;
        NavNode* from;
        NavNode* to;
        Path expected;
    };
    // A to C costs two sides of 10 through either B or D. The expected path takes B, which was
    // linked to A first.
    const Case cases[] = {
        {"a node to itself", a, a, std::vector<NavNode*>{a}},
        {"one step", a, b, std::vector<NavNode*>{a, b}},
        {"two steps", a, c, std::vector<NavNode*>{a, b, c}},
        {"a one-way link is followed", e, c, std::vector<NavNode*>{e, a, b, c}},
        {"but not back", a, e, std::nullopt},
        {"no way out of C", c, a, std::nullopt},
        {"a node outside the graph", a, outside, std::nullopt},
        {"from outside the graph", outside, a, std::nullopt},
    };
    for (const Case& c1 : cases) EXPECT_EQ(graph.FindPath(c1.from, c1.to), c1.expected) << c1.what;

    EXPECT_EQ(graph.get_NodeCount(), 5);
    EXPECT_EQ(graph.GetNodeAt(-1), nullptr);
    EXPECT_EQ(graph.GetNodeAt(5), nullptr);
    std::vector<NavNode*> listed;
    for (int i = 0; i < graph.get_NodeCount(); ++i) listed.push_back(graph.GetNodeAt(i));
    // Sorting both lists by pointer keeps the check free of the order in which Build stored the
    // nodes.
    std::sort(listed.begin(), listed.end());
    std::vector<NavNode*> all = {a, b, c, d, e};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(listed, all);
    EXPECT_EQ(graph.FindNearestNode(Vector3(9, 0, 1)), b);
    // With B refused, C is about 8.1 away, A about 9.2 and D about 12.0, so C wins.
    EXPECT_EQ(graph.FindNearestNode(Vector3(9, 0, 2), [b](NavNode* node) { return node != b; }), c);
    EXPECT_EQ(graph.FindNearestNode(Vector3(9, 0, 1), [](NavNode*) { return false; }), nullptr);
    EXPECT_EQ(graph.FindFarthestNode(Vector3(0, 0, 0)), e);
    EXPECT_EQ(NavGraph::Distance(a, c), 14);  // 14.14 truncated
    EXPECT_EQ(NavGraph::Distance(a, nullptr), NavGraph::kNoCost);
}

TEST_F(NavGraphTest, ADestroyedNodeHasNoCostAndTheSearchGoesRoundIt) {
    NavNode* a = Node("A", Vector3(0, 0, 0));
    NavNode* b = Node("B", Vector3(5, 0, 0));
    NavNode* c = Node("C", Vector3(10, 0, 0));
    NavNode* d = Node("D", Vector3(5, 0, 5));
    Link(a, b);
    Link(b, c);
    Link(a, d);
    Link(d, c);
    NavGraph graph;
    graph.Build();
    EXPECT_EQ(graph.FindPath(a, c), Path(std::vector<NavNode*>{a, b, c}));
    // The node dies after Build and the graph is not built again, so the search itself has to
    // notice it. The way through B cost 10; the detour through D is two legs of about 7.07.
    engine::Object::DestroyImmediate(b->get_gameObject());
    EXPECT_EQ(NavGraph::Distance(b, c), NavGraph::kNoCost);
    EXPECT_EQ(NavGraph::Distance(c, b), NavGraph::kNoCost);
    EXPECT_EQ(graph.FindPath(a, c), Path(std::vector<NavNode*>{a, d, c}));
}

TEST(NavNodeRecordTest, ScoresWrapAsThirtyTwoBitIntegers) {
    game::NavNodeRecord record(nullptr);
    record.h = 2147483647;
    record.g = 1;
    // The sum is one past the largest int and wraps to the smallest, written as -2147483647 - 1
    // because 2147483648 itself does not fit an int.
    EXPECT_EQ(record.get_F(), -2147483647 - 1);
    record.h = -2147483647 - 1;
    record.g = -1;
    EXPECT_EQ(record.get_F(), 2147483647);
    record.g = 40;
    EXPECT_EQ(record.get_F(), -2147483647 + 39);
}

TEST_F(NavGraphTest, EmptyAndSingleNodeGraphsAnswerNone) {
    NavGraph empty;
    empty.Build();
    EXPECT_FALSE(empty.get_HasNodes());
    EXPECT_EQ(empty.FindNearestNode(Vector3::zero), nullptr);
    NavNode* only = Node("Only", Vector3(3, 0, 4));
    NavGraph single;
    single.Build();
    // The only node lies exactly at the asked point, and a distance of zero does not count as far.
    // From the origin it is 5 away and is found.
    EXPECT_EQ(single.FindFarthestNode(Vector3(3, 0, 4)), nullptr);
    EXPECT_EQ(single.FindFarthestNode(Vector3::zero), only);
}

TEST_F(NavGraphTest, AmongEqualScoresTheEarliestStoredRecordIsTakenFirst) {
    game::NavNodeRecord first(nullptr);
    game::NavNodeRecord second(nullptr);
    game::NavNodeRecord better(nullptr);
    // Both records score 5, one through h and the other through g, so only their order in the list
    // can separate them.
    first.h = 5;
    second.g = 5;
    better.h = 2;
    game::NavOpenList list;
    list.Init(2);
    list.Push(&first);
    list.Push(&second);
    list.Push(&better);  // past the capacity: dropped
    EXPECT_EQ(list.get_Count(), 2);
    EXPECT_EQ(list.PopBest(), &first);
    EXPECT_EQ(list.PopBest(), &second);
    EXPECT_EQ(list.PopBest(), nullptr);
}

}  // namespace
