#pragma once

#include <deque>
#include <vector>

#include "engine/Color.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

struct VromiTrailPoint {
    engine::Vector3 position;
    engine::Vector3 edgeA;
    engine::Vector3 edgeB;
    float time = 0.0f;
};

// A fading ribbon behind a moving object: while emitting, it samples its two edge
// points each time the object has moved minDistance, and draws the samples of
// the last `lifetime` seconds as a strip whose U and colour run from the newest
// to the oldest. It runs on scaled game time, so a paused game freezes it.
// Adding it adds the mesh filter and renderer it draws with.
class VromiMeshTrail : public engine::MonoBehaviour {
public:
    // The two points spanning the ribbon; a missing one counts as the object's position.
    std::vector<engine::Ref<engine::Transform>> edges = std::vector<engine::Ref<engine::Transform>>(2);
    engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float lifetime = 2.0f;
    int maxPoints = 100;
    float minDistance = 0.1f;
    bool emitting = false;

    [[nodiscard]] bool HasPoints() const { return !points.empty(); }
    void ClearPoints() { points.clear(); }
    [[nodiscard]] const std::deque<VromiTrailPoint>& get_Points() const { return points; }

    void Start() override;
    void LateUpdate() override;

private:
    static const bool registered;

    engine::Ref<engine::Mesh> mesh;
    std::deque<VromiTrailPoint> points;  // newest first
};

}  // namespace game
