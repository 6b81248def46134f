#pragma once

#include <array>
#include <string>

#include "actors/NavNode.h"
#include "core/MonoSingleton.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "weapons/ShooterRig.h"

namespace game {

// The mission guide's markers: three marker objects spaced along the line from
// point A to point B, the guide's step, and the owner of the rig's standing point.
class MissionMarkerGuide : public MonoSingleton<MissionMarkerGuide> {
public:
    // The marker prefabs are this stem followed by 3, 2 and 1.
    static constexpr const char* kMarkerPrefabStem = "Guide/GuideMarker";

    MissionMarkerGuide() = default;

    // Marker i (0 to 2), from prefab 3 - i, at the (i + 1)th quarter of the line
    // from A to B, looking from B towards A; a prefab that does not load leaves
    // its slot as it was.
    void SpawnMarkers();
    // The first T on the object of the rig's current standing point or one of its
    // parents; null without a rig, a standing point or such a component.
    template <class T>
    [[nodiscard]] static T* FindNodeOwner();

    [[nodiscard]] int get_Step() const { return step; }
    void set_Step(int value) { step = value; }
    [[nodiscard]] const engine::Vector3& get_PointA() const { return pointA; }
    void set_PointA(const engine::Vector3& value) { pointA = value; }
    [[nodiscard]] const engine::Vector3& get_PointB() const { return pointB; }
    void set_PointB(const engine::Vector3& value) { pointB = value; }
    [[nodiscard]] engine::GameObject* get_Marker(int index) const { return markers.at(index).get(); }

private:
    static const bool registered;

    int step = 0;
    engine::Vector3 pointA;
    engine::Vector3 pointB;
    std::array<engine::Ref<engine::GameObject>, 3> markers;
};

template <class T>
T* MissionMarkerGuide::FindNodeOwner() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    const NavNode* node = rig != nullptr ? rig->get_ViewPoint() : nullptr;
    for (engine::Transform* t = node != nullptr ? node->get_transform() : nullptr; t != nullptr; t = t->get_parent())
        if (T* owner = t->GetComponent<T>()) return owner;
    return nullptr;
}

}  // namespace game
