#pragma once

#include "engine/BoneWeight.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace game {

// Where a ray met a baked skinned surface (SkinnedMeshRaycaster). A value, copied whole.
struct MeshHit {
    engine::Vector3 point;   // world space
    engine::Vector3 normal;  // (P1 - P0) x (P2 - P0) in the baked mesh's space, not normalized
    engine::Vector2 uv;      // first texture coordinates, interpolated at the hit
    float distance = 0.0f;   // world distance from the ray's origin
    int subMeshIndex = 0;
    int triangleIndex = 0;   // position in the sub-mesh's index list / 3
    // Filled by SkinnedMeshRaycaster::FillBoneWeights: the dominant bone, its index
    // in the renderer's bones, and the triangle's four heaviest bones normalized.
    engine::Ref<engine::GameObject> bone;
    int boneIndex = 0;
    engine::BoneWeight boneWeight;
};

}  // namespace game
