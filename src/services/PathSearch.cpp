#include "services/PathSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace game {

namespace {

struct PathSearchRecord {
    IPathSearchNode* node = nullptr;
    float cost = 0.0f;
    float estimate = 0.0f;
    PathSearchRecord* parent = nullptr;

    [[nodiscard]] float Priority() const { return cost + estimate; }
};

using RecordList = std::vector<PathSearchRecord*>;

// Open is kept from the highest priority to the lowest, so the best is last; a
// record goes after those of equal priority and is therefore taken first.
void InsertSorted(RecordList& open, PathSearchRecord* record) {
    const float priority = record->Priority();
    const auto at = std::find_if(open.begin(), open.end(),
                                 [priority](const PathSearchRecord* each) { return each->Priority() < priority; });
    open.insert(at, record);
}

RecordList::iterator FindNode(RecordList& list, const IPathSearchNode* node) {
    return std::find_if(list.begin(), list.end(), [node](const PathSearchRecord* each) { return each->node == node; });
}

}  // namespace

std::optional<std::vector<IPathSearchNode*>> PathSearch::Find(IPathSearchNode* target, IPathSearchNode* start,
                                                              IPathSearchGraph& graph) {
    if (start == nullptr) return std::nullopt;
    std::vector<std::unique_ptr<PathSearchRecord>> records;
    auto make = [&records](IPathSearchNode* node, float cost, float estimate, PathSearchRecord* parent) {
        records.push_back(std::make_unique<PathSearchRecord>(PathSearchRecord{node, cost, estimate, parent}));
        return records.back().get();
    };

    RecordList open{make(start, 0.0f, graph.Estimate(target, start), nullptr)};
    RecordList closed;
    PathSearchRecord* current = nullptr;
    bool found = false;
    while (!open.empty()) {
        current = open.back();
        open.pop_back();
        if (graph.IsGoal(current->node)) {
            found = true;
            break;
        }
        const int count = current->node->GetNeighbourCount();
        for (int i = 0; i < count; ++i) {
            IPathSearchNode* neighbour = current->node->GetNeighbour(i);
            if (neighbour == nullptr || FindNode(closed, neighbour) != closed.end()) continue;
            const float cost = current->cost + current->node->GetEdgeCost(target, i);
            if (cost == std::numeric_limits<float>::infinity() || std::isnan(cost)) continue;
            const auto inOpen = FindNode(open, neighbour);
            if (inOpen == open.end()) {
                InsertSorted(open, make(neighbour, cost, graph.Estimate(target, neighbour), current));
            } else if ((*inOpen)->cost > cost) {
                PathSearchRecord* record = *inOpen;
                record->cost = cost;
                record->parent = current;
                open.erase(inOpen);
                InsertSorted(open, record);
            }
        }
        closed.push_back(current);
    }
    if (!found) return std::nullopt;

    std::size_t length = 0;
    for (const PathSearchRecord* walk = current; walk != nullptr; walk = walk->parent) ++length;
    std::vector<IPathSearchNode*> path(length);
    for (const PathSearchRecord* walk = current; walk != nullptr; walk = walk->parent) path[--length] = walk->node;
    return path;
}

}  // namespace game
