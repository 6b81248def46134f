#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"
#include "weapons/CoverSegment.h"

namespace engine {
class Collider;
}

namespace game {

// The cover segments of a scene: the pieces of wall target actors stand
// behind. Authored by probing from ground points (rays cast all around at
// probe height; the wall points found are grouped, merged and pruned) and by
// two two-click placements; saved with the scene. In play the actors ask for
// segments away from a position and go to their ground points. The segments
// follow the component's transform.
class CoverSegmentMap : public engine::MonoBehaviour {
public:
    static constexpr int kProbeRays = 16;
    static constexpr float kGroundProbeDistance = 20.0f;
    static constexpr float kNearRayLimit = 1.0f;
    static constexpr float kAwayCosine = 0.3f;
    static constexpr float kThroughStep = 0.01f;

    // settings
    float probeHeight = 0.66f;
    float probeRange = 1.0f;
    float minLength = 0.5f;
    float defaultLength = 1.0f;
    std::int32_t groundMask = 0;
    std::int32_t wallMask = 0;

    // play
    [[nodiscard]] std::vector<CoverSegment>& get_Segments() { return segments; }
    [[nodiscard]] const std::vector<CoverSegment>& get_Segments() const { return segments; }
    // The segments at least `minimumDistance` from `position` (centre points);
    // with `awayOnly` only those whose open side faces away from it.
    [[nodiscard]] std::vector<CoverSegment> GetSegments(bool awayOnly, const engine::Vector3& position,
                                                        float minimumDistance) const;
    // The segment whose stand point is nearest to the ray's line, nearer than 1.
    [[nodiscard]] const CoverSegment* FindSegmentNearRay(const engine::Ray& ray) const;

    // authoring
    void Scan(engine::Vector3 position);
    bool AddSingleSegment(engine::Vector3 position);
    [[nodiscard]] std::optional<CoverSegment> BuildSingleSegment(engine::Vector3 position);
    // First click probes and keeps the wall points; the second builds one
    // segment across both probes. False, with the pending points kept, when a
    // probe finds no wall or the two found fewer than two points.
    bool PlaceProbePoint(engine::Vector3 position);
    bool BeginProbePair(engine::Vector3 position);
    bool CompleteProbePair(engine::Vector3 position);
    [[nodiscard]] bool get_HasPendingProbe() const { return pendingHits.has_value(); }
    [[nodiscard]] std::size_t get_PendingProbeCount() const { return pendingHits ? pendingHits->size() : 0; }
    // First click remembers the point; the second adds a segment at it facing the second.
    void PlaceManualPoint(const engine::Vector3& position);
    [[nodiscard]] CoverSegment MakeSegmentBetween(const engine::Vector3& a, const engine::Vector3& b) const;
    void ClearSegments() { segments.clear(); }
    void MergeSegments();
    void RemoveShortSegments();
    [[nodiscard]] bool IsShorterThanMinimum(const CoverSegment& segment) const { return segment.get_Length() < minLength; }
    // Moves and turns every segment with the transform since the last call.
    void SyncWithTransform();
    [[nodiscard]] std::int32_t get_ToolState() const { return toolState; }
    void set_ToolState(std::int32_t value) { toolState = value; }

    // probing
    // The wall points around the ground below `position`; none without ground
    // or without a wall within the probe range.
    [[nodiscard]] std::optional<std::vector<engine::Ray>> Probe(int rayCount, engine::Vector3 position) const;
    bool SnapToGround(engine::Vector3& position) const;
    void CastProbeRay(std::vector<engine::Ray>* points, const engine::Vector3& origin, const engine::Vector3& direction,
                      float range) const;
    // Nothing within twice the minimum length in front of the point.
    [[nodiscard]] bool IsClear(const engine::Vector3& point, const engine::Vector3& normal) const;
    [[nodiscard]] static std::optional<engine::RaycastHit> RaycastThrough(const engine::Collider& collider,
                                                                         const engine::Ray& ray, float distance,
                                                                         const engine::Vector3& previousPoint);
    // Horizontal and normalized; a vector already horizontal (or with an undefined y) is kept.
    [[nodiscard]] static engine::Vector3 Flatten(engine::Vector3 vector);
    [[nodiscard]] static engine::Ray NearestRay(const std::vector<engine::Ray>& rays, const engine::Vector3& position);

    void OnEnable() override { SyncWithTransform(); }
    void Update() override;

private:
    static const bool registered;
    void AddPoint(std::vector<engine::Ray>* points, const engine::RaycastHit& hit) const;

    std::vector<CoverSegment> segments;
    engine::Vector3 lastPosition = engine::Vector3::zero;
    engine::Quaternion lastRotation{0.0f, 0.0f, 0.0f, 0.0f};
    std::optional<std::vector<engine::Ray>> pendingHits;
    std::optional<engine::Vector3> pendingPoint;
    std::int32_t toolState = 0;
};

}  // namespace game
