/*
 * Builds a graph of linked records from the scene's NavNode objects and answers path and distance
 * queries on it. Build has to run before any query, since every lookup goes through the records it
 * makes. FindPath hands Distance to AStar as the cost; AStar moves records from the open list to
 * the closed one and leaves scores and parents in the records themselves. Two searches on one
 * graph therefore cannot overlap, and a record's scores hold only for the latest search that
 * reached it.
 */
#include "actors/NavGraph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "actors/NavNode.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

NavNodeRecord* NavNodeRecord::GetNeighbour(int index) const {
    return index >= 0 && index < get_NeighbourCount() ? neighbours[static_cast<std::size_t>(index)] : nullptr;
}

void NavNodeRecord::AddChild(NavNodeRecord* record) {
    children.push_back(record);
    record->parent = this;
}

// The children stay alive; only their link back is cut. The parent field is the same one that
// AStar writes.
void NavNodeRecord::ClearChildren() {
    for (NavNodeRecord* child : children) child->parent = nullptr;
    children.clear();
}

NavNodeRecord* NavNodeRecord::GetChild(int index) const {
    return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

int NavNodeRecord::DistanceTo(const NavNodeRecord& other) const { return NavGraph::Distance(node.get(), other.node.get()); }

bool NavNodeRecord::IsSameNode(const NavNodeRecord& other) const { return node.get() == other.node.get(); }

// A capacity below 1 keeps the present storage and only empties the list.
void NavOpenList::Init(int capacity) {
    if (capacity >= 1) records.assign(static_cast<std::size_t>(capacity), nullptr);
    count = 0;
}

void NavOpenList::Push(NavNodeRecord* record) {
    if (count < static_cast<int>(records.size())) records[static_cast<std::size_t>(count++)] = record;
}

NavNodeRecord* NavOpenList::PopBest() {
    if (count < 1) return nullptr;
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (records[static_cast<std::size_t>(i)]->get_F() < records[static_cast<std::size_t>(best)]->get_F()) best = i;
    NavNodeRecord* record = records[static_cast<std::size_t>(best)];
    // Closing the gap by shifting keeps insertion order, which the tie rule relies on: with four
    // records and the best in slot 1, slots 2 and 3 move to 1 and 2.
    std::move(records.begin() + best + 1, records.begin() + count, records.begin() + best);
    --count;
    return record;
}

NavNodeRecord* NavOpenList::Get(int index) const {
    return index >= 0 && index < count ? records[static_cast<std::size_t>(index)] : nullptr;
}

bool NavOpenList::Contains(const NavNodeRecord& record) const {
    // The range ends at count because the slots behind it hold null or leftovers of earlier use.
    return std::any_of(records.begin(), records.begin() + count,
                       [&record](const NavNodeRecord* stored) { return stored->IsSameNode(record); });
}

void NavOpenList::Remove(const NavNodeRecord& record) {
    // Drops every match and keeps the order of the rest; the vector keeps its size, so the
    // capacity is unchanged.
    const auto end = std::remove_if(records.begin(), records.begin() + count,
                                    [&record](const NavNodeRecord* stored) { return stored->IsSameNode(record); });
    count = static_cast<int>(end - records.begin());
}

void NavGraph::Build() {
    for (NavNode* node : engine::Object::FindObjectsOfType<NavNode>()) {
        order.push_back(std::make_unique<NavNodeRecord>(node));
        byNode[node] = order.back().get();
    }
    // Links need a second pass, as a node may point to one that comes later in the scene's list.
    // Neighbours without a record are left out, so AStar can use its neighbours without a null
    // test.
    for (const auto& record : order) {
        const NavNode* node = record->get_Node();
        for (int i = 0; i < node->get_NeighbourCount(); ++i) {
            const NavNode* neighbour = node->GetNeighbour(i);
            if (neighbour == nullptr) continue;
            if (NavNodeRecord* linked = GetRecord(neighbour)) record->AddNeighbour(linked);
        }
    }
    // A search puts each record at most once into either list, so room for every node means Push
    // drops none.
    open.Init(get_NodeCount());
    closed.Init(get_NodeCount());
}

NavNodeRecord* NavGraph::GetRecord(const NavNode* node) const {
    const auto found = byNode.find(node);
    return found != byNode.end() ? found->second : nullptr;
}

NavNode* NavGraph::GetNodeAt(int index) const {
    return index >= 0 && index < get_NodeCount() ? order[static_cast<std::size_t>(index)]->get_Node() : nullptr;
}

int NavGraph::Distance(const NavNode* a, const NavNode* b) {
    if (a == nullptr || b == nullptr || !a->IsAlive() || !b->IsAlive()) return kNoCost;
    const engine::Vector3 offset = b->get_transform()->get_position() - a->get_transform()->get_position();
    // Cuts the fraction: 7.9 becomes 7, and nodes less than 1 apart cost 0.
    return static_cast<int>(std::trunc(offset.get_magnitude()));
}

std::optional<std::vector<NavNode*>> NavGraph::FindPath(NavNode* from, NavNode* to) {
    return AStar(from, to, [](NavNode* a, NavNode* b) { return Distance(a, b); });
}

std::optional<std::vector<NavNode*>> NavGraph::AStar(NavNode* from, NavNode* to, const NavNodeCostFunc& cost) {
    NavNodeRecord* start = GetRecord(from);
    NavNodeRecord* goal = GetRecord(to);
    if (start == nullptr || goal == nullptr) return std::nullopt;
    open.Clear();
    closed.Clear();
    start->g = 0;
    start->h = cost(start->get_Node(), goal->get_Node());
    open.Push(start);
    while (true) {
        NavNodeRecord* current = open.PopBest();
        // The open list ran dry before the goal came up, so the goal cannot be reached.
        if (current == nullptr) return std::nullopt;
        if (current == goal) break;
        closed.Push(current);
        for (int i = 0; i < current->get_NeighbourCount(); ++i) {
            NavNodeRecord* next = current->GetNeighbour(i);
            // A negative weight shuts a node out of the search, though not when it is the start.
            if (next->weight < 0 || closed.Contains(*next)) continue;
            if (open.Contains(*next)) {
                const int reached = current->g;
                if (WrappingAdd(reached, 1) < next->g) {
                    next->parent = current;
                    next->g = WrappingAdd(cost(next->get_Node(), goal->get_Node()), reached);
                }
                continue;
            }
            const int estimate = cost(next->get_Node(), goal->get_Node());
            // No cost to the goal means a node is missing or destroyed; adding to this largest int
            // would wrap to a negative score and put the node first.
            if (estimate == kNoCost) continue;
            open.Push(next);
            next->parent = current;
            // The weight enters through h alone. With weight 2, estimate 12 and a current g of 5,
            // h is 14, g is 17 and F is 31.
            next->h = WrappingAdd(next->weight, estimate);
            next->g = WrappingAdd(current->g, estimate);
        }
    }
    std::vector<NavNode*> path;
    // Walks back from the goal. Stopping at start matters because its parent may be left from an
    // earlier search; equal ends give a path of one node.
    for (NavNodeRecord* record = goal;; record = record->parent) {
        path.push_back(record->get_Node());
        if (record == start || record->parent == nullptr) break;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

NavNode* NavGraph::FindNearestNode(const engine::Vector3& position, const NavNodePredicate& predicate) const {
    float best = FLT_MAX;
    NavNode* candidate = nullptr;
    for (const auto& record : order) {
        NavNode* node = record->get_Node();
        if (node == nullptr) continue;
        const float d = (node->get_transform()->get_position() - position).get_sqrMagnitude();
        // The predicate runs only for a node closer than the best so far, and an empty one accepts
        // all. On equal distance the earlier node stays.
        if (d < best && (!predicate || predicate(node))) {
            best = d;
            candidate = node;
        }
    }
    return candidate;
}

NavNode* NavGraph::FindFarthestNode(const engine::Vector3& position) const {
    // Starting from 0 with a strict comparison, a node exactly at the position is never chosen;
    // null comes back if there is no other.
    float best = 0.0f;
    NavNode* candidate = nullptr;
    for (const auto& record : order) {
        NavNode* node = record->get_Node();
        if (node == nullptr) continue;
        const float d = (node->get_transform()->get_position() - position).get_sqrMagnitude();
        if (d > best) {
            best = d;
            candidate = node;
        }
    }
    return candidate;
}

}  // namespace game
