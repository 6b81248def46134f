#pragma once

namespace engine {

// The skinning influences of one vertex: up to four bones (indices into the
// renderer's bones) with their weights, heaviest first by convention, summing to 1.
struct BoneWeight {
    int boneIndex0 = 0;
    int boneIndex1 = 0;
    int boneIndex2 = 0;
    int boneIndex3 = 0;
    float weight0 = 0.0f;
    float weight1 = 0.0f;
    float weight2 = 0.0f;
    float weight3 = 0.0f;

    // Exact comparison of all eight fields.
    friend constexpr bool operator==(const BoneWeight& a, const BoneWeight& b) = default;
};

}  // namespace engine
