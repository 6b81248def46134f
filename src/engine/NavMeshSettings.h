#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// What a scene's navigation mesh is baked from, carried by the scene (one such
// component anywhere in it). A scene that carries one expects its navigation
// file beside it. Registered fields: agentRadius, agentHeight, agentClimb,
// agentSlope (degrees), cellSize, cellHeight, walkableLayers (the layer mask of
// the colliders that are gathered), areaNames (areas from 3 on).
class NavMeshSettings final : public Component {
public:
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    int walkableLayers = ~0;
    std::vector<std::string> areaNames;

private:
    static const bool registered;
};

// Marks a collider's object (and the objects under it, up to the next mark) as
// one navigation area, by name; unmarked geometry is "Default". "Not Walkable"
// geometry blocks the mesh without carrying it. Registered field: area.
class NavMeshArea final : public Component {
public:
    std::string area = "Default";

private:
    static const bool registered;
};

}  // namespace engine
