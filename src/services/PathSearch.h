#pragma once

#include <optional>
#include <vector>

namespace game {

class IPathSearchNode;

// The search as a whole: which node ends it and how far one looks from the target.
class IPathSearchGraph {
public:
    virtual ~IPathSearchGraph() = default;
    [[nodiscard]] virtual bool IsGoal(IPathSearchNode* node) = 0;
    // The estimated remaining cost from node; never more than the real one for
    // the shortest path to be found.
    [[nodiscard]] virtual float Estimate(IPathSearchNode* target, IPathSearchNode* node) = 0;
};

// One node of the graph and its outgoing edges.
class IPathSearchNode {
public:
    virtual ~IPathSearchNode() = default;
    [[nodiscard]] virtual int GetNeighbourCount() = 0;
    [[nodiscard]] virtual IPathSearchNode* GetNeighbour(int index) = 0;
    // Positive infinity marks a blocked edge.
    [[nodiscard]] virtual float GetEdgeCost(IPathSearchNode* target, int index) = 0;
};

// A* over a caller-described graph; keeps nothing between searches. Nodes are
// compared by address, and a node is never reopened once expanded. The open
// and closed lists are searched linearly: meant for small graphs.
class PathSearch {
public:
    // The nodes from start to the first node passing IsGoal, both included, or
    // nothing when no goal is reachable. target is only handed to Estimate
    // and GetEdgeCost.
    [[nodiscard]] static std::optional<std::vector<IPathSearchNode*>> Find(IPathSearchNode* target,
                                                                          IPathSearchNode* start,
                                                                          IPathSearchGraph& graph);

    PathSearch() = delete;
};

}  // namespace game
