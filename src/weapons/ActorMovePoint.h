#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace game {

// A spot of the level an actor may run to: its ground position (the object's),
// the point half its height above it that the shooter aims at, and the way
// it faces (the object's forward).
class ActorMovePoint : public engine::MonoBehaviour {
public:
    float height = 1.6f;

    [[nodiscard]] engine::Vector3 get_Position() const;
    [[nodiscard]] engine::Vector3 get_AimPosition() const;
    [[nodiscard]] engine::Vector3 get_Facing() const;

private:
    static const bool registered;
};

// The move points below one level object, in child order.
class ActorMovePointSet : public engine::MonoBehaviour {
public:
    // The points at least minDistance from origin; with the facing test, only
    // those whose flat facing and the flat direction from origin to them have
    // a dot product above 0.3.
    [[nodiscard]] std::vector<ActorMovePoint*> GetPoints(bool facingTest, const engine::Vector3& origin,
                                                         float minDistance) const;

private:
    static const bool registered;
};

}  // namespace game
