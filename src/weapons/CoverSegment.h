#pragma once

#include <array>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace game {

// A short straight vertical piece of wall a target can stand in front of: a
// centre at probing height, the wall's outward normal, a length along the
// wall and the height above the ground. Built from wall hit points (a ray
// from the hit point along the surface normal) that lie in one plane and face
// one way; two segments of one wall merge into one.
class CoverSegment {
public:
    static constexpr float kSameFacingCosine = 0.94f;
    static constexpr float kPlaneTolerance = 0.15f;

    CoverSegment() = default;
    explicit CoverSegment(float height) : height(height) {}
    CoverSegment(float height, const engine::Vector3& origin, const engine::Vector3& normal)
        : origin(origin), normal(normal), height(height) {}

    // derived values
    [[nodiscard]] engine::Ray get_Ray() const { return {origin, normal}; }
    [[nodiscard]] const engine::Vector3& get_Origin() const { return origin; }
    [[nodiscard]] const engine::Vector3& get_Normal() const { return normal; }
    // Along the wall for a horizontal normal.
    [[nodiscard]] engine::Vector3 get_Tangent() const { return {-normal.z, normal.y, normal.x}; }
    [[nodiscard]] engine::Vector3 get_CentrePoint() const;
    [[nodiscard]] engine::Vector3 get_StandPoint() const;
    // On the ground half a stand-off in front of the wall: a movement destination.
    [[nodiscard]] engine::Vector3 get_GroundPoint() const;
    [[nodiscard]] engine::Color get_GizmoColour() const { return marked ? kMarkedColour : kNormalColour; }
    [[nodiscard]] static engine::Color get_HighlightColour() { return engine::Color::yellow; }
    [[nodiscard]] static float get_StandOff() { return kStandOff; }
    [[nodiscard]] float get_Length() const { return length; }
    void set_Length(float value) { length = value; }
    [[nodiscard]] float get_Height() const { return height; }
    void set_Height(float value) { height = value; }
    [[nodiscard]] bool get_Marked() const { return marked; }
    void set_Marked(bool value) { marked = value; }
    [[nodiscard]] std::int32_t get_PointCount() const { return pointCount; }

    // building
    // Adds the point when the segment is empty or the point faces its way and
    // lies in its plane.
    bool TryAdd(const engine::Ray& point);
    // The first point places the segment; later ones blend the normal (at
    // least a tenth each) and stretch the extent to reach them.
    void Add(const engine::Ray& point);
    // Absorbs a segment of the same wall whose stand point is within half the
    // two lengths; true also for an empty other (nothing to absorb).
    bool TryMerge(const CoverSegment& other);
    // The two ends along the tangent, first (+) then (-), directed along the normal.
    [[nodiscard]] std::array<engine::Ray, 2> GetEndpoints() const;
    // The stand point's distance from the ray's line.
    [[nodiscard]] float DistanceToLine(const engine::Ray& ray) const;
    void Translate(const engine::Vector3& offset) { origin = origin + offset; }
    void Rotate(const engine::Quaternion& rotation, const engine::Vector3& pivot);

    [[nodiscard]] static bool SameFacing(const engine::Ray& a, const engine::Ray& b);
    [[nodiscard]] static bool InSamePlane(const engine::Ray& a, const engine::Ray& b);

private:
    // every field is saved with the scene (the point count too: a segment without
    // points merges as empty; the mark keeps its display colour)
    static const bool registered;
    static constexpr engine::Color kNormalColour{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color kMarkedColour{0.0f, 0.86f, 1.0f, 1.0f};
    static constexpr float kStandOff = 1.0f;

    engine::Vector3 origin = engine::Vector3::zero;
    engine::Vector3 normal{0.0f, 0.0f, 1.0f};
    float length = 0.0f;
    float height = 1.0f;
    std::int32_t pointCount = 0;
    bool marked = false;
};

}  // namespace game
