/*
 * Runs one node of the level's graph: it is set up at start, then answers what it contains and how
 * far other nodes are. Start lists the node, looks up a pen on its object and cleans the links;
 * OnDestroy takes it off the list. Containment goes to the pen if there is one and otherwise uses
 * the radius, while all distances are measured between node centres on the floor.
 */
#include "actors/AnimalNode.h"

#include <limits>
#include <string>

#include "actors/Pen.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

// The initialiser runs for its side effect: it registers the type and its three fields by name
// before the program uses them.
const bool AnimalNode::registered = [] {
    engine::TypeRegistry::Register<AnimalNode, engine::MonoBehaviour>("AnimalNode")
        .Field("radius", &AnimalNode::radius)
        .Field("neighbours", &AnimalNode::neighbours)
        .Field("flagged", &AnimalNode::flagged);
    return true;
}();

void AnimalNode::Start() {
    Register();
    pen = GetComponent<Pen>();
    CleanNeighbours();
}

void AnimalNode::OnDestroy() {
    Unregister();
}

Pen* AnimalNode::get_Pen() const {
    return dynamic_cast<Pen*>(pen.get());
}

PlanarVector AnimalNode::Floor() const {
    return PlanarVector::FromVector3(get_transform()->get_position());
}

void AnimalNode::CleanNeighbours() {
    std::vector<engine::Ref<AnimalNode>> kept;
    kept.reserve(neighbours.size());
    for (const auto& entry : neighbours)
        if (entry.get() != nullptr && entry.get() != this) kept.push_back(entry);
    // Written back only if something was dropped.
    if (kept.size() != neighbours.size()) neighbours = std::move(kept);
}

bool AnimalNode::Contains(const PlanarVector& p) const {
    if (const Pen* own = get_Pen()) return own->Contains(p);
    // Compares squares to save a root. The rim is outside: with radius 2, a point 2 units away
    // gives 4 < 4, which is false.
    return (p - Floor()).get_SqrMagnitude() < radius * radius;
}

bool AnimalNode::HasNeighbour(const AnimalNode* node) const {
    for (const auto& entry : neighbours)
        if (entry.get() == node) return true;
    return false;
}

// May return null for a valid index, if the linked node has gone since the last cleaning.
AnimalNode* AnimalNode::GetNeighbour(int index) const {
    if (index < 0 || index >= get_NeighbourCount())
        throw engine::IndexOutOfRangeException("Neighbour index " + std::to_string(index) + " is outside the " +
                                               std::to_string(neighbours.size()) + " links of " + ToString());
    return neighbours[static_cast<std::size_t>(index)].get();
}

float AnimalNode::GetNeighbourDistance(const void* /*context*/, int index) const {
    const AnimalNode* neighbour = GetNeighbour(index);
    if (neighbour == nullptr) return std::numeric_limits<float>::infinity();
    return (neighbour->Floor() - Floor()).get_Magnitude();
}

float AnimalNode::GetDistance(const void* /*context*/, const engine::Object* other) const {
    if (other == nullptr) throw engine::NullReferenceException("No node to measure the distance to from " + ToString());
    const auto* node = dynamic_cast<const AnimalNode*>(other);
    if (node == nullptr) throw engine::InvalidCastException(other->ToString() + " is not an AnimalNode");
    return (node->Floor() - Floor()).get_Magnitude();
}

}  // namespace game
