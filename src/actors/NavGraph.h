#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class NavNode;

// Sum of two scores as 32-bit signed integers do it: wrapping past the ends.
[[nodiscard]] constexpr int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned int>(a) + static_cast<unsigned int>(b));
}

// One node of a graph as the search sees it: its score parts, the record it
// was reached from, and its outgoing links.
class NavNodeRecord {
public:
    explicit NavNodeRecord(NavNode* node) : node(node) {}

    void AddNeighbour(NavNodeRecord* record) { neighbours.push_back(record); }
    void ClearNeighbours() { neighbours.clear(); }
    [[nodiscard]] NavNodeRecord* GetNeighbour(int index) const;
    [[nodiscard]] int get_NeighbourCount() const { return static_cast<int>(neighbours.size()); }
    void AddChild(NavNodeRecord* record);
    void ClearChildren();
    [[nodiscard]] NavNodeRecord* GetChild(int index) const;
    [[nodiscard]] int DistanceTo(const NavNodeRecord& other) const;
    [[nodiscard]] int get_F() const { return WrappingAdd(h, g); }
    [[nodiscard]] bool get_HasParent() const { return parent != nullptr; }
    [[nodiscard]] bool IsSameNode(const NavNodeRecord& other) const;
    [[nodiscard]] NavNode* get_Node() const { return node.get(); }

    int weight = 0;
    int h = 0;
    int g = 0;
    NavNodeRecord* parent = nullptr;

private:
    engine::Ref<NavNode> node;
    std::vector<NavNodeRecord*> neighbours;
    std::vector<NavNodeRecord*> children;
};

// A fixed-capacity list of records in insertion order.
class NavOpenList {
public:
    void Init(int capacity);
    // Stores the record while there is room; a full list drops it.
    void Push(NavNodeRecord* record);
    // The record of the lowest score, the earliest stored among equals; null when empty.
    NavNodeRecord* PopBest();
    void Clear() { count = 0; }
    [[nodiscard]] NavNodeRecord* Get(int index) const;
    [[nodiscard]] bool get_IsEmpty() const { return count < 1; }
    [[nodiscard]] int get_Count() const { return count; }
    [[nodiscard]] bool Contains(const NavNodeRecord& record) const;
    void Remove(const NavNodeRecord& record);

private:
    std::vector<NavNodeRecord*> records;
    int count = 0;
};

// The scene's waypoint nodes as a graph: integer-cost path search between two
// nodes, nearest and farthest node queries. Built once after the nodes exist.
// A node is scored by its own cost to the goal (the step itself counts 1).
class NavGraph {
public:
    using NavNodeCostFunc = std::function<int(NavNode*, NavNode*)>;
    using NavNodePredicate = std::function<bool(NavNode*)>;
    static constexpr int kNoCost = 2147483647;

    void Build();
    [[nodiscard]] bool get_HasNodes() const { return !order.empty(); }
    [[nodiscard]] int get_NodeCount() const { return static_cast<int>(order.size()); }
    [[nodiscard]] NavNode* GetNodeAt(int index) const;
    [[nodiscard]] std::optional<std::vector<NavNode*>> FindPath(NavNode* from, NavNode* to);
    [[nodiscard]] std::optional<std::vector<NavNode*>> AStar(NavNode* from, NavNode* to, const NavNodeCostFunc& cost);
    // The truncated distance between the nodes; kNoCost when either is missing or destroyed.
    [[nodiscard]] static int Distance(const NavNode* a, const NavNode* b);
    [[nodiscard]] NavNode* FindNearestNode(const engine::Vector3& position,
                                           const NavNodePredicate& predicate = nullptr) const;
    [[nodiscard]] NavNode* FindFarthestNode(const engine::Vector3& position) const;
    [[nodiscard]] NavNodeRecord* GetRecord(const NavNode* node) const;

private:
    NavOpenList open;
    NavOpenList closed;
    std::vector<std::unique_ptr<NavNodeRecord>> order;
    std::unordered_map<const NavNode*, NavNodeRecord*> byNode;
};

}  // namespace game
