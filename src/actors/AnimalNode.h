#pragma once

#include <vector>

#include "core/PlanarVector.h"
#include "core/TrackedMonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class Pen;

// A circular floor area of a level with one-way links to neighbouring nodes: a
// hand-built graph over the level. A pen on the node's own object decides what
// the node contains. Live nodes are listed from start-up until destroyed;
// floor distances use world x and z only.
class AnimalNode : public TrackedMonoBehaviour<AnimalNode> {
public:
    static constexpr const char* kMenuPath = "Animal/Node";

    void Start() override;
    void OnDestroy() override;

    [[nodiscard]] float get_Radius() const { return radius; }
    [[nodiscard]] bool get_Flagged() const { return flagged; }
    [[nodiscard]] Pen* get_Pen() const;

    [[nodiscard]] bool Contains(const PlanarVector& p) const;
    [[nodiscard]] bool HasNeighbour(const AnimalNode* node) const;
    [[nodiscard]] int get_NeighbourCount() const { return static_cast<int>(neighbours.size()); }
    // engine::IndexOutOfRangeException outside the neighbour list.
    [[nodiscard]] AnimalNode* GetNeighbour(int index) const;
    // Infinity for an empty entry; engine::IndexOutOfRangeException outside the list.
    // The context is for a search's own use; the node ignores it.
    [[nodiscard]] float GetNeighbourDistance(const void* context, int index) const;
    // engine::NullReferenceException for none, engine::InvalidCastException for an
    // object that is not a node.
    [[nodiscard]] float GetDistance(const void* context, const engine::Object* other) const;
    [[nodiscard]] static bool IsSame(const AnimalNode* a, const AnimalNode* b) { return a == b; }
    // Drops empty entries and links to the node itself, order kept.
    void CleanNeighbours();

    [[nodiscard]] const std::vector<engine::Ref<AnimalNode>>& get_Neighbours() const { return neighbours; }

    float radius = 2.0f;
    std::vector<engine::Ref<AnimalNode>> neighbours;
    bool flagged = false;

private:
    static const bool registered;
    [[nodiscard]] PlanarVector Floor() const;
    engine::Ref<engine::Object> pen;
};

}  // namespace game
