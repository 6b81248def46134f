#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// How far the view may turn at a standing point, in degrees, and how long the
// limit rays are drawn. The four angles are kept within [0, maxAngle].
class NavNodeLookLimits {
public:
    float maxAngle = 179.0f;

    [[nodiscard]] float get_left() const { return left; }
    void set_left(float value) { left = Clamp(value); }
    [[nodiscard]] float get_right() const { return right; }
    void set_right(float value) { right = Clamp(value); }
    [[nodiscard]] float get_up() const { return up; }
    void set_up(float value) { up = Clamp(value); }
    [[nodiscard]] float get_down() const { return down; }
    void set_down(float value) { down = Clamp(value); }
    [[nodiscard]] float get_rayLength() const { return rayLength; }
    void set_rayLength(float value) { rayLength = value < 0.01f ? 0.01f : value; }

    // The four angles and the ray length; maxAngle stays at its default.
    [[nodiscard]] NavNodeLookLimits Clone() const;

private:
    friend class NavNode;
    static const bool registered;

    [[nodiscard]] float Clamp(float value) const { return value < 0.0f ? 0.0f : (value > maxAngle ? maxAngle : value); }

    float left = 70.0f;
    float right = 70.0f;
    float up = 30.0f;
    float down = 30.0f;
    float rayLength = 10.0f;
};

// A standing point of the player's camera: one-way links to neighbour nodes,
// the look limits there, the camera's switches and a ground sector drawn in the
// editor. Registered as "NavNode" with fields neighbours, lookLimits,
// checkObstacles, allowCameraOffset, factor, sectorLeft, sectorRight,
// sectorNear, sectorFar, prefabPath and limitsProvider.
class NavNode final : public engine::MonoBehaviour {
public:
    // Also draws the sector in OnDrawGizmosSelected (nothing sets it).
    static inline bool showSectors = false;

    std::vector<engine::Ref<NavNode>> neighbours;
    NavNodeLookLimits lookLimits;
    bool checkObstacles = true;
    bool allowCameraOffset = true;
    float factor = 1.0f;
    float sectorLeft = 50.0f;
    float sectorRight = 50.0f;
    float sectorNear = 10.0f;
    float sectorFar = 20.0f;
    // The prefab shown at this view point (a content path); empty: none.
    std::string prefabPath;
    // The object that hands out the aim limits here instead of the camera shot; none: the shot's.
    engine::Ref<engine::Object> limitsProvider;

    // links
    void AddNeighbour(NavNode* node);
    void RemoveNeighbour(NavNode* node);
    [[nodiscard]] bool HasNeighbour(const NavNode* node) const;
    void ClearNeighbours() { neighbours = {}; }
    [[nodiscard]] int get_NeighbourCount() const { return static_cast<int>(neighbours.size()); }
    [[nodiscard]] NavNode* GetNeighbour(int index) const;
    // Takes this node out of every existing neighbour's links (its own stay).
    void UnlinkFromNeighbours();

    // sector
    void SetSector(float left, float right, float nearDistance, float farDistance);
    [[nodiscard]] engine::Vector3 GetSectorPoint(float distance, float yawOffset) const;

    // editor drawing: always the node in green; selected, the node in yellow,
    // the look limits and (with showSectors) the sector
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected();

private:
    static const bool registered;

    void DrawNode(const engine::Color& color) const;
    void DrawLookLimits() const;
    void DrawSector() const;
};

}  // namespace game
